#include "installer/pager.h"

#include <algorithm>
#include <cstdio>

#include "dos/codepage.h"
#include "dos/console.h"
#include "dos/terminal.h"
#include "tui/event.h"
#include "tui/input.h"
#include "tui/screen.h"
#include "tui/text.h"

namespace installer {

namespace {

using namespace dos::literals;

constexpr int kFirstRow = 2, kHeight = 23;   // rows 2 to 24; the title on row 1, the keys on row 25
constexpr uint8_t kTitleAttr = 0x4E, kTextAttr = 0x17, kKeysAttr = 0x30;

void Draw(std::string_view title, const std::vector<std::string>& lines, int top) {
    tui::WriteAt(1, 1, kTitleAttr, tui::PadRight(title, 80).substr(0, 80));
    for (int row = 0; row < kHeight; ++row) {
        size_t i = static_cast<size_t>(top + row);
        std::string line = i < lines.size() ? lines[i].substr(0, 80) : std::string();
        tui::WriteAt(1, kFirstRow + row, kTextAttr, tui::PadRight(line, 80));
    }
    int shownLast = std::min(top + kHeight, static_cast<int>(lines.size()));
    std::string_view keys = " ↑↓ PgUp PgDn Début Fin : défiler      Esc : quitter"_cp;
    std::string where = "lignes " + std::to_string(top + 1) + "-" + std::to_string(shownLast) + " sur " +
                        std::to_string(lines.size()) + " ";
    tui::WriteAt(1, 25, kKeysAttr, tui::PadRight(keys, 80 - static_cast<int>(where.size())) + where);
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

int PagerTop(int top, int key, int lines, int height) {
    int last = std::max(0, lines - height);
    switch (key) {
    case tui::key::Up: top -= 1; break;
    case tui::key::Down: top += 1; break;
    case tui::key::PgUp: top -= height; break;
    case tui::key::PgDn: top += height; break;
    case tui::key::Home: top = 0; break;
    case tui::key::End: top = last; break;
    default: break;
    }
    return std::clamp(top, 0, last);
}

void ShowText(std::string_view title, std::string_view text) {
    const uint8_t startAttr = dos::TextAttr();
    const std::vector<std::string> lines = SplitLines(text);
    const int count = static_cast<int>(lines.size());
    tui::HideCursor();
    int top = 0;
    for (;;) {
        Draw(title, lines, top);
        tui::Event k = tui::ReadKeyEvent();
        if (k.ch == tui::key::Esc) break;
        if (k.Extended()) top = PagerTop(top, k.scan, count, kHeight);
    }
    dos::TextAttr(startAttr);
    dos::ClrScr();
    tui::UnderlineCursor();
}

int RunReadMe(std::string_view utf8) {
    if (!dos::StartTerminal({})) {
        std::fputs("KORVREAD : pas de terminal (/dev/tty) où s'afficher.\n", stderr);
        return 1;
    }
    try {
        ShowText(" KORVANE - Lisez-moi"_cp, dos::Utf8ToCp437(utf8));
    } catch (...) {
        dos::StopTerminal(false);
        throw;
    }
    dos::StopTerminal(false);
    return 0;
}

}  // namespace installer
