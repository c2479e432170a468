#include "shell/desktop.h"

#include "dos/console.h"
#include "tui/input.h"
#include "tui/screen.h"

namespace shell {

void DrawDesktop() {
    using tui::Palette;
    tui::HideMouse();
    dos::TextBackground(Palette[1]);
    dos::ClrScr();
    tui::ShowMouse();
    tui::DrawFrame(1, 1, 80, 23, Palette[2], 2);
}

}  // namespace shell
