/*
 * Tests the parts of the file selector that work without a screen: scanning a directory into a
 * sorted list, formatting and printing entries, searching by typed letters, moving the highlight,
 * changing directory and recognising double clicks. The scans run on temporary drives, while the
 * other tests pass in plain values and compare what comes back.
 */
#include "tui/file_selector_logic.h"

#include <gtest/gtest.h>

#include "dos/codepage.h"
#include "dos/dosdate.h"
#include "support/temp_drives.h"
#include "tui/double_click.h"

using namespace dos::literals;
using namespace tui;

namespace {

std::vector<std::string> Names(const std::vector<SelectorEntry>& entries) {
    std::vector<std::string> names;
    for (const SelectorEntry& e : entries) names.push_back(e.name);
    return names;
}

class SelectorScan : public ::testing::Test {
protected:
    // The lower-case name shows that a scan gives names in upper case, and ZIPDIR is a directory
    // that passes the ZIP filter where SUB does not.
    void SetUp() override {
        drives.MakeFile('C', "A/B/zippy.zip", "12345");
        drives.MakeFile('C', "A/B/ZIP2.TXT");
        drives.MakeFile('C', "A/B/README.TXT");
        drives.MakeFile('C', "A/B/DOOM.ZIP");
        drives.MakeDir('C', "A/B/SUB");
        drives.MakeDir('C', "A/B/ZIPDIR");
    }
    testing_support::TempDrives drives{"C", {"DISQUE"}};
};

}  // namespace

