/*
 * Draws a table of areas and finds which of them the input acted on. Drawing and hit-tests both
 * hand on the area's 1-based place, from which AttrOf picks the focus colour, so given the same
 * look a button is tested with the colours it was drawn in. PollAreas takes one event for
 * HitAreas, whose area tests call the input routines themselves and do not receive that event.
 */
#include "tui/areas.h"

#include "tui/state.h"

namespace tui {
namespace {

// PC scan codes of the letters, which are the Alt keys' codes.
constexpr uint8_t kLetterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// A zero end means a single cell: col 5 with col2 0 covers 5 to 5.
int Last(int first, int last) { return last != 0 ? last : first; }

uint8_t AttrOf(const Area& area, const AreaLook& look, int place) {
    return Palette(place == look.focus ? Role::DefaultButton13 : area.attr);
}

bool Hit(const Area& a, const AreaLook& look, int place) {
    switch (a.kind) {
    case AreaKind::Button:
        return ButtonClicked(a.button, a.col, a.row, look.shadow, AttrOf(a, look, place), Palette(a.pressed),
                             a.caption);
    case AreaKind::MenuItem:
        return MenuItemClicked(a.button, a.col, a.row, look.shadow, AttrOf(a, look, place), Palette(a.pressed),
                               a.caption);
    case AreaKind::Click: return MouseClickIn(a.button, a.col, a.row, Last(a.col, a.col2), Last(a.row, a.row2), true);
    case AreaKind::Repeat: return RepeatClickIn(a.button, a.col, a.row, Last(a.col, a.col2), Last(a.row, a.row2));
    case AreaKind::Drag: return MouseDragIn(a.button, a.col, a.row, Last(a.col, a.col2), Last(a.row, a.row2));
    case AreaKind::CloseBox: return CloseBoxClicked();
    }
    return false;
}

}  // namespace

// In "[L]ecture" the L is letter 11 counted from 0, which gives 38. A small letter gives the same
// code; a '[' at the very end or before a non-letter gives None.
KeyCode AltKeyOf(std::string_view caption) {
    const size_t open = caption.find('[');
    if (open == std::string_view::npos || open + 1 >= caption.size()) return key::None;
    const char c = caption[open + 1];
    if (c >= 'a' && c <= 'z') return kLetterScans[c - 'a'];
    if (c >= 'A' && c <= 'Z') return kLetterScans[c - 'A'];
    return key::None;
}

int AreaOfAltKey(std::span<const Area> areas, KeyCode k) {
    // Captions without a hot letter also give None, so without this test None would find the first
    // of them.
    if (k == key::None) return 0;
    for (size_t i = 0; i < areas.size(); ++i)
        if (AltKeyOf(areas[i].caption) == k) return static_cast<int>(i) + 1;
    return 0;
}

void DrawArea(const Area& a, const AreaLook& look, int place) {
    if (a.kind == AreaKind::Button)
        DrawButton(a.col, a.row, look.shadow, AttrOf(a, look, place), Palette(a.pressed), a.caption);
    else if (a.kind == AreaKind::MenuItem)
        DrawMenuItem(a.col, a.row, look.shadow, AttrOf(a, look, place), Palette(a.pressed), a.caption);
}

void DrawAreas(std::span<const Area> areas, const AreaLook& look) {
    for (size_t i = 0; i < areas.size(); ++i) DrawArea(areas[i], look, static_cast<int>(i) + 1);
}

AreaHit PollAreas(std::span<const Area> areas, const AreaLook& look) {
    return HitAreas(areas, look, PollEvent());
}

AreaHit HitAreas(std::span<const Area> areas, const AreaLook& look, const Event& event) {
    AreaHit hit{.event = event, .value = OneByteKey(event)};
    const SameLook sameLook;
    for (size_t i = 0; i < areas.size(); ++i) {
        if (!Hit(areas[i], look, static_cast<int>(i) + 1)) continue;
        hit.area = &areas[i];
        // Assigned at each hit, so where areas overlap the later one in the table wins over the
        // earlier one and over the key.
        hit.value = areas[i].action;
        // A drag ends the walk, so no later area can replace its action.
        if (areas[i].kind == AreaKind::Drag) {
            hit.dragged = true;
            break;
        }
    }
    return hit;
}

}  // namespace tui
