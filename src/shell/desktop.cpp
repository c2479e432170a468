/*
 * Repaints the whole screen from nothing, with the mouse pointer hidden while it is cleared, so
 * whatever stood there is lost.
 */
#include "shell/desktop.h"

#include "dos/console.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace shell {

void DrawDesktop() {
    using tui::Palette, tui::Role;
    tui::HideMouse();
    dos::TextBackground(Palette(Role::MainBackground1));
    dos::ClrScr();
    tui::ShowMouse();
    tui::DrawFrame(1, 1, 80, 23, Palette(Role::DesktopFrame2), 2);
}

}  // namespace shell
