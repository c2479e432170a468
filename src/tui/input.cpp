#include "tui/input.h"

namespace tui {
MouseStateRecord MouseState;
void HideMouse() {}
void ShowMouse() {}
}  // namespace tui
