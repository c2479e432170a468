/*
 * Turns video memory into escape sequences and UTF-8 text. CaptureFrame copies screen, cursor and
 * pointer into a Frame; Render compares its cells with drawn_ and writes the differences through
 * MoveTo and Transition, which skip what the terminal already has. The renderer's fields model the
 * terminal, so the returned bytes must reach it complete and in order, or Invalidate must come
 * before the next Render. Lines uses none of that state and writes a frame as rows of coloured
 * text.
 */
#include "dos/terminal/renderer.h"

#include <algorithm>

#include "dos/codepage.h"

namespace dos::term {
namespace {

struct GlyphBytes {
    char bytes[4];
    uint8_t size;
};

// Built on first use and kept until the program ends, so the views Glyph returns stay valid. Code
// page 437 characters need at most three UTF-8 bytes, which fit in bytes.
const std::array<GlyphBytes, 256>& Glyphs() {
    static const auto table = [] {
        std::array<GlyphBytes, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string s;
            AppendUtf8(s, b == 0 ? U' ' : kCp437ToUnicode[b]);
            t[b].size = static_cast<uint8_t>(s.size());
            std::copy(s.begin(), s.end(), t[b].bytes);
        }
        return t;
    }();
    return table;
}

// DOS colours are blue-green-red from bit 0; ANSI ones red-green-blue.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The monochrome adapter's looks, in the terminal's grey, white and black.
constexpr Pen kMonoBlack{30, 40}, kMonoNormal{37, 40}, kMonoBright{97, 40}, kMonoInverse{30, 47},
    kMonoBrightInverse{30, 107};

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// Writes only the attributes that differ, then records them in current: from {37, 40} to {97, 40}
// it sends ESC[97m.
void Transition(std::string& out, Pen& current, const Pen& wanted) {
    if (current == wanted) return;
    out += "\x1b[";
    bool first = true;
    auto add = [&](int code) {
        if (!first) out += ';';
        AppendNumber(out, code);
        first = false;
    };
    if (current.fg != wanted.fg) add(wanted.fg);
    if (current.bg != wanted.bg) add(wanted.bg);
    if (current.underline != wanted.underline) add(wanted.underline ? 4 : 24);
    out += 'm';
    current = wanted;
}

}  // namespace

Frame CaptureFrame(const VideoState& video, const MouseDriver& mouse) {
    Frame f;
    f.cells = video.memory;
    f.mono = video.mode == 7;
    f.cursorCol = video.cursorCol;
    f.cursorRow = video.cursorRow;
    // Moving the cursor off the screen is the other way programs hide it.
    f.cursorShown = CursorVisible(video) && video.cursorCol >= 0 && video.cursorCol < kColumns &&
                    video.cursorRow >= 0 && video.cursorRow < kRows;
    f.cursorBlock = video.cursorStart > video.cursorEnd || video.cursorEnd - video.cursorStart >= 2;
    f.pointerShown = mouse.installed && mouse.shown;
    f.pointerCol = std::clamp(mouse.x / 8, 0, kColumns - 1);
    f.pointerRow = std::clamp(mouse.y / 8, 0, kRows - 1);
    return f;
}

Pen PenFor(uint8_t attr, bool mono) {
    if (!mono) {
        int fg = attr & 0x0F, bg = attr >> 4;   // bit 7 is the bright background
        // Attribute 0x1E has fg 14 and bg 1, giving 90 + kAnsi[6] = 93 and 40 + kAnsi[1] = 44.
        return {fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8], bg < 8 ? 40 + kAnsi[bg] : 100 + kAnsi[bg - 8]};
    }
    int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
    bool bright = attr & 0x08;
    if (bg == 0) {
        // Black on black stays invisible even with the bright bit set, as in 0x08.
        if (fg == 0) return kMonoBlack;
        Pen p = bright ? kMonoBright : kMonoNormal;
        p.underline = fg == 1;
        return p;
    }
    // Bit 7 matters only here: 0x70 gives {30, 47}, while 0x78 and 0xF0 give {30, 107}. Other
    // backgrounds are shown as black.
    if (bg == 7 || fg == 0) return bright || (attr & 0x80) ? kMonoBrightInverse : kMonoInverse;
    return bright ? kMonoBright : kMonoNormal;
}

