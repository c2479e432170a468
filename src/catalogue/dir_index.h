#pragma once
// A directory index file on an open file: the header, the FileRecords sorted
// by name from offset 16, then the description lines of every file in record
// order. Names and lines are unscrambled as they are read and scrambled as
// they are written. Functions return DOS error codes (0 success).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "catalogue/block_io.h"
#include "catalogue/records.h"
#include "dos/files.h"

namespace catalogue {

// The most files a DirRecord can count.
constexpr size_t kMaxFilesPerDirectory = 32767;

// Record r is 0-based, in file order.
[[nodiscard]] int ReadFileRecord(dos::File& file, uint32_t r, FileRecord& record);
[[nodiscard]] int WriteOperationFlag(dos::File& file, uint32_t r, uint8_t flag);
[[nodiscard]] int WriteMark(dos::File& file, uint32_t r, uint8_t mark);

// Reads the description line whose length byte lies at offset, and moves the
// offset on to the next line. A line cut short by the end of the file fails.
[[nodiscard]] int ReadDescriptionLine(dos::File& file, uint32_t& offset, std::string& line);
// At most count lines of a description from offset, read in one positioned
// read: a line that runs past the end of the file ends it, what came before
// stays. Fails only when the file cannot be read at all.
[[nodiscard]] int ReadDescription(dos::File& file, uint32_t offset, int count, std::vector<std::string>& lines);

// Writes a whole directory index file into `out` (just created, empty): header,
// records, description area. On entry each record's descriptionOffset is the
// offset of its first line in the work file, where lines are stored as a
// length byte and plain text; on return it is the offset in `out`. A file
// whose lines cannot all be read from the work file keeps those that could.
// progress(n) is called after the lines of the n-th file are written.
[[nodiscard]] int WriteDirectoryIndex(dos::File& out, std::span<FileRecord> files, dos::File& work,
                        const std::function<void(size_t)>& progress = {});

}  // namespace catalogue
