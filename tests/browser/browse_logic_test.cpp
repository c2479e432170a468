/*
 * Checks the file browser's logic apart from its screen: cursor moves and flag searches over a
 * list, the texts shown for a file, and the life of a directory index file. The move, search and
 * text tests need no file, while the index tests put bytes on a temporary drive, open them through
 * the DOS layer, load the records into a browser state, and compare that state or the file's bytes
 * afterwards. An index is opened before it is loaded, and changes made in memory reach the file
 * only through the write-back. Files count from 0 in memory but from 1 in the index header, and
 * the list fills screen rows 2 to 22, so a full page holds 21 files.
 */
#include "browser/browse_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/catalogue_fixture.h"
#include "dos/codepage.h"
#include "dos/dosdate.h"
#include "support/temp_drives.h"

using namespace dos::literals;
using browser::Flag;
using tui::Move;
using tui::MoveEffect;
using browser::Seek;
using catalogue_fixture::IndexedFile;
using Kind = tui::MoveEffect::Kind;

namespace {

// One move and its outcome. The page's top file follows from the position as current - (row - 2):
// file 50 on row 10 means that file 42 is on row 2. wantTop counts from 0 and is compared only
// when wantKind is Page, so the 0 in the scroll rows of the table is no expectation.
struct MoveCase {
    const char* what;
    int count, current, row;
    Move move;
    int wantCurrent, wantRow;
    Kind wantKind;
    int wantTop;
};

// The cases sit at the limits of the 21-line page. A page down from the bottom row moves 20 files,
// not 21, so the old bottom file 50 becomes the new top and the cursor lands on 70. Near the tail
// the top stops at 100 - 21 = 79, and a list of 7 files ends on row 2 + 6 = 8.
TEST(BrowserMoves, Table) {
    const MoveCase cases[] = {
        {"one file: up", 1, 0, 2, Move::Up, 0, 2, Kind::None, 0},
        {"one file: down", 1, 0, 2, Move::Down, 0, 2, Kind::None, 0},
        {"one file: page up", 1, 0, 2, Move::PgUp, 0, 2, Kind::None, 0},
        {"one file: page down", 1, 0, 2, Move::PgDn, 0, 2, Kind::Page, 0},
        {"one file: home", 1, 0, 2, Move::Home, 0, 2, Kind::None, 0},
        {"one file: end", 1, 0, 2, Move::End, 0, 2, Kind::Page, 0},
        {"up inside the page", 100, 10, 8, Move::Up, 9, 7, Kind::Cursor, 0},
        {"up from the top row scrolls", 100, 10, 2, Move::Up, 9, 2, Kind::ScrollDown, 0},
        {"down from the bottom row scrolls", 100, 30, 22, Move::Down, 31, 22, Kind::ScrollUp, 0},
        {"down on the last file", 100, 99, 12, Move::Down, 99, 12, Kind::None, 0},
        {"page up below the top: the top file", 100, 50, 10, Move::PgUp, 42, 2, Kind::Page, 42},
        {"page up on the top row: 20 before", 100, 50, 2, Move::PgUp, 30, 2, Kind::Page, 30},
        {"page up near the head", 100, 5, 2, Move::PgUp, 0, 2, Kind::Page, 0},
        {"page down inside: the page's last line", 100, 50, 10, Move::PgDn, 62, 22, Kind::Page, 42},
        {"page down on the bottom row: next page", 100, 50, 22, Move::PgDn, 70, 22, Kind::Page, 50},
        {"page down near the tail: the last 21", 100, 85, 22, Move::PgDn, 99, 22, Kind::Page, 79},
        {"page down on a short list", 7, 2, 4, Move::PgDn, 6, 8, Kind::Page, 0},
        {"home", 100, 50, 9, Move::Home, 0, 2, Kind::Page, 0},
        {"end", 100, 3, 5, Move::End, 99, 22, Kind::Page, 79},
        {"end on a short list", 7, 0, 2, Move::End, 6, 8, Kind::Page, 0},
    };
    for (const MoveCase& c : cases) {
        // MoveCursor updates both values in place, so each case works on copies.
        int current = c.current, row = c.row;
        const MoveEffect effect = browser::MoveCursor(c.move, c.count, current, row);
        EXPECT_EQ(current, c.wantCurrent) << c.what;
        EXPECT_EQ(row, c.wantRow) << c.what;
        EXPECT_EQ(effect.kind, c.wantKind) << c.what;
        if (c.wantKind == Kind::Page) {
            EXPECT_EQ(effect.top - 1, c.wantTop) << c.what;   // the toolkit counts entries from 1
        }
    }
}

// The row is an output as well: with file 85 the page starts at 79, which puts the file on row 2 +
// (85 - 79) = 8. Unlike MoveEffect's, this top counts from 0. Starting row at 0, which is no list
// row, shows that the 2 comes from the call.
TEST(BrowserMoves, RecentrePutsTheFileOnTopOrShowsTheLastPage) {
    int row = 0;
    EXPECT_EQ(browser::RecentreOn(100, 40, row).top, 40);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(browser::RecentreOn(100, 85, row).top, 79);   // 15 files follow: the last 21
    EXPECT_EQ(row, 8);
    EXPECT_EQ(browser::RecentreOn(100, 79, row).top, 79);   // exactly 21 from it
    EXPECT_EQ(browser::RecentreOn(5, 3, row).top, 0);
    EXPECT_EQ(row, 5);
}

// First and Last ignore the starting index: First from 5 still finds 2. Next and Previous leave
// the starting file out, so Next from 7 finds nothing although file 7 is marked, except at the
// ends of the list, where there is no further file to step to.
TEST(BrowserMoves, SearchesByFlag) {
    std::vector<catalogue::FileRecord> files(10);
    files[2].mark = 1;
    files[7].mark = 1;
    files[4].operation = 2;
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::First, 5), 2);
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::Last, 0), 7);
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::Next, 2), 7);
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::Previous, 7), 2);
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::Next, 7), std::nullopt);
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::Previous, 2), std::nullopt);
    EXPECT_EQ(browser::FindFlagged(files, Flag::Operation, Seek::Next, 0), 4);
    EXPECT_EQ(browser::FindFlagged(files, Flag::Operation, Seek::Next, 4), std::nullopt);
    files[0].mark = 1;
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::Previous, 0), 0);   // the head: itself examined
    files[9].mark = 1;
    EXPECT_EQ(browser::FindFlagged(files, Flag::Marked, Seek::Next, 9), 9);       // the tail too
}