TEST_F(SelectorScan, FilterAndDirectoriesSortedByName) {
    struct Case {
        std::string filter;
        bool dirsUnfiltered;
        std::vector<std::string> names;
    };
    // A filter without wildcards is matched from the start of the name: ZIP keeps ZIP2.TXT and
    // ZIPPY.ZIP but not DOOM.ZIP.
    const Case cases[] = {
        {"*.*", true, {"..", "DOOM.ZIP", "README.TXT", "SUB", "ZIP2.TXT", "ZIPDIR", "ZIPPY.ZIP"}},
        {"ZIP", true, {"..", "SUB", "ZIP2.TXT", "ZIPDIR", "ZIPPY.ZIP"}},
        {"ZIP", false, {"..", "ZIP2.TXT", "ZIPDIR", "ZIPPY.ZIP"}},   // ".." whatever the filter
        {"*.ZIP", false, {"..", "DOOM.ZIP", "ZIPPY.ZIP"}},
        {"NOTHING", false, {".."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(ScanDirectory("C:\\A\\B", c.filter, c.dirsUnfiltered).entries), c.names) << c.filter;

    // A root has neither "." nor ".." nor its volume label in the list.
    EXPECT_EQ(Names(ScanDirectory("C:", "*.*", true).entries), std::vector<std::string>{"A"});
    // A missing directory gives no entries, not even the ".." that remains when a filter matches
    // nothing.
    EXPECT_TRUE(ScanDirectory("C:\\NONE", "*.*", true).entries.empty());
}

TEST_F(SelectorScan, ShortMemoryEndsTheListWithAnErrorEntry) {
    ScanResult full = ScanDirectory("C:\\A\\B", "*.*", true);
    EXPECT_FALSE(full.ranShort);
    // The budget covers the reserve and exactly three entries, so the fourth one ends the scan.
    ScanResult cut = ScanDirectory("C:\\A\\B", "*.*", true, kReserveBytes + 3 * kEntryCost);
    EXPECT_TRUE(cut.ranShort);
    // Three entries taken in directory order, sorted, and the error entry last.
    EXPECT_EQ(Names(cut.entries), (std::vector<std::string>{"..", "DOOM.ZIP", "README.TXT", "(ERREUR)"}));
    EXPECT_EQ(cut.entries.back().size, 0u);
    EXPECT_EQ(cut.entries.back().time, 0u);
}

TEST(SelectorLine, ColumnsOfFilesAndDirectories) {
    // The packed date fills the upper 16 bits, the time the lower.
    const uint32_t when = static_cast<uint32_t>(dos::PackDosDate(1995, 3, 7)) << 16 | dos::PackDosTime(9, 5, 0);
    const std::string bar = " [\xB3] ";
    EXPECT_EQ(EntryLine({"DOOM.ZIP", 0x21, 1234567, when}),
              " DOOM     ZIP" + bar + "  1 234 567" + bar + "AR.." + bar + "07.03.1995" + bar + "09:05 ");
    EXPECT_EQ(EntryLine({"..", 0x10, 0, when}),
              " ..          " + bar + "        Rep" + bar + "...." + bar + "07.03.1995" + bar + "09:05 ");
    // 0x26 is archive, system and hidden without read-only, so the second place holds a dot.
    EXPECT_EQ(EntryLine({"README", 0x26, 5, when}).substr(0, 38), " README      " + bar + "          5" + bar + "A.HS");
    for (const char* name : {"DOOM.ZIP", "..", "(ERREUR)", "LONGERNAME.TEXT"}) {
        std::string line = EntryLine({name, 0, 0, 0});
        EXPECT_EQ(line.size(), static_cast<size_t>(kEntryLineWidth) + 8) << name;   // four "[" "]" pairs
    }
}

TEST(SelectorSearch, TypingRemovingAndRestoring) {
    // Removed letters are kept for restoring: DO loses its O and gets it back. Clear keeps them
    // too, which is why RestoreAll can bring back DO.
    SearchInput s;
    EXPECT_TRUE(s.Type('d'));
    EXPECT_TRUE(s.Type('o'));
    EXPECT_EQ(s.Text(), "DO");
    s.RemoveLast();
    EXPECT_EQ(s.Text(), "D");
    s.RestoreOne();
    EXPECT_EQ(s.Text(), "DO");
    s.RestoreOne();   // nothing more to restore
    EXPECT_EQ(s.Text(), "DO");
    s.Clear();
    s.RestoreAll();
    EXPECT_EQ(s.Text(), "DO");

    // Not searched: blanks, control characters, and what stays above 96 after upper case.
    for (uint8_t ch : {uint8_t{' '}, uint8_t{7}, uint8_t{'{'}, uint8_t{127}}) EXPECT_FALSE(s.Type(ch)) << int(ch);
    EXPECT_TRUE(s.Type(0x82));   // é folds to E
    EXPECT_EQ(s.Text(), "DOE");

    for (int i = 0; i < 20; ++i) s.Type('X');
    EXPECT_EQ(s.Text().size(), kSearchMax);
}

TEST(SelectorSearch, FirstNameNotBelowTheInput) {
    // The names are in ascending order, as a scan leaves them. DOP lies between DOOM.ZIP and DOS,
    // so the first name not below it is number 3.
    const std::vector<SelectorEntry> e = {{".."}, {"DATA"}, {"DOOM.ZIP"}, {"DOS"}, {"ZIP.TXT"}};
    EXPECT_EQ(FindNotBelow(e, ""), 0);
    EXPECT_EQ(FindNotBelow(e, "D"), 1);
    EXPECT_EQ(FindNotBelow(e, "DO"), 2);
    EXPECT_EQ(FindNotBelow(e, "DOP"), 3);
    EXPECT_EQ(FindNotBelow(e, "ZZ"), 4);   // past every name: the last
    // An empty list also gives 0, so the index alone does not prove that there is an entry.
    EXPECT_EQ(FindNotBelow({}, "A"), 0);
}

// Moves stop at the ends of the list. PgDn from 17 would reach 22 and is held at 19, with the top
// at 20 - 5 = 15. A top already past that, such as 18 after a search, is not pulled back.
TEST(SelectorView, Moves) {
    struct Case {
        SelectorMove move;
        SelectorView before;
        int current, top;
    };
    // count, rows, current, top
    const Case cases[] = {
        {SelectorMove::Down, {20, 5, 2, 0}, 3, 0},
        {SelectorMove::Down, {20, 5, 4, 0}, 5, 1},      // scrolls at the bottom edge
        {SelectorMove::Down, {20, 5, 19, 15}, 19, 15},  // the last stays
        {SelectorMove::Up, {20, 5, 5, 5}, 4, 4},        // scrolls at the top edge
        {SelectorMove::Up, {20, 5, 0, 0}, 0, 0},
        {SelectorMove::PgDn, {20, 5, 1, 0}, 6, 5},
        {SelectorMove::PgDn, {20, 5, 17, 14}, 19, 15},
        {SelectorMove::PgUp, {20, 5, 12, 10}, 7, 5},
        {SelectorMove::PgUp, {20, 5, 3, 2}, 0, 0},
        {SelectorMove::Home, {20, 5, 12, 10}, 0, 0},
        {SelectorMove::End, {20, 5, 2, 0}, 19, 15},
        {SelectorMove::End, {3, 3, 0, 0}, 2, 0},
        {SelectorMove::Down, {20, 5, 18, 18}, 19, 18},  // after a search put 18 on the first row
        {SelectorMove::PgDn, {20, 5, 18, 18}, 19, 18},
    };
    for (const Case& c : cases) {
        SelectorView v = c.before;
        ApplySelectorMove(c.move, v);
        EXPECT_EQ(v.current, c.current) << static_cast<int>(c.move) << " from " << c.before.current;
        EXPECT_EQ(v.top, c.top) << static_cast<int>(c.move) << " from " << c.before.current;
    }
}

TEST(SelectorPaths, DirectoryChanges) {
    EXPECT_EQ(EnterDirectory("C:\\A\\B", ".."), "C:\\A");
    EXPECT_EQ(EnterDirectory("C:\\A", ".."), "C:");
    EXPECT_EQ(EnterDirectory("C:", "GAMES"), "C:\\GAMES");
    // 75 characters, a backslash and 8 more make 84, which is cut to 79.
    EXPECT_EQ(EnterDirectory(std::string(75, 'X'), "LONGNAME").size(), 79u);
}

TEST(SelectorPrint, HeaderEntriesAndRules) {
    const std::string rule(56, '\xC4');
    // A zero stamp prints as 00.00.1980, because DOS dates count their years from 1980 and day and
    // month are printed unchecked.
    std::string out = SelectorPrintout("C:\\A", "*.ZIP", true, {{"..", 0x10, 0, 0}});
    EXPECT_EQ(out, std::string("\r\nRépertoire : C:\\A\r\nFiltre     : *.ZIP  (non actif pour répertoires)\r\n"_cp) + rule +
                       "\r\n ..           \xB3         Rep \xB3 .... \xB3 00.00.1980 \xB3 00:00 \r\n" + rule + "\r\n");
    EXPECT_NE(SelectorPrintout("C:", "*.*", false, {}).find("*.*  (actif pour r"), std::string::npos);
}

// Times are in hundredths of a second, measured from the latest click: 1049 is 29 after 1020 and
// passes, though 49 after the first, while 1079 is 30 after 1049 and fails.
TEST(DoubleClick, SumOfColumnAndRowWithinThreeTenths) {
    ClickTracker t;
    EXPECT_FALSE(t.Click(20, 6, 1000));
    EXPECT_TRUE(t.Click(20, 6, 1020));    // same line, 0.2 s later
    EXPECT_TRUE(t.Click(20, 6, 1049));
    EXPECT_FALSE(t.Click(20, 6, 1079));   // 0.3 s is too late

    ClickTracker u;
    EXPECT_FALSE(u.Click(10, 7, 500));
    EXPECT_TRUE(u.Click(11, 6, 510));     // another cell, same sum

    ClickTracker v;
    v.Click(10, 7, 500);
    // The next click comes only 0.1 s later on the same cell, so it is Forget that makes it count
    // as a first one.
    v.Forget();
    EXPECT_FALSE(v.Click(10, 7, 510));
}
