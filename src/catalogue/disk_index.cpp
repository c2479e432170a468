#include "catalogue/disk_index.h"

namespace catalogue {

namespace {

// The N bytes of a record at position, decoded into record when they all could be read.
template <size_t N, typename Record>
int ReadRecord(dos::File& file, uint64_t position, Record& record, Record (*decode)(const std::array<uint8_t, N>&)) {
    std::array<uint8_t, N> bytes{};
    int rc = ReadBlock(file, position, bytes);
    if (rc == dos::kOk) record = decode(bytes);
    return rc;
}

}  // namespace

int ReadHeader(dos::File& file, IndexHeader& header) { return ReadRecord(file, 0, header, DecodeHeader); }

int WriteHeader(dos::File& file, const IndexHeader& header) { return WriteBlock(file, 0, Encode(header)); }

int ReadDiskRecord(dos::File& file, uint32_t position, DiskRecord& disk) {
    return ReadRecord(file, position, disk, DecodeDiskRecord);
}

int WriteDiskRecord(dos::File& file, uint32_t position, const DiskRecord& disk) {
    return WriteBlock(file, position, Encode(disk));
}

int WriteTitle(dos::File& file, uint32_t diskPosition, const CountedString<30>& title) {
    return WriteBlock(file, uint64_t{diskPosition} + kTitleOffset, EncodeTitle(title));
}

int WriteDirListPosition(dos::File& file, uint32_t diskPosition, uint16_t currentEntry, uint8_t row) {
    return WriteBlock(file, uint64_t{diskPosition} + kDirListOffset, EncodeDirListPosition(currentEntry, row));
}

int ReadDirRecord(dos::File& file, uint32_t position, DirRecord& dir) {
    return ReadRecord(file, position, dir, DecodeDirRecord);
}

int WriteDirRecord(dos::File& file, uint32_t position, const DirRecord& dir) {
    return WriteBlock(file, position, Encode(dir));
}

int WriteComment(dos::File& file, uint32_t dirPosition, const CountedString<25>& comment) {
    return WriteBlock(file, uint64_t{dirPosition} + kCommentOffset, EncodeComment(comment));
}

bool DiskWalk::Next(DiskRecord& disk, uint32_t& position) {
    if (left_ == 0 || position_ + kDiskRecordSize > file_.Size()) return false;
    position = static_cast<uint32_t>(position_);
    if (ReadDiskRecord(file_, position, disk) != dos::kOk) return false;
    --left_;
    position_ = NextDiskOffset(position_, disk);
    return true;
}

bool DirWalk::Next(DirRecord& dir, uint32_t& position) {
    if (done_ >= count_) return false;
    uint64_t at = uint64_t{diskPosition_} + kDiskRecordSize + uint64_t{kDirRecordSize} * done_;
    if (at + kDirRecordSize > file_.Size()) return false;
    position = static_cast<uint32_t>(at);
    if (ReadDirRecord(file_, position, dir) != dos::kOk) return false;
    ++done_;
    return true;
}

int OpenForUpdate(dos::File& file, std::string_view path) {
    if (file.Open(path, dos::OpenMode::ReadWrite) != dos::kOk) {
        if (int rc = file.Create(path); rc != dos::kOk) return rc;
    }
    if (file.Size() < kHeaderSize) return WriteHeader(file, IndexHeader{});
    return dos::kOk;
}

int AppendDisk(dos::File& file, const DiskRecord& disk, uint32_t& position) {
    IndexHeader header;
    if (int rc = ReadHeader(file, header); rc != dos::kOk) return rc;
    // One disk more would wrap the count to 0 and hide every disk.
    if (header.entryCount == UINT16_MAX) return kErrIndexFull;
    // After the last block that can be read: an interrupted creation may have
    // left a record there that no count covers, and a header counting disks
    // the file does not hold is set right.
    DiskWalk walk(file, header.entryCount);
    DiskRecord last;
    uint32_t at = 0;
    uint64_t end = kFirstDiskOffset;
    uint16_t disks = 0;
    while (walk.Next(last, at)) {
        end = NextDiskOffset(at, last);
        ++disks;
    }
    if (end > UINT32_MAX - kDiskRecordSize) return kErrIndexFull;
    position = static_cast<uint32_t>(end);
    if (file.Size() > position) {
        if (int rc = file.Seek(position); rc != dos::kOk) return rc;
        if (int rc = file.Truncate(); rc != dos::kOk) return rc;
    }
    if (int rc = WriteDiskRecord(file, position, disk); rc != dos::kOk) return rc;
    header.entryCount = static_cast<uint16_t>(disks + 1);
    header.currentEntry = 1;
    header.row = 1;
    return WriteHeader(file, header);
}

int AppendDirRecord(dos::File& file, const DirRecord& dir) { return WriteDirRecord(file, file.Size(), dir); }

}  // namespace catalogue
