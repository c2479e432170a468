#pragma once
// Blanks and blank-separated words, as the machine file, AUTOEXEC.BAT and the
// printer command are read.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

bool IsBlank(char c);                          // space, tab, or the CR of a CR LF line
std::string_view Trim(std::string_view s);
// Blank-separated words; a double-quoted part of a word may hold blanks.
std::vector<std::string> Words(std::string_view line);

}  // namespace dos
