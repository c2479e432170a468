#include "tui/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "dos/codepage.h"
#include "dos/script.h"

using namespace dos::literals;

namespace {

TEST(Text, Padding) {
    struct Case { std::string_view s; int width; std::string left, right; } cases[] = {
        {"ab", 4, "  ab", "ab  "},
        {"abcdef", 3, "abcdef", "abcdef"},   // never shortened
        {"", 0, "", ""},
        {"x", -2, "x", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tui::PadLeft(c.s, c.width), c.left) << c.s << " " << c.width;
        EXPECT_EQ(tui::PadRight(c.s, c.width), c.right) << c.s << " " << c.width;
    }
    EXPECT_EQ(tui::PadRight("a", 1000).size(), 255u);
    EXPECT_EQ(tui::Spaces(), std::string(255, ' '));
    EXPECT_EQ(tui::Replicate('-', 3), "---");
    EXPECT_EQ(tui::Replicate('-', 0), "");
}

TEST(Text, Numbers) {
    EXPECT_EQ(tui::IntToStr(-42), "-42");
    EXPECT_EQ(tui::IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(tui::IntToStrWidth(5, 4), "   5");
    EXPECT_EQ(tui::IntToStrWidth(12345, 2), "12345");
    struct Case { int32_t n; int width; std::string_view out; } zero[] = {
        {7, 2, "07"}, {123, 2, "123"}, {-5, 3, "0-5"}, {0, 1, "0"},
    };
    for (const auto& c : zero) EXPECT_EQ(tui::ZeroPad(c.n, c.width), c.out) << c.n;
}

TEST(Text, StrToByte) {
    struct Case { std::string_view s; uint8_t out; } cases[] = {
        {"300", 44}, {"12", 12}, {"1a", 0}, {"", 0}, {"-1", 255}, {" 5", 0}, {"5 ", 0}, {"99999", 0}, {"+7", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(tui::StrToByte(c.s), c.out) << '"' << c.s << '"';
}

TEST(Text, GroupThousands) {
    struct Case { int32_t n; std::string_view out; } cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1 000"}, {83715, "83 715"}, {1234567, "1 234 567"},
        {2147483647, "2 147 483 647"}, {-100, "-100"}, {-1000, "-1 000"},
    };
    for (const auto& c : cases) EXPECT_EQ(tui::GroupThousands(c.n), c.out) << c.n;
}

TEST(Text, UpperFold) {
    EXPECT_EQ(tui::UpperFold("élève"_cp), "ELEVE");
    EXPECT_EQ(tui::UpperFold("àâçîïôûê"_cp), "AACIIOUE");
    // Only the listed accents fold; capitals and other letters stay.
    for (std::string_view kept : {"É"_cp, "ù"_cp, "ü"_cp, "ë"_cp, "ä"_cp, "ö"_cp, "æ"_cp})
        EXPECT_EQ(tui::UpperFold(kept), kept);
    EXPECT_EQ(tui::UpperFold("a-z 09"), "A-Z 09");
}

TEST(Text, ExpandMask) {
    struct Case { std::string_view name, out; } cases[] = {
        {"DOOM", "DOOM????.???"},
        {"doom.zip", "DOOM????.ZIP"},
        {"*.*", "????????.???"},
        {"A*B.Z", "A???????.Z??"},
        {"READ.", "READ????.   "},
        {"LONGERNAME.TEXT", "LONGERNA.T??"},   // cut to 12 characters before the split
        {"AB.C*D", "AB??????.C??"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGH.???"},
    };
    for (const auto& c : cases) EXPECT_EQ(tui::ExpandMask(c.name), c.out) << c.name;
}

TEST(Text, MatchMask) {
    struct Case { std::string_view name, mask; bool match; } cases[] = {
        {"DOOM.ZIP", "DOOM", true},
        {"DOOM2.ZIP", "DOOM", true},
        {"DOOMEDIT.TXT", "DOOM", true},
        {"DOM.ZIP", "DOOM", false},
        {"GAME.ZIP", "*.Z", true},
        {"GAME.ZOO", "*.Z", true},
        {"GAME.ARJ", "*.Z", false},
        {"ANY.THING", "*.*", true},
        {"README", "*.*", true},
        {"README", "README.", false},
        {"README.TXT", "README.", false},
        {"READ", "READ.T", false},
        {"READ.TXT", "R?AD.T", true},
        {"read.txt", "READ.TXT", true},
        {"FILE1.ZIP", "FILE?.ZIP", true},
    };
    for (const auto& c : cases) EXPECT_EQ(tui::MatchMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(Text, ExpandTabs) {
    std::string s = "a\tb\tc";
    EXPECT_EQ(tui::ExpandTabs(s).size(), s.size() + 14);
    EXPECT_EQ(tui::ExpandTabs("\tx"), "        x");
    EXPECT_EQ(tui::ExpandTabs(std::string(40, '\t')).size(), 255u);
}

TEST(Text, FindText) {
    struct Case { std::string_view pattern, text; int pos; } cases[] = {
        {"a", "banana", 2},
        {"ana", "banana", 2},
        {"nab", "banana", 0},
        {"nanas", "banana", 0},   // would run past the end
        {"b", "", 0},
        {"banana", "banana", 1},
        {"aa", "abaa", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(tui::FindText(c.pattern, c.text), c.pos) << c.pattern << " in " << c.text;
}

TEST(Text, BeepsAndToday) {
    auto& machine = dos::UseScript();
    tui::Beep();
    tui::BeepTone(1500);
    ASSERT_EQ(machine.beeps.size(), 2u);
    EXPECT_EQ(machine.beeps[0].frequency, 1000);
    EXPECT_EQ(machine.beeps[0].ms, 10);
    EXPECT_EQ(machine.beeps[1].frequency, 1500);
    EXPECT_EQ(machine.beeps[1].ms, 100);

    // The twin's clock starts on 1 June 2026 at 10:00 UTC.
    const char* tz = std::getenv("TZ");
    std::string savedTz = tz ? tz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(tui::TodayString(), "01/06/26");
    if (tz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace
