#pragma once
// KORVREAD: a text shown a screen at a time, moved with the arrows, the page
// keys, Home and End, left with Esc.
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// The text cut into lines (CR LF or LF ends, a last line without one kept).
std::vector<std::string> SplitLines(std::string_view text);

// The first line shown after a key, for lines of text in a view of height
// rows starting at top; the same top for a key that does not move.
int PagerTop(int top, int key, int lines, int height);

// Shows the text (code page 437) until Esc.
void ShowText(std::string_view title, std::string_view text);

// The program: the terminal started, the read-me (UTF-8) shown, the terminal put back.
int RunReadMe(std::string_view utf8);

}  // namespace installer