// Month names are in code page 437, where \x82 is é and \x96 is û. Months 0 and 13 fit the four
// bits of a packed DOS date, so a damaged record can hold them; they give an empty text.
TEST(BrowserDetails, Texts) {
    EXPECT_EQ(browser::FormatDate(dos::PackDosDate(1994, 10, 28)), "28 Octobre 1994");
    EXPECT_EQ(browser::FormatDate(dos::PackDosDate(2001, 2, 3)), "03 F\x82vrier 2001");
    EXPECT_EQ(browser::FormatDate(dos::PackDosDate(1995, 8, 1)), "01 Ao\x96t 1995");
    EXPECT_EQ(browser::FormatDate(dos::PackDosDate(1995, 13, 1)), "");
    EXPECT_EQ(browser::FormatDate(dos::PackDosDate(1995, 0, 1)), "");
    EXPECT_EQ(browser::FormatTime(dos::PackDosTime(21, 23, 10)), "21h 23m");
    EXPECT_EQ(browser::FormatTime(dos::PackDosTime(7, 5, 0)), "07h 05m");
    EXPECT_EQ(browser::FormatAttributes(0x01), ".R..");
    EXPECT_EQ(browser::FormatAttributes(0x27), "ARHS");
    EXPECT_EQ(browser::FormatSize(83715), "83715");
    EXPECT_EQ(browser::FormatSize(9'999'999), "9999999");
    // From eight digits on, the size is cut to whole kilobytes: 10,000,000 / 1024 = 9765.6, shown
    // as 9765K.
    EXPECT_EQ(browser::FormatSize(10'000'000), "9765K");
    // Taken as unsigned 32 bits, -1 is 4,294,967,295; in kilobytes that is 4194303K, eight
    // characters, so megabytes are used.
    EXPECT_EQ(browser::FormatSize(-1), "4095M");   // a damaged size still fits its 7 columns
}

