// A small program on the DOS machine for the end-to-end tests of the terminal:
// cells of known attributes, the last key and mouse state shown as text, and a
// few keys that exercise the bell, the hand-over to a shell and the ways out.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "dos/clock.h"
#include "dos/codepage.h"
#include "dos/keyboard.h"
#include "dos/mouse.h"
#include "dos/speaker.h"
#include "dos/terminal.h"
#include "dos/video.h"

using namespace dos::literals;

namespace {

void Text(int col, int row, uint8_t attr, std::string_view cp437) {
    for (unsigned char c : cp437) dos::PokeCell(col++, row, c, attr);
}

void Line(int row, const std::string& text) {
    for (int col = 0; col < dos::kColumns; ++col)
        dos::PokeCell(col, row, col < static_cast<int>(text.size()) ? text[col] : ' ', 0x07);
}

std::string Numbers(int a, int b, int c) {
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c);
}

}  // namespace

int main(int argc, char** argv) {
    dos::TerminalOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--mono") == 0) options.monochrome = true;
        if (std::strcmp(argv[i], "--no-bell") == 0) options.bell = false;
    }
    if (!dos::StartTerminal(options)) return 2;

    for (int row = 0; row < dos::kRows; ++row) Line(row, "");
    Text(0, 0, 0x1F, "KORVANE ÉCRAN"_cp);
    Text(0, 1, 0x4E, "╔══╗"_cp);
    Text(0, 2, 0xCF, "A"_cp);
    Text(1, 2, 0x8F, "B"_cp);
    Text(2, 2, 0xF0, "C"_cp);
    Text(0, 3, 0x70, "I"_cp);
    Text(1, 3, 0x7F, "J"_cp);
    Text(2, 3, 0x01, "U"_cp);
    Text(3, 3, 0x0F, "W"_cp);
    Line(7, "Mode: " + std::to_string(dos::Video().mode));
    dos::SetCursorPos(10, 10);
    (void)dos::MouseReset();   // the demo draws whether a driver answers or not
    dos::MouseShow();

    int presses = 0, lastButtons = 0, lastX = -1, lastY = -1;
    for (;;) {
        int buttons, x, y;
        dos::MouseGetState(buttons, x, y);
        if (buttons != lastButtons || x != lastX || y != lastY) {
            if (buttons && !lastButtons) ++presses;
            Line(6, "Mouse: " + Numbers(buttons, x / 8 + 1, y / 8 + 1) + " presses " + std::to_string(presses));
            lastButtons = buttons;
            lastX = x;
            lastY = y;
        }
        if (!dos::KeyPressed()) continue;
        dos::BiosKey key = dos::ReadBiosKey();
        Line(5, "Key: " + Numbers(key.ch, key.scan, dos::ShiftFlags()));
        switch (key.ch) {
        case 27:
            Text(0, 20, 0x07, "Au revoir"_cp);
            dos::StopTerminal(true);
            return 0;
        case 'b': dos::Sound(880, 100); break;
        case 'r':   // a shell would run here
            dos::ReleaseTerminal();
            dos::Delay(600);
            dos::ReclaimTerminal();
            break;
        case 'x': std::exit(3);   // no StopTerminal: the exit handler restores
        case 'a': std::abort();
        default: break;
        }
    }
}
