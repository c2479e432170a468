#pragma once
// The terminal's answer to "where is the cursor" (DSR 6, answered with
// CSI row ; col R, both 1-based), as xterm's control sequences describe it.
#include <optional>
#include <string_view>

namespace dos::term {

struct CursorCell {
    int row = 1, col = 1;   // 1-based
};

// The first cursor report in bytes, or nothing.
std::optional<CursorCell> ParseCursorReport(std::string_view bytes);

// Asks the terminal on fd (in any mode) and waits up to timeoutMs for the
// answer; the terminal's mode is put back before it returns.
std::optional<CursorCell> AskCursorPosition(int fd, int timeoutMs);

}  // namespace dos::term
