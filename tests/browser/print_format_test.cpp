/*
 * Checks the exact byte stream for the printer: first the parser that turns a list of decimal
 * numbers into control bytes, then PrintOutput, which lays out a file name and its description
 * lines. Most layout tests go through Print, which formats a single file and returns the bytes.
 * The expected strings are put together from the four control sequences below, so a wrong blank,
 * line end or sequence shows up.
 */
#include "browser/print_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace browser {
namespace {

// The literals are split because a hex escape takes in every hex digit that follows it: in one
// piece, E and F would become part of the number.
const std::string kEnd = "\x12", kStart = "\x0f", kBoldOn = "\x1b" "E", kBoldOff = "\x1b" "F";

std::string Print(const settings::Settings& s, const std::vector<std::string>& lines, LineTranslator t = {}) {
    PrintOutput out(s, std::move(t));
    out.AddFile("DOOM.ZIP", lines);
    return out.Bytes();
}

TEST(PrinterCodes, NumbersBecomeBytesOtherItemsAreSkipped) {
    EXPECT_EQ(PrinterCodes("27 69"), "\x1b" "E");
    EXPECT_EQ(PrinterCodes("27 x 70"), "\x1b" "F");
    EXPECT_EQ(PrinterCodes("  15  "), "\x0f");
    // 283 is 256 + 27, which leaves 27, the escape byte.
    EXPECT_EQ(PrinterCodes("283"), "\x1b");  // the low byte
    EXPECT_EQ(PrinterCodes(""), "");
}

TEST(PrintOutput, OneFileLineByLine) {
    const settings::Settings s;
    EXPECT_EQ(Print(s, {"Doom, v1.9", "id"}),
              kEnd + "DOOM.ZIP\r\n" + kStart + "  Doom, v1.9\r\n  id\r\n " + kEnd + "\r\n");
}

// The three lines run on with one blank between them, and the two leading blanks stand once,
// before the first.
TEST(PrintOutput, AsOneParagraphWith130Columns) {
    settings::Settings s;
    s.print130Columns = true;
    EXPECT_EQ(Print(s, {"a", "b", "c"}), kEnd + "DOOM.ZIP\r\n" + kStart + "  a b c" + kEnd + "\r\n\r\n");
}

TEST(PrintOutput, WrapsAfterTheWordThatPassesColumn130) {
    const settings::Settings s;
    std::vector<std::string> words;
    for (char c = 'A'; c < 'A' + 14; ++c) words.push_back(std::string(10, c));
    std::string line;
    for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
    // Two blanks, then words of 11 columns each: the twelfth word would end at column 134.
    std::string first = "  ", second = "  ";
    // The blank after the eleventh word was already out when the twelfth caused the wrap, so the
    // first line ends with it.
    for (int i = 0; i < 11; ++i) first += words[i] + " ";
    for (int i = 11; i < 14; ++i) second += words[i] + (i < 13 ? " " : "");
    EXPECT_EQ(Print(s, {line}), kEnd + "DOOM.ZIP\r\n" + kStart + first + "\r\n" + second + "\r\n " + kEnd + "\r\n");
}

TEST(PrintOutput, TheBlankThatWrapsIsDropped) {
    const settings::Settings s;
    const std::string word(127, 'W');  // ends exactly on column 130
    EXPECT_EQ(Print(s, {word + " B"}), kEnd + "DOOM.ZIP\r\n" + kStart + "  " + word + "\r\n  B\r\n " + kEnd + "\r\n");
}

TEST(PrintOutput, AnAddressThatPassesColumn130GoesWholeToTheNextLine) {
    const settings::Settings s;
    // Two leading blanks, 118 letters and " see " make 125 characters; the 21 of the address would
    // bring the line to 146.
    const std::string words(118, 'W'), url = "http://a.b/cdefghijkl";   // "http:" would still fit
    EXPECT_EQ(Print(s, {words + " see " + url}),
              kEnd + "DOOM.ZIP\r\n" + kStart + "  " + words + " see \r\n  " + url + "\r\n " + kEnd + "\r\n");
}

TEST(PrintOutput, TranslatedWordsInBold) {
    const settings::Settings s;
    // Bytes 1 and 2 enclose the translated word and come out as the bold sequences. The literal is
    // split because the c of "chat" is a hex digit.
    auto translate = [](std::string_view l) { return l == "a cat." ? std::string("a \x01" "chat\x02.") : std::string(l); };
    EXPECT_EQ(Print(s, {"a cat."}, translate),
              kEnd + "DOOM.ZIP\r\n" + kStart + "  a " + kBoldOn + "chat" + kBoldOff + ".\r\n " + kEnd + "\r\n");
}

TEST(PrintOutput, SeveralFilesAfterOneEndSequence) {
    const settings::Settings s;
    PrintOutput out(s, {});
    for (const char* name : {"A.ZIP", "B.ARJ", "C.LZH"}) out.AddFile(name, std::vector<std::string>{"x"});
    // Each file closes with the end sequence, so the next name needs none before it; the one at
    // the very start serves the first name.
    const std::string file = "\r\n" + kStart + "  x\r\n " + kEnd + "\r\n";
    EXPECT_EQ(out.Bytes(), kEnd + "A.ZIP" + file + "B.ARJ" + file + "C.LZH" + file);
}

}  // namespace
}  // namespace browser
