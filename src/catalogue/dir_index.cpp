#include "catalogue/dir_index.h"

#include <vector>

#include "catalogue/disk_index.h"

namespace catalogue {

namespace {

// Collects the description area and writes it in large blocks.
class AreaWriter {
public:
    AreaWriter(dos::File& out, uint32_t start) : out_(out), position_(start) {}
    void Put(uint8_t length, std::string_view text) {
        pending_.push_back(length);
        pending_.insert(pending_.end(), text.begin(), text.end());
        if (pending_.size() >= kFlushBytes) Flush();
    }
    int Flush() {
        if (!pending_.empty() && rc_ == dos::kOk) rc_ = WriteBlock(out_, position_, pending_);
        position_ += pending_.size();
        pending_.clear();
        return rc_;
    }

private:
    static constexpr size_t kFlushBytes = 64 * 1024;
    dos::File& out_;
    uint64_t position_;
    std::vector<uint8_t> pending_;
    int rc_ = dos::kOk;
};

// The records block from offset 16, bytes 0 and 1 of every record cleared.
std::vector<uint8_t> EncodeRecords(std::span<const FileRecord> files, uint32_t offsetBias) {
    std::vector<uint8_t> bytes;
    bytes.reserve(files.size() * kFileRecordSize);
    for (uint32_t r = 0; r < files.size(); ++r) {
        FileRecord record = files[r];
        record.operation = 0;
        record.mark = 0;
        record.descriptionOffset = static_cast<int32_t>(static_cast<uint32_t>(record.descriptionOffset) + offsetBias);
        auto encoded = Encode(record, r);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return bytes;
}

int ReadCountedLine(dos::File& work, uint32_t& offset, std::string& text) {
    std::array<uint8_t, 1> length{};
    if (int rc = ReadBlock(work, offset, length); rc != dos::kOk) return rc;
    std::vector<uint8_t> bytes(length[0]);
    if (int rc = ReadBlock(work, uint64_t{offset} + 1, bytes); rc != dos::kOk) return rc;
    text.assign(bytes.begin(), bytes.end());
    offset += 1 + length[0];
    return dos::kOk;
}

}  // namespace

int ReadFileRecord(dos::File& file, uint32_t r, FileRecord& record) {
    std::array<uint8_t, kFileRecordSize> bytes{};
    int rc = ReadBlock(file, FileRecordOffset(r), bytes);
    if (rc == dos::kOk) record = DecodeFileRecord(bytes, r);
    return rc;
}

int WriteOperationFlag(dos::File& file, uint32_t r, uint8_t flag) {
    const uint8_t byte[1] = {flag};
    return WriteBlock(file, uint64_t{FileRecordOffset(r)} + kOperationOffset, byte);
}

int WriteMark(dos::File& file, uint32_t r, uint8_t mark) {
    const uint8_t byte[1] = {mark};
    return WriteBlock(file, uint64_t{FileRecordOffset(r)} + kMarkOffset, byte);
}

int ReadDescriptionLine(dos::File& file, uint32_t& offset, std::string& line) {
    uint32_t at = offset;
    if (int rc = ReadCountedLine(file, at, line); rc != dos::kOk) return rc;
    UnscrambleLine(line, offset);
    offset = at;
    return dos::kOk;
}

int ReadDescription(dos::File& file, uint32_t offset, int count, std::vector<std::string>& lines) {
    lines.clear();
    if (count <= 0) return dos::kOk;
    // A line is its length byte and at most 255 bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 256);
    size_t got = 0;
    if (int rc = file.ReadAt(offset, bytes, got); rc != dos::kOk) return rc;
    for (size_t at = 0; static_cast<int>(lines.size()) < count && at < got;) {
        const size_t length = bytes[at];
        if (at + 1 + length > got) break;
        std::string line(reinterpret_cast<const char*>(&bytes[at + 1]), length);
        UnscrambleLine(line, offset + static_cast<uint32_t>(at));
        lines.push_back(std::move(line));
        at += 1 + length;
    }
    return dos::kOk;
}

int WriteDirectoryIndex(dos::File& out, std::span<FileRecord> files, dos::File& work,
                        const std::function<void(size_t)>& progress) {
    if (files.size() > kMaxFilesPerDirectory) return kErrIndexFull;
    const auto count = static_cast<uint32_t>(files.size());

    IndexHeader header;
    header.entryCount = static_cast<uint16_t>(count);
    auto head = Encode(header);
    if (int rc = WriteBlock(out, 0, head); rc != dos::kOk) return rc;
    // Provisional offsets, replaced below once the lines are in place.
    const uint32_t provisional = ((30 * count) & 0xFFFF) + kHeaderSize;
    if (int rc = WriteBlock(out, kHeaderSize, EncodeRecords(files, provisional)); rc != dos::kOk) return rc;

    uint32_t P = FileRecordOffset(count);
    AreaWriter area(out, P);
    std::string text;
    for (size_t n = 0; n < files.size(); ++n) {
        FileRecord& file = files[n];
        uint32_t from = static_cast<uint32_t>(file.descriptionOffset);
        file.descriptionOffset = static_cast<int32_t>(P);
        uint8_t written = 0;
        for (; written < file.lineCount; ++written) {
            if (ReadCountedLine(work, from, text) != dos::kOk) break;
            uint8_t length = static_cast<uint8_t>(text.size());
            ScrambleLine(text, P);
            area.Put(length, text);
            P += 1 + length;
        }
        file.lineCount = written;
        if (progress) progress(n + 1);
    }
    if (int rc = area.Flush(); rc != dos::kOk) return rc;
    return WriteBlock(out, kHeaderSize, EncodeRecords(files, 0));
}

}  // namespace catalogue
