#pragma once
// KORVANE.IDX on an open file: the header, one block per disk (a DiskRecord
// and its DirRecords), each record read and written back at its own position.
// Every function returns a DOS error code (0 success); a read that cannot get
// the whole record, because the file ends first, fails with kErrReadPastEnd.
#include <cstdint>
#include <string_view>

#include "catalogue/block_io.h"
#include "catalogue/records.h"
#include "dos/files.h"

namespace catalogue {

// DOS's "general failure", given when KORVANE.IDX already counts 65535 disks.
constexpr int kErrIndexFull = 31;

[[nodiscard]] int ReadHeader(dos::File& file, IndexHeader& header);
[[nodiscard]] int WriteHeader(dos::File& file, const IndexHeader& header);   // the 16 bytes at offset 0

[[nodiscard]] int ReadDiskRecord(dos::File& file, uint32_t position, DiskRecord& disk);
[[nodiscard]] int WriteDiskRecord(dos::File& file, uint32_t position, const DiskRecord& disk);
[[nodiscard]] int WriteTitle(dos::File& file, uint32_t diskPosition, const CountedString<30>& title);
// Only the 3 bytes of the directory list's position, so that no other byte of
// a record, damaged or not, is touched.
[[nodiscard]] int WriteDirListPosition(dos::File& file, uint32_t diskPosition, uint16_t currentEntry, uint8_t row);

[[nodiscard]] int ReadDirRecord(dos::File& file, uint32_t position, DirRecord& dir);
[[nodiscard]] int WriteDirRecord(dos::File& file, uint32_t position, const DirRecord& dir);
[[nodiscard]] int WriteComment(dos::File& file, uint32_t dirPosition, const CountedString<25>& comment);

// Walks the disk blocks in file order, as many as the header counts and no
// further than the file holds: a truncated or damaged file yields the disks
// that can be read, then stops.
class DiskWalk {
public:
    DiskWalk(dos::File& file, uint16_t entryCount) : file_(file), left_(entryCount) {}
    bool Next(DiskRecord& disk, uint32_t& position);

private:
    dos::File& file_;
    uint32_t left_;
    uint64_t position_ = kFirstDiskOffset;
};

// Walks the DirRecords of the disk whose block starts at diskPosition, with
// the same guard.
class DirWalk {
public:
    DirWalk(dos::File& file, uint32_t diskPosition, int16_t dirCount)
        : file_(file), diskPosition_(diskPosition), count_(dirCount > 0 ? dirCount : 0) {}
    bool Next(DirRecord& dir, uint32_t& position);

private:
    dos::File& file_;
    uint32_t diskPosition_;
    uint32_t count_;
    uint32_t done_ = 0;
};

// Creation: opens the disk index for update, creating it with an empty header
// when it does not exist or is shorter than a header.
[[nodiscard]] int OpenForUpdate(dos::File& file, std::string_view path);
// Writes the DiskRecord after the last disk block that can be read, where
// the new block begins (anything after that block is cut off), and counts the
// disks read and this one in the header (current entry and row back to 1).
[[nodiscard]] int AppendDisk(dos::File& file, const DiskRecord& disk, uint32_t& position);
// Writes a DirRecord at the end of the file, after the block's last one.
[[nodiscard]] int AppendDirRecord(dos::File& file, const DirRecord& dir);

}  // namespace catalogue
