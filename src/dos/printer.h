#pragma once
// The printer LPT1 as the machine file names it: "LPT1: |command" pipes to a
// command (split at blanks, a double-quoted part kept whole, no shell),
// "LPT1: /host/file" appends to a file (or writes to a FIFO that has a
// reader); without either the printer is never ready. Bytes go out as the
// program sends them (printer codes included).
#include <string>
#include <string_view>

namespace dos {

bool PrinterReady();                        // the target can be opened and written
[[nodiscard]] bool PrinterOpen();                         // starts a print job (PrinterWrite starts one too)
[[nodiscard]] bool PrinterWrite(std::string_view bytes);  // false when the printer took nothing
void PrinterClose();                        // ends the job: the command gets end of input

// The test twin: everything printed is appended to buffer, and the printer is
// ready; null goes back to the machine file's printer.
void SetPrinterCapture(std::string* buffer);

}  // namespace dos
