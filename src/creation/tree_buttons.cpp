#include "creation/tree_buttons.h"

#include <array>

#include "tui/screen.h"

namespace creation {

namespace {

using tui::Palette;
using tui::Role;

constexpr int kButtonCol = 63;

struct ButtonLook {
    std::string_view caption;
    int row;
    tui::Role role;
    tui::KeyCode hotKey;
};

constexpr std::array<ButtonLook, 4> kButtons = {{
    {"  [V]oir  ", 14, Role::Dialog10, tui::key::AltV},
    {"   [O]k   ", 16, Role::DefaultButton13, tui::key::AltO},
    {"  [A]ide  ", 18, Role::Dialog10, tui::key::AltA},
    {" [Q]uitte ", 20, Role::Dialog10, tui::key::AltQ},
}};

const ButtonLook& Look(TreeButton button) { return kButtons[static_cast<size_t>(button)]; }

}  // namespace

void DrawTreeButton(TreeButton button) {
    const ButtonLook& b = Look(button);
    tui::DrawButton(kButtonCol, b.row, Palette(Role::MainBackground1), Palette(b.role), Palette(Role::Pressed12),
                    b.caption);
}

void ClearTreeButton(TreeButton button) {
    const ButtonLook& b = Look(button);
    tui::FillArea(kButtonCol, b.row, kButtonCol + tui::CaptionWidth(b.caption) + 3, b.row + 1,
                  Palette(Role::MainBackground1));
}

tui::KeyCode TreeButtonClicked(bool withView) {
    for (const ButtonLook& b : kButtons) {
        if (!withView && b.hotKey == tui::key::AltV) continue;
        if (tui::ButtonClicked(tui::kLeftButton, kButtonCol, b.row, Palette(Role::MainBackground1), Palette(b.role),
                               Palette(Role::Pressed12), b.caption))
            return b.hotKey;
    }
    return tui::key::None;
}

}  // namespace creation