// The line has a fixed 15 columns: two for the operation mark, then the name padded to 12 and a
// blank. With marks switched off, the mark's column turns blank instead of disappearing, so the
// names stay aligned.
TEST(BrowserDetails, ListLine) {
    catalogue::FileRecord f;
    f.name = "PKZ204G.EXE";
    f.operation = 1;
    EXPECT_EQ(browser::FileLineText(f, true), "\xFB PKZ204G.EXE  ");
    EXPECT_EQ(browser::FileLineText(f, false), "  PKZ204G.EXE  ");
}

TEST(BrowserDetails, SearchTextIsMarkedInTheFoldedLine) {
    // Bytes 1 and 2 open and close a match. Case and accents are folded for the comparison only;
    // the text keeps its own letters. The expected literal is split because d and E are
    // hexadecimal digits and would otherwise be taken into the escape before them.
    EXPECT_EQ(browser::MarkSearchText("Un éditeur, deux EDITEURS"_cp, "EDITEUR"),
              "Un \x01\x82" "diteur\x02, deux \x01" "EDITEUR\x02S");
    EXPECT_EQ(browser::MarkSearchText("rien", ""), "rien");
    // Matches do not overlap: the search goes on after the end of a find, giving two pairs here,
    // not three.
    EXPECT_EQ(browser::MarkSearchText("aaaa", "AA"), "\x01" "aa\x02\x01" "aa\x02");
}

