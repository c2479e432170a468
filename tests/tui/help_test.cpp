/*
 * Checks the help file format byte by byte, then runs the viewer that reads such a file on an
 * emulated DOS screen. The fixture writes a small help file, covers the screen with a pattern and
 * gives the console unusual settings. The viewer blocks until scripted input closes its window, so
 * the input has to be queued before the call. Pictures taken by an F1 hook show the window while
 * it is open, and comparing the machine before and after the call shows whether the viewer put
 * everything back.
 */
#include "tui/help.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "dos/console.h"
#include "dos/files.h"
#include "dos/keyboard.h"
#include "dos/script.h"
#include "dos/video.h"
#include "support/fresh_screen.h"
#include "support/screen_text.h"
#include "support/temp_drives.h"
#include "tui/dos_services.h"
#include "tui/help_file.h"
#include "tui/screen.h"
#include "tui/state.h"

using testing_support::Attr;
using testing_support::Char;
using testing_support::RowText;
using tui::help_file::Topic;
namespace help_file = tui::help_file;
namespace key = tui::key;

namespace {

// Numbers run from 1 without leading zeros, so a line's number is its place in the topic and a
// test can read the scroll position off the text.
std::vector<std::string> Numbered(int count, std::string_view stem) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back(std::string(stem) + std::to_string(i));
    return lines;
}

TEST(HelpFile, EntriesAndLinesAsStored) {
    const help_file::TopicEntry entry{0x01020304, 282, 57};
    // The three fields are stored low byte first, four bytes apart: 282 is 0x11A, so byte 4 holds
    // 0x1A, which is 26, and the width starts at byte 8.
    const auto bytes = help_file::EncodeEntry(entry);
    EXPECT_EQ(bytes[0], 0x04);
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_EQ(bytes[4], 26);
    EXPECT_EQ(bytes[8], 57);
    EXPECT_EQ(help_file::DecodeEntry(bytes), entry);

    // Byte k of a line whose length byte is at p is stored as plain - k + p.
    const std::string stored = help_file::EncodeLine("AB", 300);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(static_cast<uint8_t>(stored[0]), 2);
    // Only the low eight bits are kept. For p = 300, 'A' gives 65 - 1 + 300 = 364 and 'B' gives 66
    // - 2 + 300 = 364, so both are stored as 108.
    EXPECT_EQ(static_cast<uint8_t>(stored[1]), static_cast<uint8_t>('A' - 1 + 300));
    EXPECT_EQ(static_cast<uint8_t>(stored[2]), static_cast<uint8_t>('B' - 2 + 300));
    EXPECT_NE(help_file::EncodeLine("AB", 301), stored) << "the same text at another offset is other bytes";
    // The offsets cover zero, the largest value that fits a byte, and one beyond 16 bits. The text
    // has bytes above 0x7F, where a mix-up of signed and unsigned characters would show.
    for (uint32_t p : {0u, 255u, 70000u}) {
        const std::string line = help_file::EncodeLine("Répertoire \x82\xFF", p);
        // Decoding takes the text without its length byte, but p is still the offset of that
        // length byte; passing the offset of the first text byte would shift each character by
        // one.
        const auto* raw = reinterpret_cast<const uint8_t*>(line.data()) + 1;
        EXPECT_EQ(help_file::DecodeLine({raw, line.size() - 1}, p), "Répertoire \x82\xFF");
    }
}

TEST(HelpFile, BuiltFileLayout) {
    const std::vector<Topic> topics = {{20, {"un", "", "trois"}}, {}, {40, {"x"}}};
    const std::string file = help_file::BuildHelpFile(topics, "KORVANE AIDE V1\r\n\x1A");
    EXPECT_EQ(file.substr(0, 18), "KORVANE AIDE V1\r\n\x1A");
    // Topic numbers count from 1 while the vector counts from 0, so entryOf(1) reads the slot
    // written for topics[0].
    auto entryOf = [&](int t) {
        std::array<uint8_t, help_file::kEntrySize> raw{};
        for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(file[help_file::EntryOffset(t) + i]);
        return help_file::DecodeEntry(raw);
    };
    EXPECT_EQ(entryOf(1), (help_file::TopicEntry{help_file::kTextStart, 3, 20}));
    EXPECT_EQ(entryOf(2), help_file::TopicEntry{});
    // A stored line takes a length byte plus its text, so topic 1 fills 3 + 1 + 6 = 10 bytes and
    // topic 3 starts right behind it. The topic without lines between them takes no text space.
    EXPECT_EQ(entryOf(3), (help_file::TopicEntry{help_file::kTextStart + 3 + 1 + 6, 1, 40}));
    // Only three topics were passed, yet slot 16 must be readable and hold a default entry.
    EXPECT_EQ(entryOf(16), help_file::TopicEntry{});
    EXPECT_EQ(file.size(), help_file::kTextStart + 3 + 1 + 6 + 2);
}

