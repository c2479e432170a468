// Reading files lists into the sorted list of a directory, and the list's
// order, look-ups and removals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creation/files_list.h"
#include "creation/layout_reader.h"
#include "support/temp_drives.h"

namespace {

using creation::FileList;
using creation::FileNode;

// One parsed record as the tests compare it. The defaulted equality takes in the name and the
// description lines in order, so a whole result can be checked against a literal list.
struct Entry {
    std::string name;
    std::vector<std::string> lines;
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints entries with it when a comparison
// fails; quoting each line makes empty lines and leading blanks visible.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.name << " {";
    for (auto& l : e.lines) *os << "\"" << l << "\" ";
    *os << "}";
}

// Parses the lines (after the first file line was reached) and reads the
// entries back with their description lines from the work file.
std::vector<Entry> Parse(const std::vector<std::string>& lines, uint8_t margin) {
    // Must exist before Create, which needs a C: drive to open the work file on.
    testing_support::TempDrives drives("C");
    creation::WorkLines work;
    EXPECT_EQ(work.Create("C:\\KORVAN2.$$$"), dos::kOk);
    FileList list;
    creation::ListParser parser(list, work, margin);
    for (const auto& l : lines) parser.Feed(l);
    parser.Finish();
    // The work file is closed before its bytes are read back through the host path.
    work.Close();
    std::string bytes = layout::Slurp(drives.Host('C', "KORVAN2.$$$"));
    std::vector<Entry> out;
    for (const auto& r : list.Records()) {
        Entry e{r.name.Str(), {}};
        // A record keeps only the offset of its first description line and a line count. The lines
        // follow one another in the work file, each a length byte and its text: "first one" takes
        // 10 bytes, so the next line starts at offset + 10.
        size_t at = static_cast<size_t>(r.descriptionOffset);
        for (int i = 0; i < r.lineCount; ++i) {
            // Without the cast, a length above 127 would turn negative where char is signed, then
            // huge as a size_t. The 254-character line below depends on it.
            size_t n = static_cast<uint8_t>(bytes.at(at));
            e.lines.push_back(bytes.substr(at + 1, n));
            at += n + 1;
        }
        out.push_back(e);
    }
    return out;
}

// The margin is a column counted from 1: with 11, the first 10 characters of a line are not
// description text.
struct ParseCase {
    const char* what;
    std::vector<std::string> lines;
    uint8_t margin;
    std::vector<Entry> expected;
};

TEST(FilesList, ParsingCases) {
    const std::string longDiz(300, 'x');
    // In the TAB case each TAB becomes 8 blanks, so two make 16 and margin 9 removes 8 of them. In
    // the 255 case the cut comes before the margin: one blank and 254 x remain, and margin 2 drops
    // the blank.
    const std::vector<ParseCase> cases = {
        {"sorted, continuation from the margin",
         {"ZED.ZIP   last one", "ABC.ZIP   first one", "          and more   "},
         11,
         {{"ABC.ZIP", {"first one", "and more"}}, {"ZED.ZIP", {"last one"}}}},
        {"a name listed twice keeps its first entry",
         {"A.ZIP  one", "A.ZIP  two", "  two again"},
         8,
         {{"A.ZIP", {"one"}}}},
        {"names fold to upper case as DOS names do, the first of two cases kept",
         {"game.zip  fun", "GAME.ZIP  FUN"},
         11,
         {{"GAME.ZIP", {"fun"}}}},
        {"a line of spaces adds an empty line, an empty line adds nothing",
         {"A.ZIP   text", "        ", "", "        more"},
         9,
         {{"A.ZIP", {"text", "", "more"}}}},
        {"margin 9 with TABs: the generated list of a full analysis",
         {"A.ZIP", "\tFirst line", "\t", "\t\tindented"},
         9,
         {{"A.ZIP", {"First line", "", "        indented"}}}},
        {"a name as long as the margin gives no text from its own line",
         {"LONGNAME.ZIP description", "  next"},
         12,
         {{"LONGNAME.ZIP", {""}}}},
        {"a name of more than 12 characters is cut to 12",
         {"ABCDEFGHIJKLMN.ZIP", "ABCDEFGHIJKL_OTHER"},
         80,
         {{"ABCDEFGHIJKL", {}}}},
        {"the first line is a file line whatever it holds",
         {"   not a continuation", "B.ZIP"},
         4,
         {{"", {"not a continuation"}}, {"B.ZIP", {}}}},
        {"margin 0 takes continuations whole and no text from file lines",
         {"A.ZIP text", " cont"},
         0,
         {{"A.ZIP", {" cont"}}}},
        {"lines are cut to 255 characters", {"A.ZIP", " " + longDiz}, 2, {{"A.ZIP", {std::string(255 - 1, 'x')}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.lines, c.margin), c.expected) << c.what;
}

TEST(FilesList, AtMost255LinesPerFile) {
    std::vector<std::string> lines = {"A.ZIP"};
    for (int i = 0; i < 400; ++i) lines.push_back("  line " + std::to_string(i));
    lines.push_back("B.ZIP");
    lines.push_back("  b");
    auto entries = Parse(lines, 3);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].lines.size(), 255u);
    EXPECT_EQ(entries[0].lines.back(), "line 254");
    EXPECT_EQ(entries[1].lines, std::vector<std::string>{"b"});
}

TEST(FileList, OrderIsBytewiseWithPrefixesFirst) {
    FileList list;
    // Bytes compare as unsigned, so 0x82 sorts after "a". InsertSorted ignores the second "A.ZIP"
    // but keeps "a.zip" apart, as it does not fold case.
    for (std::string name : {"B.ZIP", "A.ZIP", "a.zip", "\x82T\x82.ZIP", "AB", "A", "A.ZIP"}) {
        FileNode n;
        n.name = name;
        list.InsertSorted(n);
    }
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "A.ZIP", "AB", "B.ZIP", "a.zip", "\x82T\x82.ZIP"}));
}

TEST(FileList, FindNotBeforeRemoveAndAbsent) {
    FileList list;
    EXPECT_EQ(list.FindNotBefore("X"), nullptr);
    for (std::string name : {"B", "D", "F"}) {
        FileNode n;
        n.name = name;
        n.present = name == "D";
        list.InsertSorted(n);
    }
    // A key between two names finds the next one; a key past the end falls back to the last, so
    // "Z" gives "F". Only an empty list gives null.
    struct { const char* key; const char* found; } finds[] = {{"A", "B"}, {"B", "B"}, {"C", "D"}, {"F", "F"}, {"Z", "F"}};
    for (auto& f : finds) EXPECT_EQ(list.FindNotBefore(f.key)->name, f.found) << f.key;
    // Removal needs the exact name, although FindNotBefore("C") finds D.
    EXPECT_FALSE(list.RemoveByName("C"));
    EXPECT_TRUE(list.RemoveByName("F"));
    // Only D is marked present and F is already gone, so B alone is removed.
    EXPECT_EQ(list.RemoveAbsent(), 1u);
    EXPECT_EQ(list.Names(), std::vector<std::string>{"D"});
    EXPECT_TRUE(list.RemoveByName("D"));
    EXPECT_TRUE(list.Empty());
}

}  // namespace