// A directory index file on drive C, opened through the DOS layer.
class IndexFile : public ::testing::Test {
protected:
    void Write(const std::string& bytes) { drives.MakeFile('C', "ID_1.IDX", bytes); }
    // Reads the host file directly and in binary, so the bytes compared are those on disk, without
    // passing through the DOS layer.
    std::string Bytes() const {
        std::ifstream in(drives.Host('C', "ID_1.IDX"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    browser::OpenResult Open() { return browser::OpenIndexFile(state, "C:\\ID_1.IDX"); }

    // File i has a size of 100 × i, but stands at index i - 1: files[3] is FILE4.ZIP with 400
    // bytes. The byte totals expected in the tests rest on this.
    static std::vector<IndexedFile> Files(int n) {
        std::vector<IndexedFile> files;
        for (int i = 1; i <= n; ++i)
            files.push_back({"FILE" + std::to_string(i) + ".ZIP", static_cast<uint32_t>(i * 100), 0, 0, 0x20,
                             {"Line one of " + std::to_string(i), "line two"}});
        return files;
    }

    testing_support::TempDrives drives;
    browser::BrowserState state;
};

TEST_F(IndexFile, OpenFailures) {
    EXPECT_EQ(Open(), browser::OpenResult::CannotOpen);
    // Ten bytes, one short of the eleven that identify an index.
    Write("KORVANE01\x1A");
    EXPECT_EQ(Open(), browser::OpenResult::NotRecognised);
    std::string bytes = catalogue_fixture::DirectoryIndex(Files(1));
    bytes[10] = 0;   // all 11 bytes count
    Write(bytes);
    EXPECT_EQ(Open(), browser::OpenResult::NotRecognised);
}

TEST_F(IndexFile, LoadsNamesMarksAndCounts) {
    auto files = Files(30);
    files[9].name = "ABCDEFGH.ZIP";   // record 9: shifted by 14 - j
    files[3].mark = 1;
    files[5].mark = 1;
    Write(catalogue_fixture::DirectoryIndex(files));
    ASSERT_EQ(Open(), browser::OpenResult::Ok);
    std::vector<int> seen;
    // The callback receives the running count, once per record, ending on the total.
    browser::LoadFiles(state, true, [&](int n) { seen.push_back(n); });
    ASSERT_EQ(state.Count(), 30);
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen.back(), 30);
    EXPECT_EQ(state.files[9].name.View(), "ABCDEFGH.ZIP");
    EXPECT_EQ(state.markedCount, 2);
    EXPECT_EQ(state.markedBytes, 400u + 600u);

    // The same state is loaded again, so the totals of the first load must not survive. Without
    // keepMarks, the marks in the file are ignored.
    ASSERT_EQ(Open(), browser::OpenResult::Ok);
    browser::LoadFiles(state, false);
    EXPECT_EQ(state.markedCount, 0);
    EXPECT_EQ(state.files[3].mark, 0);
}

TEST_F(IndexFile, RecordsPastTheEndAreLeftOut) {
    std::string bytes = catalogue_fixture::DirectoryIndex(Files(3));
    bytes[11] = 40;   // 40 records announced, 3 there (the description area reads as a few more)
    // A 16-byte header and three 30-byte records make 106 bytes. Cutting there removes the
    // description area, so records 3 to 39 cannot be read: 40 - 3 = 37 skipped.
    Write(bytes.substr(0, 16 + 30 * 3));
    ASSERT_EQ(Open(), browser::OpenResult::Ok);
    browser::LoadFiles(state, true);
    EXPECT_EQ(state.Count(), 3);
    EXPECT_EQ(state.skippedRecords.size(), 37u);
}

// The header's row counts from 1 within the list, so the screen row is one more: 5 becomes 6.
// Entry and row are each brought into range, then the row is lowered if the page would start
// before the first file: entry 2 on row 10 would need a top of -7, so it goes to row 3.
TEST_F(IndexFile, RestoringTheSavedPosition) {
    struct Case {
        uint16_t entry;
        uint8_t row;
        int count;
        int wantCurrent, wantRow;
    };
    const Case cases[] = {
        {57, 5, 100, 56, 6},   // file 57 on row 6, files 53 to 73 on the page
        {1, 1, 100, 0, 2},
        {0, 0, 100, 0, 2},     // a damaged header
        {500, 3, 100, 99, 4},  // past the tail: the tail
        {2, 9, 100, 1, 3},     // a row above the first file
        {50, 200, 100, 49, 22},
    };
    for (const Case& c : cases) {
        // RestoreCursor needs only the number of files and the header, so blank records are enough
        // and no index is written.
        state.files.assign(static_cast<size_t>(c.count), {});
        state.header.currentEntry = c.entry;
        state.header.row = c.row;
        browser::RestoreCursor(state);
        EXPECT_EQ(state.current, c.wantCurrent) << c.entry << "/" << int(c.row);
        EXPECT_EQ(state.row, c.wantRow) << c.entry << "/" << int(c.row);
    }
    state.files.assign(100, {});
    state.header.currentEntry = 57;
    state.header.row = 5;
    browser::RestoreCursor(state);
    EXPECT_EQ(state.Top(), 52);
}

TEST_F(IndexFile, DescriptionsAsStoredAndDamaged) {
    auto files = Files(3);
    files[0].lines.clear();
    for (int i = 1; i <= 255; ++i) files[0].lines.push_back("ligne " + std::to_string(i));
    // 203 characters, of which 128 are kept: the END is cut off.
    files[1].lines = {std::string(200, 'x') + "END"};
    Write(catalogue_fixture::DirectoryIndex(files));
    ASSERT_EQ(Open(), browser::OpenResult::Ok);
    browser::LoadFiles(state, true);
    browser::DescriptionCache cache;
    browser::ReadDescription(state.index, state.files[0], cache);
    EXPECT_EQ(cache.count, 255);   // every line, not only the pane's 14
    EXPECT_EQ(cache.lines[13], "ligne 14");
    EXPECT_EQ(cache.lines[254], "ligne 255");
    browser::ReadDescription(state.index, state.files[1], cache);
    EXPECT_EQ(cache.count, 1);
    EXPECT_EQ(cache.lines[0], std::string(128, 'x'));

    // A copy is damaged, leaving the loaded record intact for the next check. The same cache
    // serves every read, so lines from an earlier description must not be counted; an unreadable
    // one gives no lines but still a valid cache.
    catalogue::FileRecord damaged = state.files[2];
    damaged.descriptionOffset = 1 << 30;
    browser::ReadDescription(state.index, damaged, cache);
    EXPECT_EQ(cache.count, 0);
    EXPECT_TRUE(cache.valid);
    damaged = state.files[2];
    damaged.lineCount = 255;   // more lines than the file holds: what can be read
    browser::ReadDescription(state.index, damaged, cache);
    EXPECT_EQ(cache.count, 2);
    EXPECT_EQ(cache.lines[0], "Line one of 3");
}

// The write-back changes the header's position and bytes 0 and 1 of the
// records, each at its own record even after a record that could not be read.
TEST_F(IndexFile, WriteBackChangesOnlyItsOwnBytes) {
    auto files = Files(5);
    files[1].mark = 1;
    files[2].operation = 1;
    const std::string before = catalogue_fixture::DirectoryIndex(files, 1, 1);
    Write(before);
    ASSERT_EQ(Open(), browser::OpenResult::Ok);
    browser::LoadFiles(state, true);
    ASSERT_EQ(state.Count(), 5);
    // As if record 1 had failed to read: files 1.. stand one record further on.
    state.files.erase(state.files.begin() + 1);
    // The write-back finds a file's record by stepping over the skipped ones: files[3] belongs to
    // record 4. Without this entry, every change after record 0 would land one record too early.
    state.skippedRecords = {1};
    state.files[3].mark = 1;        // record 4
    state.files[2].operation = 2;   // record 3
    state.files[1].operation = 1;   // record 2, as it was
    state.current = 3;
    state.row = 5;
    ASSERT_EQ(browser::WriteBack(state, true), dos::kOk);

    std::string expected = before;
    // The position counts loaded files, not records: current 3 is stored as 4, although that file
    // is record 4, the fifth in the index. Screen row 5 is stored as 4.
    expected[13] = 4;   // current entry 4, row 4
    expected[15] = 4;
    // Byte 0 of a record holds the operation, byte 1 the mark. Loaded files without a mark get a
    // 0.
    expected[16 + 30 * 3] = 2;
    expected[16 + 30 * 4 + 1] = 1;
    expected[16 + 30 * 0 + 1] = 0;
    expected[16 + 30 * 2 + 1] = 0;
    expected[16 + 30 * 3 + 1] = 0;
    EXPECT_EQ(Bytes(), expected);   // record 1 keeps its mark: it was not read

    // keepMarks off: only position and flags; flags are never cleared.
    Write(before);
    ASSERT_EQ(Open(), browser::OpenResult::Ok);
    browser::LoadFiles(state, false);
    // Puts the cursor back on the header's own entry 1, row 1; a position left from the first half
    // would change bytes 13 and 15 and spoil the comparison.
    browser::RestoreCursor(state);
    state.files[0].mark = 1;
    // Cleared in memory only: record 2 keeps its 1 in the file.
    state.files[2].operation = 0;
    ASSERT_EQ(browser::WriteBack(state, false), dos::kOk);
    EXPECT_EQ(Bytes(), before);
}

TEST(ReadOnlyIndexFile, IsBrowsedAndNotWritten) {
    testing_support::TempDrives drives("CD", {}, "D");
    const std::string before = catalogue_fixture::DirectoryIndex({{"A.ZIP"}, {"B.ZIP"}}, 2, 2);
    drives.MakeFile('D', "ID_1.IDX", before);
    browser::BrowserState state;
    ASSERT_EQ(browser::OpenIndexFile(state, "D:\\ID_1.IDX"), browser::OpenResult::Ok);
    EXPECT_TRUE(state.readOnly);
    browser::LoadFiles(state, true);
    EXPECT_EQ(state.Count(), 2);
    state.files[0].mark = 1;
    // Writing back to a read-only index reports success and drops the new mark, so leaving such a
    // catalogue raises no error.
    EXPECT_EQ(browser::WriteBack(state, true), dos::kOk);
    std::ifstream in(drives.Host('D', "ID_1.IDX"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace
