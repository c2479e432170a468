#pragma once
// Reading and writing a block of bytes at an absolute offset, the one way the
// index files are accessed.
#include <cstdint>
#include <span>
#include <string_view>

#include "dos/files.h"

namespace catalogue {

// DOS's "read fault", given when the block lies wholly or partly past the end of the file.
constexpr int kErrReadPastEnd = 30;

// Fails with kErrReadPastEnd when the file ends inside the block.
[[nodiscard]] int ReadBlock(dos::File& file, uint64_t position, std::span<uint8_t> bytes);
[[nodiscard]] int WriteBlock(dos::File& file, uint64_t position, std::span<const uint8_t> bytes);

// Opens an index file for reading and writing or, when it cannot be written
// (on a CD-ROM, a read-only share, a file of another user), for reading only;
// readOnly says which. Fails only when the file cannot be read at all. A
// screen on a read-only catalogue writes nothing back, refuses its editors
// with a beep and shows kReadOnlyStatus (tui::StatusNote).
[[nodiscard]] int OpenIndexFile(dos::File& file, std::string_view path, bool& readOnly);
inline constexpr std::string_view kReadOnlyStatus = "Catalogue en lecture seule";
// What the screens show on row 25 when a write into an index file fails.
inline constexpr std::string_view kWriteFailedStatus = "Ecriture impossible";

}  // namespace catalogue
