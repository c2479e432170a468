// The renderer's bytes applied to a terminal emulator give back the frame,
// cell for cell, however the frames before it changed.
#include <gtest/gtest.h>

#include <random>

#include "dos/terminal/renderer.h"
#include "vterm_screen.h"

using dos::term::Frame;

namespace {

// Palette index of an SGR colour code: 30-37 and 40-47 are 0-7, 90-97 and 100-107 are 8-15.
int FgIndexOf(int sgr) { return sgr >= 90 ? sgr - 90 + 8 : sgr - 30; }
int BgIndexOf(int sgr) { return sgr >= 100 ? sgr - 100 + 8 : sgr - 40; }

void ExpectShows(const e2e::VirtualTerminal& t, const Frame& f, int step) {
    for (int row = 0; row < dos::kRows; ++row) {
        for (int col = 0; col < dos::kColumns; ++col) {
            int i = row * dos::kColumns + col;
            uint8_t attr = f.cells[2 * i + 1];
            if (f.pointerShown && col == f.pointerCol && row == f.pointerRow) attr = dos::term::PointerAttr(attr);
            auto pen = dos::term::PenFor(attr, f.mono);
            ASSERT_EQ(t.CellChar(col + 1, row + 1), dos::term::Glyph(f.cells[2 * i])) << "step " << step << " cell " << col << "," << row;
            ASSERT_EQ(t.CellFg(col + 1, row + 1), FgIndexOf(pen.fg)) << "step " << step << " cell " << col << "," << row;
            ASSERT_EQ(t.CellBg(col + 1, row + 1), BgIndexOf(pen.bg)) << "step " << step << " cell " << col << "," << row;
            ASSERT_EQ(t.CellUnderline(col + 1, row + 1), pen.underline) << "step " << step;
        }
    }
    ASSERT_EQ(t.CursorVisible(), f.cursorShown) << "step " << step;
    if (f.cursorShown) {
        ASSERT_EQ(t.CursorCol(), f.cursorCol + 1) << "step " << step;
        ASSERT_EQ(t.CursorRow(), f.cursorRow + 1) << "step " << step;
    }
}

TEST(RendererOnATerminal, EveryFrameArrivesWhole) {
    std::mt19937 random(437);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    e2e::VirtualTerminal terminal;
    dos::term::Renderer renderer;
    Frame f;
    for (int step = 0; step < 300; ++step) {
        int kind = pick(10);
        int changes = kind == 0 ? 2000 : kind < 4 ? pick(5) : pick(200);
        for (int k = 0; k < changes; ++k) {
            int i = pick(2000);
            // Few attributes, so that runs of one colour and repeats of the old cell happen.
            f.cells[2 * i] = static_cast<uint8_t>(pick(3) == 0 ? ' ' : pick(256));
            f.cells[2 * i + 1] = static_cast<uint8_t>(pick(4) == 0 ? pick(256) : 0x1F + pick(3) * 0x20);
        }
        if (pick(30) == 0) f.mono = !f.mono;
        if (pick(5) == 0) {
            f.cursorShown = pick(3) != 0;
            f.cursorCol = pick(80);
            f.cursorRow = pick(25);
            f.cursorBlock = pick(2) == 0;
        }
        if (pick(4) == 0) {
            f.pointerShown = pick(4) != 0;
            f.pointerCol = pick(80);
            f.pointerRow = pick(25);
        }
        if (pick(50) == 0) renderer.Invalidate();
        terminal.Feed(renderer.Render(f));
        ExpectShows(terminal, f, step);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