// KORVANE.HLP in C:\KORVANE, the program's directory, over a screen full of
// a pattern that the help window must leave as it found it.
class HelpViewer : public testing_support::ScreenTest {
protected:
    testing_support::TempDrives drives{"C"};

    void Prepare() override {
        base::Run().programDir = "C:\\KORVANE";
        // Only the first four of the sixteen slots get lines. Topics 5 to 16 stay empty, and
        // number 7 serves as a valid topic with nothing to show.
        std::vector<Topic> topics(16);
        topics[0] = {20, {"Ligne un", "", "Ligne trois"}};
        topics[1] = {30, Numbered(30, "Ligne ")};
        topics[2] = {10, {"Ce texte est plus large que la fenêtre"}};
        topics[3] = {74, Numbered(282, "L")};
        WriteHelpFile(help_file::BuildHelpFile(topics, "TEST"));
        // Along a row the character moves by 7 modulo 90, and 7 and 90 share no factor, so no two
        // of the 80 cells in a row are alike; the attribute is the row number. A cell put back in
        // the wrong place therefore fails the comparison.
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col)
                tui::PutCell(col, row, static_cast<uint8_t>('!' + (col * 7 + row) % 90), static_cast<uint8_t>(row));
        // With a partial text window, an odd attribute and a cursor in mid-screen, a viewer that
        // set defaults on closing instead of restoring the old values would be noticed.
        dos::Window(5, 6, 40, 20);
        dos::TextAttr(0x5A);
        dos::SetCursorPos(11, 12);
        dos::SetCursorShape(6, 7);
        tui::SetHelpContext(3, 2, 19, 0);
    }
    void WriteHelpFile(const std::string& bytes) const { drives.MakeFile('C', "KORVANE/KORVANE.HLP", bytes); }

    // Holds copies, not references, so a picture stays valid while the screen goes on changing.
    struct Machine {
        std::array<uint8_t, dos::kVideoBytes> cells;
        dos::ConsoleState console;
        int cursorCol, cursorRow;
        uint8_t start, end;
        // A member added to this struct has to be added here too, or a difference in it goes
        // unnoticed.
        bool operator==(const Machine& o) const {
            return cells == o.cells && console.left == o.console.left && console.top == o.console.top &&
                   console.right == o.console.right && console.bottom == o.console.bottom &&
                   console.textAttr == o.console.textAttr && cursorCol == o.cursorCol && cursorRow == o.cursorRow &&
                   start == o.start && end == o.end;
        }
    };
    static Machine Now() {
        const dos::VideoState& v = dos::Video();
        return {v.memory, dos::Console(), v.cursorCol, v.cursorRow, v.cursorStart, v.cursorEnd};
    }

    // The screen as F1 finds it while the window is open: the script's F1
    // keys reach this hook, not the viewer.
    std::vector<Machine> shots;
    void SnapshotOnF1() {
        // Each scripted F1 adds one picture, so the place of an F1 in the script decides both the
        // moment pictured and its index in shots.
        dos::SetHelpHook([this] { shots.push_back(Now()); });
    }
    static constexpr uint8_t kF1 = 59;
    // The topic as a screen at column 3, row 2, 19 rows high shows it on F1.
    static void ShowTopic(int topic) {
        tui::SetHelpContext(3, 2, 19, topic);
        tui::ShowContextHelp();
    }
    // Columns and rows count from 1 and both ends are included. A cell is two bytes, character
    // then attribute: column 3, row 2 is byte ((2 - 1) * 80 + 2) * 2 = 164, with its attribute at
    // 165. The shot index is not checked here, so tests assert the number of shots first.
    std::string ShotRow(size_t shot, int row, int from, int to) const {
        std::string s;
        for (int col = from; col <= to; ++col) s += static_cast<char>(shots[shot].cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2)]);
        return s;
    }
    uint8_t ShotChar(size_t shot, int col, int row) const {
        return shots[shot].cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2)];
    }
    uint8_t ShotAttr(size_t shot, int col, int row) const {
        return shots[shot].cells[static_cast<size_t>(((row - 1) * 80 + col - 1) * 2 + 1)];
    }
};

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST_F(HelpViewer, ShortTopicFramedAndEverythingPutBack) {
    SnapshotOnF1();
    script->Extended(kF1).Keys("\x1B");
    const Machine before = Now();
    ShowTopic(1);
    ASSERT_EQ(shots.size(), 1u);
    // Width 20 at column 3: the frame runs from column 3 to 26, three lines from row 3 to 5.
    EXPECT_EQ(ShotChar(0, 3, 2), 0xFE);
    EXPECT_EQ(ShotAttr(0, 3, 2), 0x34);
    // Columns 4 to 26 are 7 + 6 + 9 + 1 = 23 cells, which puts the title's leading blank in column
    // 11, the cell whose attribute is checked next.
    EXPECT_EQ(ShotRow(0, 2, 4, 26), std::string(7, '\xC4') + " Aide " + std::string(9, '\xC4') + "\xBF");
    EXPECT_EQ(ShotAttr(0, 11, 2), 0x3E);
    EXPECT_EQ(ShotRow(0, 6, 3, 26), "\xC0\xC4 Esc " + std::string(16, '\xC4') + "\xD9");
    EXPECT_EQ(ShotAttr(0, 6, 6), 0x38);
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(ShotChar(0, 3, row), 0xB3);
        EXPECT_EQ(ShotChar(0, 26, row), 0xB3) << "a topic that fits has no scroll bar";
        EXPECT_EQ(ShotAttr(0, 26, row), 0x3F);
    }
    // The text has a blank margin on each side, so a width of 20 takes the 22 cells from column 4
    // to 25 and the text itself starts in column 5.
    EXPECT_EQ(ShotRow(0, 3, 4, 25), " Ligne un" + std::string(13, ' '));
    EXPECT_EQ(ShotRow(0, 4, 4, 25), std::string(22, ' '));
    EXPECT_EQ(ShotRow(0, 5, 5, 15), "Ligne trois");
    EXPECT_EQ(ShotAttr(0, 5, 3), 0x30);
    // Char reads the live screen, which has the pattern back by now, so the picture is compared
    // with cells as they were before the help opened.
    EXPECT_EQ(ShotChar(0, 27, 3), Char(27, 3)) << "nothing right of the frame";
    EXPECT_EQ(ShotChar(0, 3, 7), Char(3, 7)) << "nothing under it";
    // Bit 5 of the start line turns the hardware cursor off; the other bits are left out of the
    // check.
    EXPECT_TRUE(shots[0].start & 0x20) << "the cursor is hidden while it is open";
    EXPECT_TRUE(Now() == before) << "cells, text window, attribute and cursor as they were";
}