// The mask drops bits 3 and 7 before the flip: 0x1E becomes 0x16, then 0x61.
uint8_t PointerAttr(uint8_t attr) { return static_cast<uint8_t>((attr & 0x77) ^ 0x77); }

std::string_view Glyph(uint8_t byte) {
    const GlyphBytes& g = Glyphs()[byte];
    return {g.bytes, g.size};
}

void Renderer::MoveTo(std::string& out, int col, int row) {
    if (row == row_ && col == col_) return;
    // The relative form needs a known column; a step of one leaves out the count, since that is
    // the default.
    if (row == row_ && col_ >= 0 && col > col_) {
        out += "\x1b[";
        if (col - col_ > 1) AppendNumber(out, col - col_);
        out += 'C';
    } else {
        out += "\x1b[";
        // Positions are sent 1-based and a missing number means 1: row 4, column 0 is ESC[5H, the
        // top left cell ESC[H.
        if (row > 0 || col > 0) AppendNumber(out, row + 1);
        if (col > 0) {
            out += ';';
            AppendNumber(out, col + 1);
        }
        out += 'H';
    }
    col_ = col;
    row_ = row;
}

std::string Renderer::Render(const Frame& frame) {
    std::string out;
    if (!valid_) {
        out += "\x1b[0m\x1b[2J";
        pen_ = Pen{};
        col_ = row_ = -1;
        cursorShown_ = shape_ = -1;
    }
    // A cell value never exceeds 0xFFFF, so kUnknown forces every cell to be redrawn. A change of
    // mono needs this because the same attribute then maps to another pen.
    if (!valid_ || frame.mono != mono_) drawn_.fill(kUnknown);
    valid_ = true;
    mono_ = frame.mono;

    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            int i = row * kColumns + col;
            uint8_t ch = frame.cells[2 * i];
            uint8_t attr = frame.cells[2 * i + 1];
            // The inversion is part of the compared value, so once the pointer moves on, its old
            // cell differs and is repainted.
            if (frame.pointerShown && col == frame.pointerCol && row == frame.pointerRow) attr = PointerAttr(attr);
            uint32_t cell = ch | attr << 8;
            if (drawn_[i] == cell) continue;
            MoveTo(out, col, row);
            Transition(out, pen_, PenFor(attr, frame.mono));
            out += Glyph(ch);
            drawn_[i] = cell;
            // After the last column the terminal waits to wrap: move before the next cell.
            col_ = col + 1 < kColumns ? col + 1 : -1;
        }
    }

    if (frame.cursorShown) {
        int shape = frame.cursorBlock ? 1 : 3;   // blinking block, blinking underline
        if (cursorShapes_ && shape != shape_) {
            out += "\x1b[";
            AppendNumber(out, shape);
            out += " q";
            shape_ = shape;
        }
        // Placed before it is shown, so a hidden cursor reappears at its final cell.
        MoveTo(out, frame.cursorCol, frame.cursorRow);
        if (cursorShown_ != 1) out += "\x1b[?25h";
        cursorShown_ = 1;
    } else {
        if (cursorShown_ != 0) out += "\x1b[?25l";
        cursorShown_ = 0;
    }
    return out;
}

// Blank rows at the bottom are left out: the prompt comes right below the rest.
std::string Renderer::Lines(const Frame& frame) {
    auto blank = [&frame](int i) {
        uint8_t ch = frame.cells[2 * i];
        Pen pen = PenFor(frame.cells[2 * i + 1], frame.mono);
        // A coloured background or an underline keeps an otherwise empty row.
        return (ch == 0 || ch == ' ' || ch == 0xFF) && pen.bg == 40 && !pen.underline;
    };
    int rows = kRows;
    while (rows > 0 && [&] {
        for (int col = 0; col < kColumns; ++col)
            if (!blank((rows - 1) * kColumns + col)) return false;
        return true;
    }())
        --rows;

    std::string out = "\x1b[0m";
    for (int row = 0; row < rows; ++row) {
        // Each row starts just after a reset, so a default Pen matches the terminal.
        Pen pen{};
        for (int col = 0; col < kColumns; ++col) {
            int i = row * kColumns + col;
            Transition(out, pen, PenFor(frame.cells[2 * i + 1], frame.mono));
            out += Glyph(frame.cells[2 * i]);
        }
        out += "\x1b[0m\r\n";
    }
    return out;
}

}  // namespace dos::term
