#pragma once
// Everything the toolkit keeps between calls, in one record: the palette and
// display kind, the mouse bookkeeping, the help context, the beep tone, the
// window stack, the whole-screen copy and the pick list left open. ResetToolkit puts it all back as at
// start; the screen-test fixture calls it before each test.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dos/console.h"
#include "dos/video.h"
#include "tui/pick_view.h"
#include "tui/window.h"

namespace tui {

struct MouseStateRecord {
    bool DriverFound = false;
    bool Present = false;   // the driver answers and the screen owns it (not suspended)
    bool Shown = false;
    bool Armed = true;      // a press may count: false from a counted press until release
    bool Fresh = true;      // no press seen since the last release
    int LastCol = 0, LastRow = 0;
    int ClickCol = 0, ClickRow = 0;   // where the last press that was looked at happened
    bool LookFlag = true;   // the resting look of a button is drawn (false while held down)
    int SeenButtons = 0, SeenCol = 0, SeenRow = 0;   // the driver at the last PollEvent
    int SameLooks = 0;      // SameLook scopes open: the tests read the driver without polling
    // The press that a repeating area last acted on, where, and when it acts next.
    unsigned RepeatPress = 0;
    int RepeatCol = 0, RepeatRow = 0;
    uint64_t RepeatAt = 0;
};

// Set by every screen before it takes the keyboard; read by "[A]ide" and F1.
struct HelpContext {
    int col = 1, row = 1;   // the help window's top-left corner
    int rows = 19;          // most text rows the window shows
    int topic = 0;          // 1..16; 0 means no help
};

struct CellArea {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // 1-based, inclusive
};

// An open window: its look with the inactive values filled in, and what it covers.
struct WindowRecord {
    dos::ConsoleState savedConsole;   // text window and attribute in force before
    int savedCursorCol = 0, savedCursorRow = 0;
    std::string title;
    TitlePos titlePos = TitlePos::TopCentre;
    uint8_t titleAttr = 0, titleAttrInactive = 0;
    FrameStyle frame = FrameStyle::Blank, frameInactive = FrameStyle::Blank;
    uint8_t frameAttr = 0, frameAttrInactive = 0;
    bool shadow = false, closeBox = false;
    // The corners are kept with the record, so that a restore always matches
    // the cells that were saved, whatever the text window is at that moment.
    CellArea corners;
    CellArea savedArea;
    std::vector<uint8_t> saved;
};

struct ScreenCopy {
    std::array<uint8_t, dos::kVideoBytes> cells{};
    int cursorCol = 0, cursorRow = 0;
};

// The pick list's items and window, kept while a resumable list stays open.
struct PickListRecord {
    std::vector<std::string> items;   // items[0] is item 1
    PickListLook look;
    PickView view;
    bool listOpen = false;
};

struct ToolkitState {
    std::array<uint8_t, 40> palette{};   // by role number, entry 0 unused (see Role in screen.h)
    bool mono = false;
    // The help window's frame, inside, title, " Esc ", close box and two
    // scroll arrows; SetPalette makes them all 70h on monochrome.
    std::array<uint8_t, 7> helpAttrs = {0x3F, 0x30, 0x3E, 0x38, 0x34, 0x34, 0x34};
    MouseStateRecord mouse;
    HelpContext help;
    int helpRepeat = 40;                 // ms between scroll steps while a help arrow is held
    bool helpOpen = false;
    bool helpKeyInstalled = false;
    int beepTone = 1500;                 // Hz, told by the program from its settings
    std::vector<WindowRecord> windows;
    std::optional<ScreenCopy> savedScreen;
    PickListRecord pickList;
};

ToolkitState& Toolkit();

// Back to the state at start: no window, no screen copy, no help hook, the
// mouse not started, the palette of the current video mode.
void ResetToolkit();

inline MouseStateRecord& Mouse() { return Toolkit().mouse; }
inline HelpContext& Help() { return Toolkit().help; }
inline bool Mono() { return Toolkit().mono; }

}  // namespace tui