TEST_F(HelpViewer, LongTopicScrollsBetweenItsFirstAndLastLine) {
    SnapshotOnF1();
    script->Extended(kF1);
    for (int i = 0; i < 15; ++i) script->Extended(key::Down);
    script->Extended(kF1);
    for (int i = 0; i < 15; ++i) script->Extended(key::Up);
    script->Extended(kF1).Keys("PP").Extended(kF1).Keys("H").Extended(kF1);
    script->Extended(key::End).Extended(kF1).Extended(key::PgUp).Extended(kF1);
    script->Wheel(70, 24, 1).Extended(kF1).Wheel(10, 10, -2).Extended(kF1).Keys("\x1B");
    const Machine before = Now();
    ShowTopic(2);
    ASSERT_EQ(shots.size(), 9u);
    // 30 lines in 19 rows, width 30: columns 3 to 36, rows 2 to 22.
    EXPECT_EQ(ShotChar(0, 36, 3), 0x1E);
    EXPECT_EQ(ShotChar(0, 36, 21), 0x1F);
    EXPECT_EQ(ShotAttr(0, 36, 21), 0x34);
    for (int row = 4; row <= 20; ++row) EXPECT_EQ(ShotChar(0, 36, row), 0xB0);
    EXPECT_EQ(ShotChar(0, 36, 22), 0xD9);
    const struct {
        size_t shot;
        const char *first, *last;
    } pages[] = {{0, "Ligne 1", "Ligne 19"},  {1, "Ligne 12", "Ligne 30"}, {2, "Ligne 1", "Ligne 19"},
                 {3, "Ligne 3", "Ligne 21"},  {4, "Ligne 2", "Ligne 20"},  {5, "Ligne 12", "Ligne 30"},
                 {6, "Ligne 1", "Ligne 19"},  {7, "Ligne 4", "Ligne 22"},  {8, "Ligne 1", "Ligne 19"}};
    for (const auto& p : pages) {
        EXPECT_EQ(Trimmed(ShotRow(p.shot, 3, 5, 34)), p.first) << "shot " << p.shot;
        EXPECT_EQ(Trimmed(ShotRow(p.shot, 21, 5, 34)), p.last) << "shot " << p.shot;
    }
    EXPECT_TRUE(Now() == before);
}

