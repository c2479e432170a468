#pragma once
// A directory index file read whole, in one block, for the readers that go
// through every file of a catalogue (the export): the header and the records
// decoded at once, the description lines unscrambled and handed out as views.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"
#include "dos/files.h"

namespace catalogue {

// DOS's "invalid data": the file is no directory index, or its records or
// description lines do not fit in it.
constexpr int kErrDamaged = 13;

class DirectoryImage {
public:
    // Reads the file and checks that it holds together: the signature, the
    // records the header counts, and every file's lines inside the
    // description area. Fails with a DOS error code or kErrDamaged.
    [[nodiscard]] int Load(dos::File& file);

    const IndexHeader& Header() const { return header_; }
    std::span<const FileRecord> Files() const { return files_; }
    // The description lines of file r (0-based), plain, valid until the next
    // call or Load.
    std::span<const std::string_view> Lines(size_t r) const;

private:
    [[nodiscard]] int Read(dos::File& file);
    uint8_t LengthAt(uint64_t at) const { return static_cast<uint8_t>(bytes_[at]); }
    // Where the lines of the file end, or 0 when they do not lie between
    // areaStart and the end of the file.
    uint64_t LinesEnd(uint64_t areaStart, const FileRecord& file) const;

    // The file's bytes; kept from one Load to the next, not cleared.
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0, room_ = 0;
    IndexHeader header_;
    std::vector<FileRecord> files_;
    // Lines laid out file after file, as every writer lays them, are
    // unscrambled where they lie; other layouts line by line into copies.
    bool inPlace_ = true;
    mutable std::vector<std::string_view> views_;
    mutable std::vector<std::string> copies_;
};

}  // namespace catalogue
