#include "catalogue/records.h"

#include <algorithm>
#include <span>

namespace catalogue {

namespace {

void Put16(std::span<uint8_t> out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32(std::span<uint8_t> out, size_t at, uint32_t v) {
    for (size_t k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

uint16_t Get16(std::span<const uint8_t> in, size_t at) {
    return static_cast<uint16_t>(in[at] | in[at + 1] << 8);
}

uint32_t Get32(std::span<const uint8_t> in, size_t at) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(in[at + k]) << (8 * k);
    return v;
}

template <size_t N>
void PutString(std::span<uint8_t> out, size_t at, const CountedString<N>& s) {
    out[at] = s.length;
    for (size_t i = 0; i < N; ++i) out[at + 1 + i] = i < s.length ? static_cast<uint8_t>(s.text[i]) : 0;
}

template <size_t N>
CountedString<N> GetString(std::span<const uint8_t> in, size_t at) {
    CountedString<N> s;
    s.length = std::min<uint8_t>(in[at], N);
    for (size_t i = 0; i < s.length; ++i) s.text[i] = static_cast<char>(in[at + 1 + i]);
    return s;
}

// stored = plain + shift - j for j = 1..length, all modulo 256.
void Shift(std::string& text, uint32_t shift, int direction) {
    for (size_t j = 1; j <= text.size(); ++j) {
        uint32_t delta = shift - static_cast<uint32_t>(j);
        auto& c = reinterpret_cast<uint8_t&>(text[j - 1]);
        c = static_cast<uint8_t>(direction > 0 ? c + delta : c - delta);
    }
}

}  // namespace

bool HasSignature(const IndexHeader& header) { return header.signature == kSignature; }

std::array<uint8_t, kHeaderSize> Encode(const IndexHeader& header) {
    std::array<uint8_t, kHeaderSize> out{};
    std::copy(header.signature.begin(), header.signature.end(), out.begin());
    Put16(out, 11, header.entryCount);
    Put16(out, 13, header.currentEntry);
    out[15] = header.row;
    return out;
}

IndexHeader DecodeHeader(const std::array<uint8_t, kHeaderSize>& in) {
    IndexHeader header;
    std::copy(in.begin(), in.begin() + 11, header.signature.begin());
    header.entryCount = Get16(in, 11);
    header.currentEntry = Get16(in, 13);
    header.row = in[15];
    return header;
}

std::array<uint8_t, kDiskRecordSize> Encode(const DiskRecord& disk) {
    std::array<uint8_t, kDiskRecordSize> out{};
    PutString(out, 0, disk.title);
    PutString(out, 31, disk.label);
    PutString(out, 43, disk.folder);
    PutString(out, 52, disk.date);
    Put32(out, 61, static_cast<uint32_t>(disk.totalFiles));
    Put16(out, 65, static_cast<uint16_t>(disk.dirCount));
    Put16(out, 67, disk.currentEntry);
    out[69] = disk.row;
    return out;
}

DiskRecord DecodeDiskRecord(const std::array<uint8_t, kDiskRecordSize>& in) {
    DiskRecord disk;
    disk.title = GetString<30>(in, 0);
    disk.label = GetString<11>(in, 31);
    disk.folder = GetString<8>(in, 43);
    disk.date = GetString<8>(in, 52);
    disk.totalFiles = static_cast<int32_t>(Get32(in, 61));
    disk.dirCount = static_cast<int16_t>(Get16(in, 65));
    disk.currentEntry = Get16(in, 67);
    disk.row = in[69];
    return disk;
}

std::array<uint8_t, kDirRecordSize> Encode(const DirRecord& dir) {
    std::array<uint8_t, kDirRecordSize> out{};
    PutString(out, 0, dir.name);
    PutString(out, 9, dir.comment);
    PutString(out, 35, dir.indexName);
    Put16(out, 44, static_cast<uint16_t>(dir.fileCount));
    PutString(out, 46, dir.path);
    return out;
}

DirRecord DecodeDirRecord(const std::array<uint8_t, kDirRecordSize>& in) {
    DirRecord dir;
    dir.name = GetString<8>(in, 0);
    dir.comment = GetString<25>(in, 9);
    dir.indexName = GetString<8>(in, 35);
    dir.fileCount = static_cast<int16_t>(Get16(in, 44));
    dir.path = GetString<79>(in, 46);
    return dir;
}

std::array<uint8_t, kFileRecordSize> Encode(const FileRecord& file, uint32_t r) {
    std::array<uint8_t, kFileRecordSize> out{};
    out[0] = file.operation;
    out[1] = file.mark;
    std::string name = file.name.Str();
    ScrambleName(name, r);
    PutString(out, 2, CountedString<12>(name));
    Put32(out, 15, static_cast<uint32_t>(file.size));
    Put32(out, 19, static_cast<uint32_t>(file.dateTime));
    Put16(out, 23, file.attributes);
    Put32(out, 25, static_cast<uint32_t>(file.descriptionOffset));
    out[29] = file.lineCount;
    return out;
}

FileRecord DecodeFileRecord(const std::array<uint8_t, kFileRecordSize>& in, uint32_t r) {
    FileRecord file;
    file.operation = in[0];
    file.mark = in[1];
    std::string name = GetString<12>(in, 2).Str();
    UnscrambleName(name, r);
    file.name = name;
    file.size = static_cast<int32_t>(Get32(in, 15));
    file.dateTime = static_cast<int32_t>(Get32(in, 19));
    file.attributes = Get16(in, 23);
    file.descriptionOffset = static_cast<int32_t>(Get32(in, 25));
    file.lineCount = in[29];
    return file;
}

std::array<uint8_t, kTitleBytes> EncodeTitle(const CountedString<30>& title) {
    std::array<uint8_t, kTitleBytes> out{};
    PutString(out, 0, title);
    return out;
}

std::array<uint8_t, kCommentBytes> EncodeComment(const CountedString<25>& comment) {
    std::array<uint8_t, kCommentBytes> out{};
    PutString(out, 0, comment);
    return out;
}

std::array<uint8_t, kDirListBytes> EncodeDirListPosition(uint16_t currentEntry, uint8_t row) {
    std::array<uint8_t, kDirListBytes> out{};
    Put16(out, 0, currentEntry);
    out[2] = row;
    return out;
}

void ScrambleName(std::string& text, uint32_t r) { Shift(text, 30 * r, +1); }
void UnscrambleName(std::string& text, uint32_t r) { Shift(text, 30 * r, -1); }
void ScrambleLine(std::string& text, uint32_t offset) { Shift(text, offset, +1); }
void UnscrambleLine(std::string& text, uint32_t offset) { Shift(text, offset, -1); }

uint64_t NextDiskOffset(uint64_t diskPosition, const DiskRecord& disk) {
    uint64_t dirs = disk.dirCount > 0 ? static_cast<uint64_t>(disk.dirCount) : 0;
    return diskPosition + kDiskRecordSize + kDirRecordSize * dirs;
}

}  // namespace catalogue
