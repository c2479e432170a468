#include "creation/tree_buttons.h"

#include <array>

#include "tui/areas.h"
#include "tui/screen.h"

namespace creation {

namespace {

using tui::Palette;
using tui::Role;

constexpr int kButtonCol = 63;

// In the order they are polled; "[V]oir" first, so that the dialog polls the rest.
const std::array<tui::Area, 4> kButtons = {{
    {.col = kButtonCol, .row = 14, .caption = "  [V]oir  ", .action = tui::key::AltV},
    {.col = kButtonCol, .row = 16, .caption = "   [O]k   ", .action = tui::key::AltO, .attr = Role::DefaultButton13},
    {.col = kButtonCol, .row = 18, .caption = "  [A]ide  ", .action = tui::key::AltA},
    {.col = kButtonCol, .row = 20, .caption = " [Q]uitte ", .action = tui::key::AltQ},
}};

const tui::Area& AreaOf(TreeButton button) { return kButtons[static_cast<size_t>(button)]; }
tui::AreaLook Look() { return {.shadow = Palette(Role::MainBackground1)}; }

}  // namespace

void DrawTreeButton(TreeButton button) { tui::DrawArea(AreaOf(button), Look(), 0); }

void ClearTreeButton(TreeButton button) {
    const tui::Area& b = AreaOf(button);
    tui::FillArea(b.col, b.row, b.col + tui::CaptionWidth(b.caption) + 3, b.row + 1, Palette(Role::MainBackground1));
}

tui::KeyCode TreeButtonClicked(bool withView) {
    return tui::HitAreas(std::span(kButtons).subspan(withView ? 0 : 1), Look(), {}).value;
}

}  // namespace creation
