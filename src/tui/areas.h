#pragma once
// A screen's areas declared once, in the order its loop polls them: buttons,
// menu items, cells and arrows that click, zones that a held button drags.
// The one table gives the drawing, the hit-tests and the Alt keys, and one
// shared poll walks it with a single look at the input for the whole pass.
#include <cstdint>
#include <span>
#include <string_view>

#include "tui/event.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace tui {

enum class AreaKind : uint8_t {
    Button,     // drawn from its caption with a shadow; followed while held, acts when let go inside
    MenuItem,   // the same without a shadow
    Click,      // cells that act once for each press in them
    Repeat,     // cells that act while the button is held in them, at the pace of a held key
    Drag,       // cells where a press hands the screen the pointer to follow
    CloseBox,   // the close box of the current window, acting when let go on it
};

struct Area {
    AreaKind kind = AreaKind::Button;
    int col = 0, row = 0;
    std::string_view caption;        // buttons and menu items: the text, the hot letter in [ ]
    KeyCode action = key::None;      // what the area answers; for a button, usually its Alt key
    Role attr = Role::Dialog10;      // buttons and menu items: the resting look
    Role pressed = Role::Pressed12;  // and the look while held down
    int button = kLeftButton;        // the mouse button that acts
    int col2 = 0, row2 = 0;          // Click, Repeat, Drag: the last cell; 0 keeps the first
};

// Areas that many windows share: the close box and a right click anywhere
// cancel (Esc); a left click anywhere goes on (Enter).
constexpr Area kCloseBoxEsc = {.kind = AreaKind::CloseBox, .action = key::Esc};
constexpr Area kRightClickEsc = {.kind = AreaKind::Click, .col = 1, .row = 1, .action = key::Esc,
                                 .button = kRightButton, .col2 = 80, .row2 = 25};
constexpr Area kLeftClickEnter = {.kind = AreaKind::Click, .col = 1, .row = 1, .action = key::Enter, .col2 = 80,
                                  .row2 = 25};

// What a table's buttons share: the colour of their shadows, and the focused
// one (1-based place in the table, 0 for none), drawn in DefaultButton13.
struct AreaLook {
    uint8_t shadow = 0;
    int focus = 0;
};

// The Alt key of a caption's hot letter ("[L]ecture": Alt+L); key::None without one.
KeyCode AltKeyOf(std::string_view caption);
// The 1-based place of the first area whose hot letter's Alt key is k; 0 when none.
int AreaOfAltKey(std::span<const Area> areas, KeyCode k);

// The buttons and menu items of the table in their resting look.
void DrawAreas(std::span<const Area> areas, const AreaLook& look);
void DrawArea(const Area& area, const AreaLook& look, int place);

struct AreaHit {
    Event event;                 // the pass's look at the input
    KeyCode value = key::None;   // the key read, overridden by the action of the last area that acted
    const Area* area = nullptr;  // that area
    bool dragged = false;        // area is a Drag area just pressed: the walk stopped there
};

// One pass of a screen's poll: one look at the input, then every area of the
// table in order against that same look; a click overrides the key, so that
// one switch handles keys and clicks alike.
AreaHit PollAreas(std::span<const Area> areas, const AreaLook& look);
// The same walk against the look already taken by the pass (after PollEvent).
AreaHit HitAreas(std::span<const Area> areas, const AreaLook& look, const Event& event);

}  // namespace tui
