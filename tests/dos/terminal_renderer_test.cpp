/*
 * Checks the bytes that turn an 80 by 25 text screen into terminal escape sequences. Most tests
 * build a frame with `Blank` and `Put` and compare the string `Render` returns with exact bytes. A
 * `Renderer` remembers the last frame, pen and cursor it sent, so the first call draws the whole
 * screen and later calls return just the difference; the order of calls within a test therefore
 * matters. Pointer and hardware cursor tests start from video and mouse state through
 * `CaptureFrame`, while pens, glyphs, `Lines` and terminal traits are checked without that
 * history.
 */
#include "dos/terminal/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/terminal/capabilities.h"

using dos::term::Frame;
using dos::term::Pen;
using dos::term::PenFor;
using dos::term::Renderer;

namespace {

Frame Blank(uint8_t attr = 0x07) {
    Frame f;
    for (int i = 0; i < dos::kColumns * dos::kRows; ++i) {
        f.cells[2 * i] = ' ';
        f.cells[2 * i + 1] = attr;
    }
    return f;
}

// A cell is two bytes, character then attribute, in row order: column 10, row 5 is cell 5 * 80 +
// 10 = 410, at bytes 820 and 821.
void Put(Frame& f, int col, int row, uint8_t ch, uint8_t attr) {
    f.cells[2 * (row * dos::kColumns + col)] = ch;
    f.cells[2 * (row * dos::kColumns + col) + 1] = attr;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct PenCase {
    uint8_t attr;
    Pen pen;
};

// The low four bits give the foreground, the high four the background. PC colours have blue in bit
// 0 and red in bit 2, ANSI the reverse, so 0x4E (14 on 4) becomes 93 on 41. Bit 7 means a bright
// background, not blinking: 0x8F gives 100.
TEST(Renderer, ColourAttributesInAnsiOrder) {
    const std::vector<PenCase> cases = {
        {0x07, {37, 40}}, {0x1F, {97, 44}}, {0x4E, {93, 41}}, {0x70, {30, 47}}, {0x21, {34, 42}},
        {0x3B, {96, 46}}, {0x56, {33, 45}}, {0x8F, {97, 100}}, {0xCF, {97, 101}}, {0xE0, {30, 103}},
        {0x98, {90, 104}}, {0xF0, {30, 107}},
    };
    for (const auto& c : cases) EXPECT_EQ(PenFor(c.attr, false), c.pen) << std::hex << int(c.attr);
}

// Colours collapse to a few looks: 0x1F loses its blue background and is plain bright, while 0x30,
// with foreground 0 on a lit background, turns inverse. Foregrounds 1 and 9 on black also set the
// pen's third member.
TEST(Renderer, MonochromeLooks) {
    const Pen normal{37, 40}, bright{97, 40}, inverse{30, 47}, brightInverse{30, 107}, black{30, 40};
    const std::vector<PenCase> cases = {
        {0x07, normal}, {0x0F, bright}, {0x70, inverse}, {0x7F, brightInverse}, {0x00, black},
        {0x08, black}, {0x01, {37, 40, true}}, {0x09, {97, 40, true}}, {0xF0, brightInverse},
        {0x1F, bright}, {0x30, inverse}, {0x87, normal},
    };
    for (const auto& c : cases) EXPECT_EQ(PenFor(c.attr, true), c.pen) << std::hex << int(c.attr);
}

TEST(Renderer, GlyphsOfCodePage437) {
    EXPECT_EQ(dos::term::Glyph(0), " ");
    EXPECT_EQ(dos::term::Glyph('A'), "A");
    EXPECT_EQ(dos::term::Glyph(0xC9), "╔");
    EXPECT_EQ(dos::term::Glyph(0x82), "é");
    EXPECT_EQ(dos::term::Glyph(0x01), "☺");
    EXPECT_EQ(dos::term::Glyph(0x7F), "⌂");
    EXPECT_EQ(dos::term::Glyph(0xFF), "\u00a0");
}

TEST(Renderer, FirstFrameClearsAndDrawsEveryCell) {
    Renderer r;
    Frame f = Blank();
    Put(f, 0, 0, 0xC9, 0x1F);
    std::string out = r.Render(f);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[2J\x1b[H\x1b[97;44m╔\x1b[37;40m ", 0), 0u);
    // Each remaining cell is one space. The count holds because no cursor shape sequence, which
    // itself contains a space, is sent while the cursor is hidden.
    EXPECT_EQ(Count(out, " "), 80u * 25 - 1);
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25l");   // the hardware cursor starts hidden
    EXPECT_EQ(r.Render(f), "");
}

struct Change {
    const char* name;
    std::vector<std::tuple<int, int, uint8_t, uint8_t>> cells;   // col, row, char, attribute
    std::string bytes;
};

TEST(Renderer, SendsOnlyWhatChanged) {
    // Cells count from 0 and escapes from 1, so column 10, row 5 is addressed as 6;11. Cells in
    // 0x07 need no colour, as the first frame left that pen set. After X at column 10 the cursor
    // stands at 11, hence a move of 3 to reach 14.
    const std::vector<Change> cases = {
        {"one cell", {{10, 5, 'X', 0x07}}, "\x1b[6;11HX"},
        {"a run, colour set once and changed where it changes",
         {{10, 5, 'X', 0x1F}, {11, 5, 'Y', 0x1F}, {12, 5, 'Z', 0x07}}, "\x1b[6;11H\x1b[97;44mXY\x1b[37;40mZ"},
        {"only the background changes", {{0, 1, ' ', 0x17}}, "\x1b[2H\x1b[44m "},
        {"a gap on the row moves right", {{10, 5, 'X', 0x07}, {14, 5, 'Y', 0x07}}, "\x1b[6;11HX\x1b[3CY"},
        {"next row", {{79, 3, 'A', 0x07}, {0, 4, 'B', 0x07}}, "\x1b[4;80HA\x1b[5HB"},
        {"last cell of the screen", {{79, 24, 'Q', 0x07}}, "\x1b[25;80HQ"},
    };
    for (const auto& c : cases) {
        Renderer r;
        Frame f = Blank();
        // Sets the baseline; its output is dropped so that the next call yields the difference
        // alone.
        r.Render(f);
        for (auto [col, row, ch, attr] : c.cells) Put(f, col, row, ch, attr);
        EXPECT_EQ(r.Render(f), c.bytes) << c.name;
    }
}

TEST(Renderer, CursorShownWhereTheProgramPutsIt) {
    Renderer r;
    Frame f = Blank();
    r.Render(f);
    f.cursorShown = true;
    f.cursorCol = 3;
    f.cursorRow = 4;
    EXPECT_EQ(r.Render(f), "\x1b[3 q\x1b[5;4H\x1b[?25h");
    EXPECT_EQ(r.Render(f), "");
    // From column 3 to 9 on the same row, a relative move of 6 is enough; shape and visibility are
    // not sent again.
    f.cursorCol = 9;
    EXPECT_EQ(r.Render(f), "\x1b[6C");
    Put(f, 0, 0, 'A', 0x07);   // drawing elsewhere takes the cursor back after
    EXPECT_EQ(r.Render(f), "\x1b[HA\x1b[5;10H");
    f.cursorBlock = true;
    EXPECT_EQ(r.Render(f), "\x1b[1 q");
    f.cursorShown = false;
    EXPECT_EQ(r.Render(f), "\x1b[?25l");

    Renderer plain(false);   // a terminal without cursor shapes
    plain.Render(f);
    f.cursorShown = true;
    EXPECT_EQ(plain.Render(f), "\x1b[5;10H\x1b[?25h");
}

TEST(Renderer, HardwareCursorOffTheScreenIsHidden) {
    dos::VideoState video;
    dos::MouseDriver mouse;
    video.cursorRow = 25;
    EXPECT_FALSE(dos::term::CaptureFrame(video, mouse).cursorShown);
    video.cursorRow = 24;
    EXPECT_TRUE(dos::term::CaptureFrame(video, mouse).cursorShown);
    // Bit 5 of the cursor's start line switches the hardware cursor off, even at a valid row.
    video.cursorStart = 0x20;
    EXPECT_FALSE(dos::term::CaptureFrame(video, mouse).cursorShown);
}

TEST(Renderer, MousePointerInvertsItsCellOnlyOnTheTerminal) {
    dos::VideoState video;
    dos::MouseDriver mouse;
    // Hides the hardware cursor, so the expected bytes below hold no cursor sequences.
    video.cursorStart = 0x20;
    for (int i = 0; i < dos::kVideoBytes; i += 2) video.memory[i + 1] = 0x1F;
    mouse.shown = true;
    mouse.x = 16;   // cell 2, 3
    mouse.y = 24;
    Renderer r;
    r.Render(dos::term::CaptureFrame(video, mouse));
    // The inversion goes into the captured frame; the program's video memory must keep its own
    // attribute.
    EXPECT_EQ(video.memory[(3 * 80 + 2) * 2 + 1], 0x1F);

    mouse.x = 24;   // one cell right: the old cell gets its colours back
    // The restored cell needs no colour, since the first frame ended in 97;44. The new one goes
    // from 0x1F to 0x60: (0x1F & 0x77) ^ 0x77, which also fits the two attributes checked below.
    EXPECT_EQ(r.Render(dos::term::CaptureFrame(video, mouse)), "\x1b[4;3H \x1b[30;43m ");
    mouse.shown = false;
    EXPECT_EQ(r.Render(dos::term::CaptureFrame(video, mouse)), "\x1b[4;4H\x1b[97;44m ");
    EXPECT_EQ(dos::term::PointerAttr(0x07), 0x70);
    EXPECT_EQ(dos::term::PointerAttr(0xF0), 0x07);
}

TEST(Renderer, ModeChangeAndInvalidateRedrawEverything) {
    Renderer r;
    Frame f = Blank();
    r.Render(f);
    f.mono = true;
    std::string mono = r.Render(f);
    // Attribute 0x07 has the same pen in both modes, yet all 2000 cells are sent again, without a
    // clear since each is overwritten.
    EXPECT_EQ(mono.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(Count(mono, " "), 80u * 25);
    r.Invalidate();
    std::string again = r.Render(f);
    EXPECT_EQ(again.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(Count(again, " "), 80u * 25);
}

TEST(Renderer, LinesForTheMainScreen) {
    Frame f = Blank();
    Put(f, 0, 0, 'K', 0x1F);
    Put(f, 79, 24, 'Z', 0x4E);
    std::string out = Renderer::Lines(f);
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[97;44mK\x1b[37;40m ", 0), 0u);
    EXPECT_EQ(Count(out, "\x1b[0m\r\n"), 25u);
    EXPECT_EQ(out.find("\x1b["), 0u);
    EXPECT_EQ(out.find("H"), std::string::npos);   // no cursor positioning
    EXPECT_NE(out.find("\x1b[93;41mZ\x1b[0m\r\n"), std::string::npos);

    Put(f, 79, 24, ' ', 0x00);   // blank rows at the bottom are left out, coloured ones kept
    Put(f, 5, 20, ' ', 0x10);
    // Row 20 is the last one kept, so rows 0 to 20 make 21 line ends; blank rows above it stay.
    EXPECT_EQ(Count(Renderer::Lines(f), "\r\n"), 21u);
    EXPECT_EQ(Renderer::Lines(Blank()), "\x1b[0m");
}

struct TraitsCase {
    const char *term, *noColor, *colorTerm;
    bool colour, shapes;
};

TEST(TerminalTraits, ColourAndCursorShapesFromTheEnvironment) {
    // Colour and cursor shapes are decided separately: NO_COLOR takes colour from xterm but leaves
    // its shapes, and COLORTERM or a 256color suffix gives an unknown terminal colour without
    // shapes. Empty strings count as unset.
    const std::vector<TraitsCase> cases = {
        {"xterm-256color", "", "", true, true}, {"xterm", "", "", true, true},
        {"linux", "", "", true, false},         {"screen", "", "", true, true},
        {"tmux-256color", "", "", true, true},  {"rxvt-unicode", "", "", true, true},
        {"vt100", "", "", false, false},        {"vt220", "", "", false, false},
        {"dumb", "", "", false, false},         {"", "", "", false, false},
        {"xterm-mono", "", "", false, true},    {"xterm-256color", "1", "", false, true},
        {"foo", "", "truecolor", true, false},  {"foo-256color", "", "", true, false},
        {"foo", "", "", false, false},
    };
    for (const auto& c : cases) {
        auto t = dos::term::TraitsOf(c.term, c.noColor, c.colorTerm);
        EXPECT_EQ(t.colour, c.colour) << c.term << " NO_COLOR=" << c.noColor;
        EXPECT_EQ(t.cursorShapes, c.shapes) << c.term;
    }
}

}  // namespace
