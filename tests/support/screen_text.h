#pragma once
// Reading the 80 x 25 cells back in tests.
#include <cstdint>
#include <string>

#include "dos/video.h"

namespace testing_support {

// The characters of one row (1-based), or of columns from..to of it, as code page 437 bytes.
inline std::string RowText(int row, int from = 1, int to = 80) {
    std::string s;
    for (int col = from; col <= to; ++col) s += static_cast<char>(dos::ReadCellChar(col - 1, row - 1));
    return s;
}

inline uint8_t Attr(int col, int row) { return dos::ReadCellAttr(col - 1, row - 1); }
inline uint8_t Char(int col, int row) { return dos::ReadCellChar(col - 1, row - 1); }

// Where a text first stands on a row: its 1-based column, 0 when absent.
inline int FindOnRow(int row, const std::string& text) {
    auto at = RowText(row).find(text);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace testing_support
