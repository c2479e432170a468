#include "dos/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dos::term::InputDecoder;
using dos::term::InputEvent;
using namespace std::string_literals;

namespace {

constexpr uint8_t C = dos::kShiftCtrl, S = dos::kShiftLeft;

InputEvent K(uint8_t ch, uint8_t scan, uint8_t shift = 0) {
    InputEvent e;
    e.key = {ch, scan};
    e.shift = shift;
    return e;
}

// A mouse report (buttons held) or a wheel turn (steps) at a 0-based cell.
InputEvent At(InputEvent::Kind kind, int value, int col, int row, uint8_t shift) {
    InputEvent e;
    e.kind = kind;
    (kind == InputEvent::Kind::Wheel ? e.steps : e.buttons) = value;
    e.col = col;
    e.row = row;
    e.shift = shift;
    return e;
}
InputEvent M(int buttons, int col, int row, uint8_t shift = 0) {
    return At(InputEvent::Kind::Mouse, buttons, col, row, shift);
}
InputEvent W(int steps, int col, int row, uint8_t shift = 0) {
    return At(InputEvent::Kind::Wheel, steps, col, row, shift);
}

std::string Show(const std::vector<InputEvent>& events) {
    std::string s;
    for (const auto& e : events) {
        if (e.kind == InputEvent::Kind::Key)
            s += "key(" + std::to_string(e.key.ch) + "," + std::to_string(e.key.scan);
        else if (e.kind == InputEvent::Kind::Wheel)
            s += "wheel(" + std::to_string(e.steps) + "," + std::to_string(e.col) + "," + std::to_string(e.row);
        else
            s += "mouse(" + std::to_string(e.buttons) + "," + std::to_string(e.col) + "," + std::to_string(e.row);
        s += " shift " + std::to_string(e.shift) + ") ";
    }
    return s;
}

std::string Escaped(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            snprintf(buf, sizeof buf, "\\x%02x", c);
            s += buf;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s;
}

std::string X10(int code, int x, int y) {
    return "\x1b[M"s + static_cast<char>(32 + code) + static_cast<char>(32 + x) + static_cast<char>(32 + y);
}

struct Case {
    std::string bytes;
    std::vector<InputEvent> events;
};

// What each terminal sends, and the BIOS keys and mouse reports it stands for.
const std::vector<Case> kCases = {
    // Characters, with their PC scan codes; control characters are Ctrl+letters.
    {"a", {K('a', 30)}},
    {"Q1 ", {K('Q', 16), K('1', 2), K(' ', 57)}},
    {"\r", {K(13, 28)}},
    {"\n", {K(10, 28, C)}},
    {"\t", {K(9, 15)}},
    {"\x7f", {K(8, 14)}},
    {"\x08", {K(8, 14)}},
    {"\x03", {K(3, 46, C)}},
    {"\x01\x1a", {K(1, 30, C), K(26, 44, C)}},
    {"\0"s, {K(0, 3, C)}},
    // UTF-8 to code page 437; characters it lacks, and screen glyphs, are dropped.
    {"é", {K(0x82, 0)}},
    {"àçÉ", {K(0x85, 0), K(0x87, 0), K(0x90, 0)}},
    {"€☺a", {K('a', 30)}},
    {"\xff\x80z", {K('z', 44)}},
    {"\xc3z", {K('z', 44)}},
    {"\xc0\xaf\xe0\x80\xaf\xed\xa0\x80", {}},
    // Alt as an ESC prefix.
    {"\x1bq\x1bQ\x1bm", {K(0, 16), K(0, 16), K(0, 50)}},
    {"\x1b" "1\x1b" "9\x1b" "0", {K(0, 120), K(0, 128), K(0, 129)}},
    {"\x1b\t", {K(0, 15, S)}},
    {"\x1b" "é", {K(0x82, 0)}},
    // Function keys: xterm SS3 and CSI forms, the Linux console's CSI [ A-E.
    {"\x1bOP\x1bOS\x1b[11~\x1b[[A\x1b[[E", {K(0, 59), K(0, 62), K(0, 59), K(0, 59), K(0, 63)}},
    {"\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~", {K(0, 63), K(0, 64), K(0, 68), K(0, 133), K(0, 134)}},
    {"\x1b[1;2P\x1b[15;5~\x1b[24;3~", {K(0, 84, S), K(0, 98, C), K(0, 140)}},
    // Cursor and editing keys.
    {"\x1b[H\x1bOH\x1b[1~\x1b[7~", {K(0, 71), K(0, 71), K(0, 71), K(0, 71)}},
    {"\x1b[F\x1b[4~\x1b[8~", {K(0, 79), K(0, 79), K(0, 79)}},
    {"\x1b[A\x1bOA\x1b[B\x1b[C\x1b[D", {K(0, 72), K(0, 72), K(0, 80), K(0, 77), K(0, 75)}},
    {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {K(0, 73), K(0, 81), K(0, 82), K(0, 83)}},
    // With modifiers: xterm parameters, rxvt's finals and SS3 letters.
    {"\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F", {K(0, 115, C), K(0, 116, C), K(0, 119, C), K(0, 117, C)}},
    {"\x1b[5;5~\x1b[6;5~\x1b[5;6~", {K(0, 132, C), K(0, 118, C), K(0, 132, C | S)}},
    {"\x1bOd\x1bOc\x1b[5^\x1b[6^", {K(0, 115, C), K(0, 116, C), K(0, 132, C), K(0, 118, C)}},
    {"\x1b[1;2A\x1b[a\x1b[1;3A\x1b[5D", {K(0, 72, S), K(0, 72, S), K(0, 152), K(0, 115, C)}},
    {"\x1b[Z", {K(0, 15, S)}},
    // Ctrl+Enter where the terminal reports it: modifyOtherKeys and CSI u.
    {"\x1b[27;5;13~\x1b[13;5u", {K(10, 28, C), K(10, 28, C)}},
    {"\x1b[27;2;9~\x1b[97;5u\x1b[97;3u", {K(0, 15, S), K(1, 30, C), K(0, 30)}},
    // Sequences no key sends are dropped whole, and what follows them is read.
    {"\x1b[99~x\x1b[?1;2c\x1b[I\x1b[>0;1u", {K('x', 45)}},
    {"\x1b[" + std::string(100, '1') + "~z", {K('z', 44)}},
    {"\x1b[1;\x1b[A", {K(0, 72)}},
    {"\x1b[1;5\ra", {K(13, 28), K('a', 30)}},
    // SGR mouse: presses, drags, releases, modifiers, clamping.
    {"\x1b[<0;10;5M\x1b[<0;10;5m", {M(1, 9, 4), M(0, 9, 4)}},
    {"\x1b[<2;1;1M\x1b[<1;2;2M", {M(2, 0, 0), M(6, 1, 1)}},
    {"\x1b[<0;1;1M\x1b[<32;5;6M\x1b[<0;5;6m", {M(1, 0, 0), M(1, 4, 5), M(0, 4, 5)}},
    {"\x1b[<0;3;3M\x1b[<2;3;3M\x1b[<0;3;3m", {M(1, 2, 2), M(3, 2, 2), M(2, 2, 2)}},
    {"\x1b[<16;3;3M\x1b[<4;3;3m", {M(1, 2, 2, C), M(0, 2, 2, S)}},
    {"\x1b[<0;300;99M\x1b[<0;0;0M\x1b[<0;99999999999;5m", {M(1, 79, 24), M(1, 0, 0), M(0, 79, 4)}},
    // The wheel is a turn of its own and never a button of the driver; extra buttons are dropped.
    {"\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<0;5M\x1b[<128;1;1M", {W(-1, 4, 4), W(1, 4, 4)}},
    {"\x1b[<0;3;3M\x1b[<65;3;9M\x1b[<80;3;9M\x1b[<66;3;9M\x1b[<0;3;3m", {M(1, 2, 2), W(1, 2, 8), W(-1, 2, 8, C), M(0, 2, 2)}},
    {X10(96, 10, 5) + X10(97, 10, 5), {W(-1, 9, 4), W(1, 9, 4)}},
    {"\x1b[<35;7;8M", {M(0, 6, 7)}},
    // The old mouse reports of terminals without SGR mode.
    {X10(0, 10, 5) + X10(3, 10, 5), {M(1, 9, 4), M(0, 9, 4)}},
    {X10(32, 223, 200), {M(1, 79, 24)}},
};

TEST(InputDecoder, DecodesWhatTerminalsSend) {
    for (const auto& c : kCases) {
        InputDecoder whole;
        std::vector<InputEvent> got;
        whole.Feed(c.bytes, got);
        EXPECT_EQ(Show(got), Show(c.events)) << Escaped(c.bytes);
        EXPECT_FALSE(whole.Pending()) << Escaped(c.bytes);
    }
}

TEST(InputDecoder, SequencesCutBetweenReadsDecodeTheSame) {
    for (const auto& c : kCases) {
        InputDecoder split;
        std::vector<InputEvent> got;
        for (char b : c.bytes) split.Feed(std::string(1, b), got);
        EXPECT_EQ(Show(got), Show(c.events)) << Escaped(c.bytes);
    }
}

// Bytes, then no more in time; then possibly more bytes.
struct Timed {
    std::string before, after;
    std::vector<InputEvent> events;
};

TEST(InputDecoder, WhatWaitsWhenNoMoreBytesCome) {
    const std::vector<Timed> cases = {
        {"\x1b", "", {K(27, 1)}},
        {"\x1b", "x", {K(27, 1), K('x', 45)}},
        {"\x1b\x1b", "", {K(27, 1), K(27, 1)}},
        {"\x1bO", "", {K(0, 24)}},                 // Alt+Shift+O
        {"\x1b[", "", {K('[', 26)}},
        {"\x1b[1;5", "x", {K('x', 45)}},           // a truncated sequence is dropped
        {"\x1b[<0;5", "", {}},
        {"\x1b[M!", "", {}},
        {"\xc3", "a", {K('a', 30)}},
    };
    for (const auto& c : cases) {
        InputDecoder d;
        std::vector<InputEvent> got;
        d.Feed(c.before, got);
        EXPECT_TRUE(d.Pending()) << Escaped(c.before);
        d.Expire(got);
        EXPECT_FALSE(d.Pending());
        d.Feed(c.after, got);
        EXPECT_EQ(Show(got), Show(c.events)) << Escaped(c.before) << " then " << Escaped(c.after);
    }
}

TEST(InputDecoder, EscapeFollowedInTimeIsASequence) {
    InputDecoder d;
    std::vector<InputEvent> got;
    d.Feed("\x1b", got);
    EXPECT_TRUE(got.empty());
    d.Feed("[A", got);
    EXPECT_EQ(Show(got), Show({K(0, 72)}));
    EXPECT_FALSE(d.Pending());
}

TEST(InputDecoder, ButtonsStayHeldAcrossOtherEvents) {
    InputDecoder d;
    std::vector<InputEvent> got;
    d.Feed("\x1b[<0;1;1M", got);
    d.Feed("q\x1b[A", got);
    d.Feed("\x1b[<32;9;9M", got);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3], M(1, 8, 8));
}

}  // namespace
