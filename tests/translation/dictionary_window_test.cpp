/*
 * Drives the dictionary window with scripted keys and wheel steps, then reads the screen to check
 * which words the list shows, where the highlight stands and how far it scrolls. The events are
 * queued before the window is opened, because the call runs until the script ends or the window
 * closes. The last test checks the bounded store of visited offsets without a window.
 */
#include "translation/dictionary_window.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"
#include "support/snapshot_script.h"
#include "translation/dictionary_fixture.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace {

using testing_support::Attr;
using testing_support::DictionaryDir;
using testing_support::FindOnRow;
using testing_support::RowText;
using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

// In ascending order, with more words under CA than the list's eleven lines (rows 5 to 15) can
// show, so that it can scroll both ways. BAT and CEDAR stand on either side of CA.
std::vector<translation::DictionaryEntry> CWords() {
    std::vector<translation::DictionaryEntry> entries;
    for (const char* w : {"BAT", "CAB", "CAD", "CAFE", "CAKE", "CALL", "CAP", "CAR", "CAT", "CATS", "CAVE", "CAW",
                          "CAX", "CAY", "CAZ", "CAZA", "CAZB", "CEDAR", "DOG"})
        entries.push_back({w, std::string(w) + "-fr"});
    return entries;
}

class DictionaryWindow : public ::testing::Test {
protected:
    testing_support::SnapshotScript& script = testing_support::UseSnapshotScript();
    DictionaryDir dir;
    int refreshed = 0, forgotten = 0;
    translation::DictionaryWindowHooks hooks{[&](std::string_view, std::string_view) { ++refreshed; },
                                             [&] { ++forgotten; }};

    void SetUp() override { dir.Main(CWords()); }
    void Look(std::string_view word) {
        testing_support::ShowUntilScriptEnds(script, [&] { translation::OpenDictionaryWindow(word, 0, hooks); });
    }
    // Columns 28 to 47 hold 20 characters, the longest key. The text is cut at the first blank, so
    // an empty row gives an empty string.
    static std::string ListWord(int row) {
        std::string s = RowText(row, 28, 47);
        return s.substr(0, s.find(' '));
    }
};

TEST_F(DictionaryWindow, TheListStandsAroundTheKeyWithTheStopEntryHighlighted) {
    script.Extended(key::Home);
    Look("catz");
    EXPECT_NE(FindOnRow(4, " Liste "), 0);
    EXPECT_EQ(ListWord(5), "CALL");         // five entries before the stop entry
    EXPECT_EQ(ListWord(10), "CAVE");        // the first greater word, on the sixth line
    EXPECT_EQ(RowText(10, 48, 50), " = ");
    EXPECT_EQ(RowText(10, 51, 58), " CAVE-fr");
    // Attr takes the column first and then the row, the reverse of RowText.
    EXPECT_EQ(Attr(30, 10), Palette(Pressed12));
    EXPECT_EQ(Attr(30, 9), Palette(DefaultButton13));
    EXPECT_EQ(ListWord(15), "CAZA");
}

TEST_F(DictionaryWindow, DownAndUpScrollOnlyOverWordsSharingTheKeysFirstTwoLetters) {
    script.Extended(key::Home).Extended(key::Down).Extended(key::Down).Extended(key::Up).Extended(key::Up)
        .Extended(key::Up);
    Look("catz");
    // Down showed CAZB and stopped before CEDAR; Up went back three from CAP: CAFE on top.
    EXPECT_EQ(ListWord(5), "CAFE");
    // CAFE is entry 3 and CAVE entry 10, counting from 0, so CAVE stands seven lines below row 5.
    EXPECT_EQ(ListWord(12), "CAVE");
    EXPECT_EQ(Attr(30, 12), Palette(Pressed12));   // highlighted by its index wherever it stands
    EXPECT_EQ(ListWord(15), "CAY");
}

TEST_F(DictionaryWindow, AWheelStepOverTheListActsAsThreeUpsOrDowns) {
    script.Extended(key::Home).Extended(key::Up).Extended(key::Up).Extended(key::Up);
    Look("catz");
    const std::string byKeys = RowText(5) + RowText(15);
    // Three Ups take the top line from CALL to CAD. Had the second wheel step counted, it would
    // have brought CALL back.
    script.Extended(key::Home).Wheel(40, 10, -1).Wheel(10, 10, 1);   // the second away from the list
    Look("catz");
    EXPECT_EQ(RowText(5) + RowText(15), byKeys);
    EXPECT_NE(ListWord(5), "CALL");   // it moved
}

// CAA sorts before CAB, so CAB is the stop entry. BAT precedes it in the file but belongs to
// another letter, so no five entries are there to push CAB down to the sixth line.
TEST_F(DictionaryWindow, AStopEntryFirstOfItsLetterStandsOnTheFirstLineAndUpDoesNothing) {
    script.Extended(key::Home).Extended(key::Up);
    Look("caa");
    EXPECT_EQ(ListWord(5), "CAB");
    EXPECT_EQ(Attr(30, 5), Palette(Pressed12));
}

TEST_F(DictionaryWindow, AKeyWithoutALetterOpensAnEmptyList) {
    script.Extended(key::Home).Extended(key::Down);
    Look("9lives");
    EXPECT_NE(FindOnRow(20, "9LIVES = ABSENT DICTIONNAIRE"), 0);
    EXPECT_EQ(RowText(5, 27, 71), std::string(45, ' '));
}

TEST_F(DictionaryWindow, AnEmptyTranslationOrEscInTheEditorWritesNothing) {
    for (std::string_view keys : {"\r\r", "\rtruc\x1B"}) {
        script.Keys(keys);
        script.Idle(50);
        // The window has to close by itself here; if it still waited for keys when the script ran
        // out, the end of the script would arrive as an exception.
        EXPECT_NO_THROW(translation::OpenDictionaryWindow("widget", tui::CellOffset(20, 4), hooks));
        EXPECT_EQ(tui::WindowDepth(), 0) << keys;
        testing_support::ResetToolkit();
    }
    EXPECT_FALSE(dir.Drives().Exists('C', "KORVANE/PERSO.DIC"));
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(forgotten, 0);
}

TEST(VisitedOffsets, KeepsTheLast2000AndNothingOutside) {
    translation::VisitedOffsets visited;
    uint32_t offset = 0;
    EXPECT_FALSE(visited.Get(1, offset));
    // Of 2500 numbers the last 2000 are 501 to 2500, so 500 is gone and 501 still gives 1000 +
    // 501.
    for (int i = 1; i <= 2500; ++i) visited.Put(i, static_cast<uint32_t>(1000 + i));
    EXPECT_FALSE(visited.Get(500, offset));
    ASSERT_TRUE(visited.Get(501, offset));
    EXPECT_EQ(offset, 1501u);
    ASSERT_TRUE(visited.Get(2500, offset));
    EXPECT_EQ(offset, 3500u);
    EXPECT_FALSE(visited.Get(2501, offset));
    EXPECT_FALSE(visited.Get(0, offset));
    visited.Put(3, 7);   // long forgotten: not stored over a kept one
    // 3 and 2003 are 2000 apart, so a store that reused its places modulo 2000 would have both in
    // the same one.
    ASSERT_TRUE(visited.Get(2003, offset));
    EXPECT_EQ(offset, 3003u);
}

}  // namespace
