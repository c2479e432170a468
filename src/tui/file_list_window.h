#pragma once
// A window that shows, for looking only, the names of the files of one
// directory: filled as the directory search returns them, browsed with the
// keys, the scroll arrows and the mouse, closed with Esc or its close box.
#include <string_view>

namespace tui {

// (x1, y1)-(x2, y2): the frame's corners. path may end in "\" and be in lower
// case; nothing is shown for a directory that does not exist. scrollDelayMs:
// the pause between steps while an arrow of the frame is held.
void FileListWindow(int x1, int y1, int x2, int y2, std::string_view path, int scrollDelayMs);

}  // namespace tui
