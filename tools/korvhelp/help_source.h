#pragma once
// A help topic's source: a UTF-8 text file in data/help whose name starts
// with the topic's number ("02-fureteur.txt" is topic 2), whose first line
// gives the window's width ("largeur 57"), and whose other lines are the
// topic's lines as the window shows them.
#include <string>
#include <string_view>

#include "tui/help_file.h"

namespace korvhelp {

// The topic number a source's file name starts with (1..16), 0 when it starts with none.
int TopicOfFileName(std::string_view fileName);

// The topic in code page 437, or false with error naming the topic, the
// source and its line: no width line, a width no window at column 1 holds,
// a character the code page lacks, a tab, a line wider than the width, more
// lines than the viewer holds. Trailing blanks and blank lines at the end are dropped.
bool CompileSource(int topic, std::string_view sourceName, std::string_view utf8, tui::help_file::Topic& out,
                   std::string& error);

}  // namespace korvhelp
