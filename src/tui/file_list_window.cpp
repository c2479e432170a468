/*
 * Lists the file names of one directory in a framed window and lets the user move through them
 * until Esc or the close box. FileListWindow checks the directory before it opens anything, then
 * gives one ScrollArea to Fill and afterwards to Browse. The area draws its rows through a
 * callback that reads the names vector by index, so Fill keeps that vector in step with the count
 * it reports to the area.
 */
#include "tui/file_list_window.h"

#include <string>
#include <vector>

#include "dos/clock.h"
#include "dos/files.h"
#include "base/paths.h"
#include "tui/areas.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/scroll_area.h"
#include "tui/text.h"
#include "tui/window.h"

namespace tui {

namespace {

// The same on colour and monochrome displays.
constexpr uint8_t kFrameAttr = 0x3F, kLineAttr = 0x30, kCursorAttr = 0x1F, kInside = 3;
constexpr int kRightFollowPauseMs = 100;
constexpr std::string_view kNothing = "   <Rien>   ";

// The names as the directory search returns them, each drawn as it is found.
void Fill(std::string_view path, std::vector<std::string>& names, ScrollArea& area) {
    dos::DirSearch search;
    for (int rc = search.First(base::JoinPath(path, "*.*"), dos::kAttrAny); rc == dos::kOk; rc = search.Next()) {
        const dos::SearchRec& entry = search.Found();
        // The search is asked for every attribute, so directories and volume labels come back too
        // and are dropped here.
        if (entry.attr & (dos::kAttrDirectory | dos::kAttrLabel)) continue;
        // The name goes in before the count is reported: the drawing callback looks it up by
        // index.
        names.push_back(entry.name);
        area.Appended(static_cast<int>(names.size()));
    }
    // The placeholder becomes an ordinary element, which gives the cursor one row to stand on.
    if (names.empty()) {
        names.emplace_back(kNothing);
        area.Appended(1);
    }
}

void Browse(ScrollArea& area, int firstCol, int arrowCol, int upRow, int downRow, int scrollDelayMs) {
    const Area areas[] = {
        {.kind = AreaKind::Drag, .col = firstCol, .row = upRow, .col2 = arrowCol - 1, .row2 = downRow},
        {.kind = AreaKind::Drag, .col = firstCol, .row = upRow, .button = kRightButton, .col2 = arrowCol - 1,
         .row2 = downRow},
        {.kind = AreaKind::Click, .col = arrowCol, .row = upRow, .action = key::Home, .button = kRightButton},
        {.kind = AreaKind::Click, .col = arrowCol, .row = downRow, .action = key::End, .button = kRightButton},
        {.kind = AreaKind::Repeat, .col = arrowCol, .row = upRow, .action = key::Up},
        {.kind = AreaKind::Repeat, .col = arrowCol, .row = downRow, .action = key::Down},
        {.kind = AreaKind::CloseBox, .action = key::Esc},
    };
    for (;;) {
        area.DrawCursor();
        const AreaHit hit = PollAreas(areas, {});
        if (area.Wheel(hit.event, arrowCol)) continue;
        if (hit.event.IsKey()) {
            const KeyCode k = OneByteKey(hit.event);
            if (k == key::Esc) return;
            area.HandleMoveKey(k);
        } else if (hit.dragged) {
            area.Follow(hit.area->button, hit.area->button == kRightButton ? kRightFollowPauseMs : 0);
        } else if (hit.area && hit.value == key::Esc) {
            return;
        } else if (hit.area) {
            area.HandleMoveKey(hit.value);
            // A held arrow is paced here; the right click that jumps to an end needs no pause.
            if (hit.area->kind == AreaKind::Repeat) dos::Delay(scrollDelayMs);
        }
    }
}

}  // namespace

void FileListWindow(int x1, int y1, int x2, int y2, std::string_view path, int scrollDelayMs) {
    const std::string dir = UpperFold(base::StripTrailingBackslash(path));
    if (!base::DirectorySearchable(dir)) return;
    OpenWindow(x1, y1, x2, y2,
               {.frame = FrameStyle::Double, .frameAttr = kFrameAttr, .background = kInside, .closeBox = true});
    WriteAt(x2, y1 + 1, kFrameAttr, "\x1E");
    WriteAt(x2, y2 - 1, kFrameAttr, "\x1F");

    // One less than the inner columns, hence the + 1 below: x1 = 10 and x2 = 30 leave columns 11
    // to 29, 19 cells, and width is 18.
    const int width = x2 - x1 - 2;
    std::vector<std::string> names;
    ScrollArea area(x1 + 1, y1 + 1, x2 - 1, y2 - 1, [&](int index, int row, bool cursor) {
        // Rows past the last name get an empty text, which the padding turns into a blank line.
        std::string text = index >= 0 && index < static_cast<int>(names.size()) ? " " + names[index] : "";
        WriteAt(x1 + 1, row, cursor ? kCursorAttr : kLineAttr,
                PadRight(text, width + 1).substr(0, static_cast<size_t>(width + 1)));
    });
    Fill(dir, names, area);
    Browse(area, x1 + 1, x2, y1 + 1, y2 - 1, scrollDelayMs);
    CloseWindow();
}

}  // namespace tui
