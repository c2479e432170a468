#include "tui/file_list_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dos/script.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/state.h"
#include "tui/window.h"

using testing_support::Attr;
using testing_support::Char;
using testing_support::RowText;
namespace key = tui::key;

namespace {

constexpr uint8_t kLine = 0x30, kCursor = 0x1F;

class FileListWindow : public testing_support::ScreenTest {
protected:
    // Runs the window on (60, 5)-(75, 21) until the script runs out; the
    // window is still up then.
    void Look(std::string_view path) {
        EXPECT_THROW(tui::FileListWindow(60, 5, 75, 21, path, 0), dos::ScriptEnded);
    }
    static std::string Line(int row) { return RowText(row, 61, 74); }
    static std::string Name(int n) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "F%02d.TXT", n);
        return buf;
    }

    testing_support::TempDrives drives{"CD"};
};

TEST_F(FileListWindow, NamesAsFoundOrNothing) {
    drives.MakeFile('D', "Util/readme.txt");
    drives.MakeFile('D', "Util/a.zip");
    drives.MakeDir('D', "Util/sub");
    drives.MakeDir('D', "Empty/sub");
    Look("d:\\util\\");   // a trailing backslash and lower case
    EXPECT_EQ(Char(60, 5), 0xFE);
    EXPECT_EQ(Char(75, 6), 0x1E);
    EXPECT_EQ(Char(75, 20), 0x1F);
    EXPECT_EQ(Char(75, 12), 0xBA);
    EXPECT_EQ(Attr(75, 12), 0x3F);
    EXPECT_EQ(Line(6), std::string(" A.ZIP") + std::string(8, ' '));
    EXPECT_EQ(Line(7), std::string(" README.TXT") + std::string(3, ' '));
    EXPECT_EQ(Attr(61, 6), kLine);
    EXPECT_EQ(Attr(61, 7), kCursor);   // the last name found is current
    EXPECT_EQ(Line(8), std::string(14, ' '));

    testing_support::ResetToolkit();
    Look("D:\\EMPTY");
    EXPECT_EQ(Line(6), " " + std::string("   <Rien>   ") + " ");
    EXPECT_EQ(Attr(61, 6), kCursor);
}

TEST_F(FileListWindow, AMissingDirectoryShowsNothing) {
    tui::FileListWindow(60, 5, 75, 21, "D:\\NOWHERE", 0);
    EXPECT_EQ(tui::WindowDepth(), 0);
    EXPECT_NE(Char(60, 5), 0xFE);
}

TEST_F(FileListWindow, LongListEndsOnItsLastPageAndBrowses) {
    for (int n = 1; n <= 40; ++n) drives.MakeFile('D', "BIG/" + Name(n));
    Look("D:\\BIG");
    EXPECT_EQ(Line(6).substr(1, 7), Name(26));   // 15 rows: names 26 to 40
    EXPECT_EQ(Line(20).substr(1, 7), Name(40));
    EXPECT_EQ(Attr(61, 20), kCursor);

    testing_support::ResetToolkit();
    script->Extended(key::Home).Extended(key::Up).Extended(key::Down);
    Look("D:\\BIG");
    EXPECT_EQ(Line(6).substr(1, 7), Name(1));
    EXPECT_EQ(Attr(61, 6), kLine);
    EXPECT_EQ(Attr(61, 7), kCursor);   // Up on the first name did nothing, Down moved once

    testing_support::ResetToolkit();
    script->Extended(key::PgUp).Extended(key::PgUp).Extended(key::Down);
    Look("D:\\BIG");
    EXPECT_EQ(Line(6).substr(1, 7), Name(12));   // from 40 on the last row: 26 on the first, then 12
    EXPECT_EQ(Attr(61, 7), kCursor);
}

TEST_F(FileListWindow, TheWheelMovesTheCursorThreeNamesAStep) {
    for (int n = 1; n <= 40; ++n) drives.MakeFile('D', "BIG/" + Name(n));
    script->Wheel(65, 10, -1).Wheel(75, 12, -1).Wheel(30, 10, -1);   // the last away from the window
    Look("D:\\BIG");
    EXPECT_EQ(Attr(61, 14), kCursor);   // name 34
    EXPECT_EQ(Line(14).substr(1, 7), Name(34));
    EXPECT_EQ(Attr(61, 20), kLine);
}

TEST_F(FileListWindow, MouseOnTheArrowsAndTheList) {
    for (int n = 1; n <= 40; ++n) drives.MakeFile('D', "BIG/" + Name(n));
    script->Click(75, 6, tui::kRightButton).Click(65, 9);
    Look("D:\\BIG");
    EXPECT_EQ(Line(6).substr(1, 7), Name(1));   // right click on the up arrow: the first name
    EXPECT_EQ(Attr(61, 9), kCursor);            // the highlight followed the pointer
    EXPECT_EQ(Attr(61, 6), kLine);

    testing_support::ResetToolkit();
    script->Press(75, 20, 1, 60).Release().Click(60, 5);   // the down arrow held, then the close box
    tui::FileListWindow(60, 5, 75, 21, "D:\\BIG", 0);
    EXPECT_EQ(tui::WindowDepth(), 0);
}

}  // namespace