TEST_F(HelpViewer, MonochromeDrawsEverythingIn70h) {
    Start(7);
    SnapshotOnF1();
    script->Extended(kF1).Keys("\x1B");
    ShowTopic(2);
    ASSERT_EQ(shots.size(), 1u);
    // The cells sample the close box, frame, title, bottom line, text, both arrows and the track,
    // several of which have a colour of their own in colour mode.
    for (auto [col, row] : {std::pair{3, 2}, {4, 2}, {11, 2}, {5, 22}, {5, 3}, {36, 3}, {36, 21}, {36, 10}})
        EXPECT_EQ(ShotAttr(0, col, row), 0x70) << col << "," << row;
}

TEST_F(HelpViewer, LineWiderThanTheWindowIsCut) {
    SnapshotOnF1();
    script->Extended(kF1).Keys("\x1B");
    ShowTopic(3);
    ASSERT_EQ(shots.size(), 1u);
    // Width 10 keeps the first ten characters, "Ce texte e", in columns 5 to 14; the margin in 15
    // and the frame in 16 stay whole.
    EXPECT_EQ(ShotRow(0, 3, 3, 16), "\xB3 Ce texte e \xB3");
}

TEST_F(HelpViewer, MouseArrowsRepeatWhileHeldAndTheCloseBoxCountsOnRelease) {
    SnapshotOnF1();
    script->Press(36, 21, 1, 40).Release().Extended(kF1);   // ▼ held
    script->Click(36, 3).Extended(kF1);                      // ▲ once
    script->Press(3, 2).Move(20, 10).Release().Extended(kF1);   // ■ left before release
    // No Esc is queued, so this click on the close box is what has to end the call.
    script->Click(3, 2);
    const Machine before = Now();
    ShowTopic(2);
    ASSERT_EQ(shots.size(), 3u);
    // The text starts in column 5 and "Ligne " takes six cells, so the number begins in column 11.
    auto firstLine = [&](size_t shot) { return std::stoi(Trimmed(ShotRow(shot, 3, 11, 34))); };
    EXPECT_GT(firstLine(0), 3) << "holding the arrow repeats the step";
    EXPECT_LT(firstLine(1), firstLine(0));
    EXPECT_EQ(ShotChar(2, 3, 2), 0xFE) << "still open after a press released elsewhere";
    EXPECT_TRUE(Now() == before);
}

TEST_F(HelpViewer, NothingShownOutsideTheTopicsOrOverAnOpenOne) {
    // The Esc is bait: a viewer that opened would read it, and Done() would then be true at the
    // end.
    script->Keys("\x1B");
    const Machine before = Now();
    for (int topic : {0, 17, -1, 7}) tui::ShowHelp(3, 2, topic);   // 7: no lines in this file
    // Set by hand to stand for a window already open. The refused call must leave the flag set,
    // because it belongs to the outer window.
    tui::Toolkit().helpOpen = true;
    tui::ShowHelp(3, 2, 1);
    EXPECT_TRUE(tui::Toolkit().helpOpen);
    tui::Toolkit().helpOpen = false;
    EXPECT_TRUE(Now() == before);
    EXPECT_FALSE(script->Done()) << "the Esc is still for the screen";
}

