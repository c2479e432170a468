#pragma once
// Reading and writing a block of bytes at an absolute offset, the one way the
// index files are accessed.
#include <cstdint>
#include <span>

#include "dos/files.h"

namespace catalogue {

// DOS's "read fault", given when the block lies wholly or partly past the end of the file.
constexpr int kErrReadPastEnd = 30;

// Fails with kErrReadPastEnd when the file ends inside the block.
int ReadBlock(dos::File& file, uint64_t position, std::span<uint8_t> bytes);
int WriteBlock(dos::File& file, uint64_t position, std::span<const uint8_t> bytes);

}  // namespace catalogue
