#include "browser/pane.h"

#include <algorithm>

#include "browser/browser.h"
#include "tui/areas.h"
#include "tui/screen.h"

namespace browser {

namespace {

using tui::Palette;
using enum tui::Role;
namespace key = tui::key;

// The BIOS scan codes of Ctrl+Up and Ctrl+Down, which the browser leaves free.
constexpr uint8_t kScanCtrlUp = 141, kScanCtrlDown = 145;

// The marks repeat while held, as the rule's arrows do.
const tui::Area kMarks[] = {
    {.kind = tui::AreaKind::Repeat, .col = kMarkAboveCol, .row = kRuleRow, .action = key::Up},
    {.kind = tui::AreaKind::Repeat, .col = kMarkBelowCol, .row = kRuleRow, .action = key::Down},
};

}  // namespace

int PaneRow(const BrowserState& s, int line) {
    const int row = kPaneTop + line - (s.firstLine - 1);
    return row >= kPaneTop && row < kPaneTop + kPaneLines ? row : 0;
}

int PaneScrollOf(const tui::Event& e) {
    if (tui::WheelOver(e, kSeparatorCol + 1, kPaneTop, 79, kPaneTop + kPaneLines - 1)) return e.steps;
    if (!e.Extended()) return 0;
    if ((e.scan == key::Up && e.Shift()) || e.scan == kScanCtrlUp) return -1;
    if ((e.scan == key::Down && e.Shift()) || e.scan == kScanCtrlDown) return +1;
    return 0;
}

int ScrolledFirstLine(int firstLine, int delta, int count) {
    const int last = std::max(1, count - kPaneLines + 1);
    return std::clamp(firstLine + delta, 1, last);
}

void DrawPaneMarks(const BrowserState& s) {
    const bool above = s.firstLine > 1, below = s.firstLine - 1 + kPaneLines < s.stored.count;
    tui::WriteAt(kMarkAboveCol, kRuleRow, Palette(BrowserPane23), above ? "\x1E" : "\xC4");
    tui::WriteAt(kMarkBelowCol, kRuleRow, Palette(BrowserPane23), below ? "\x1F" : "\xC4");
}

bool ScrollPane(BrowserState& s, const tui::Event& e) {
    int delta = PaneScrollOf(e);
    if (delta == 0) {
        const tui::AreaHit hit = tui::HitAreas(kMarks, {}, e);
        if (!hit.area) return false;
        delta = hit.value == key::Up ? -1 : +1;
    }
    if (!s.stored.valid) return true;
    const int first = ScrolledFirstLine(s.firstLine, delta, s.stored.count);
    if (first == s.firstLine) return true;
    s.firstLine = first;
    RedrawPane();
    return true;
}

}  // namespace browser