TEST_F(HelpViewer, WindowShownOnlyWhereItFits) {
    // The frame ends at column col + width + 3 and row row + rows + 1, so with width 74 column 3
    // gives exactly 80 and column 4 is one too many.
    const struct {
        int col, row, rows;
        bool shown;
    } cases[] = {
        {3, 2, 19, true},     // 282 lines of width 74: the frame ends at column 80, row 22
        {4, 2, 19, false},    // column 81
        {3, 5, 19, true},     // row 25
        {3, 6, 19, false},    // row 26
        {0, 2, 19, false},
        {3, 2, 0, false},     // no row for the text
    };
    for (const auto& c : cases) {
        Start();
        // The number of pictures alone tells whether the window opened, since a refused one never
        // reads the F1, so pictures from the previous case must go.
        shots.clear();
        SnapshotOnF1();
        script->Extended(kF1).Keys("\x1B");
        tui::SetHelpContext(c.col, c.row, c.rows, 4);
        tui::ShowContextHelp();
        EXPECT_EQ(shots.size(), c.shown ? 1u : 0u) << c.col << "," << c.row;
    }
}

TEST_F(HelpViewer, TopicOf282LinesReachesItsLastLine) {
    SnapshotOnF1();
    script->Extended(key::End).Extended(kF1).Keys("\x1B");
    ShowTopic(4);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(Trimmed(ShotRow(0, 21, 5, 20)), "L282");
}

TEST_F(HelpViewer, DamagedFilesShowNothing) {
    std::vector<Topic> topics(16);
    topics[0] = {20, {"Ligne un", "Ligne deux"}};
    const std::string good = help_file::BuildHelpFile(topics, "TEST");
    // Overwrites only the entry of topic 1 and leaves the text as built, so such a case differs
    // from the good file in that entry alone.
    auto withEntry = [&](help_file::TopicEntry e) {
        std::string bytes = good;
        const auto raw = help_file::EncodeEntry(e);
        bytes.replace(help_file::EntryOffset(1), raw.size(), reinterpret_cast<const char*>(raw.data()), raw.size());
        return bytes;
    };
    const uint32_t start = help_file::kTextStart;
    // Each case has to be refused before anything is drawn. The good text holds two lines, so a
    // count of 3 runs off its end; cutting two bytes leaves the last length byte promising 10
    // characters with 8 left.
    const struct {
        const char* what;
        std::string bytes;
        bool present = true;
    } cases[] = {
        {"missing", "", false},
        {"empty", ""},
        {"cut in the entry table", good.substr(0, 25)},
        {"cut in the last line", good.substr(0, good.size() - 2)},
        {"start past the end", withEntry({0xFFFFFF00u, 2, 20})},
        {"start at the end", withEntry({static_cast<uint32_t>(good.size()), 2, 20})},
        {"283 lines", withEntry({start, 283, 20})},
        {"4 294 967 295 lines", withEntry({start, 0xFFFFFFFFu, 20})},
        {"more lines than the file holds", withEntry({start, 3, 20})},
        {"a width no screen holds", withEntry({start, 2, 0xFFFFFFFFu})},
    };
    for (const auto& c : cases) {
        Start();
        // Prepare writes a good file, so the missing case has to delete it.
        if (c.present) WriteHelpFile(c.bytes);
        else std::filesystem::remove(drives.Host('C', "KORVANE/KORVANE.HLP"));
        script->Keys("\x1B");
        const Machine before = Now();
        tui::ShowHelp(3, 2, 1);
        EXPECT_TRUE(Now() == before) << c.what;
        EXPECT_FALSE(script->Done()) << c.what << ": the Esc is still for the screen";
        // A flag left set after a failed opening would block later help, because ShowHelp does
        // nothing while helpOpen is true.
        EXPECT_FALSE(tui::Toolkit().helpOpen) << c.what;
    }
}

TEST_F(HelpViewer, F1FromAnyLoopOpensTheContextAndIsSwallowedInside) {
    tui::InstallHelpKey();
    tui::SetHelpContext(3, 2, 19, 1);
    const Machine before = Now();
    // F1 opens the help; the second F1 finds it open; Esc closes it; the loop gets only "x".
    script->Extended(kF1).Extended(kF1).Keys("\x1B").Keys("x");
    // KeyPressed moves the script on. F1 is handled inside that call, which runs the viewer to its
    // end, and the result turns true only for a key meant for the caller.
    while (!dos::KeyPressed()) {
    }
    EXPECT_EQ(dos::ReadKey(), 'x');
    EXPECT_TRUE(Now() == before);
    tui::RemoveHelpKey();
}

}  // namespace
