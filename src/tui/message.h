#pragma once
// Message and confirmation boxes, the row-25 prompts used while external
// programs write to the screen, the status line, and the shared looks of
// button rows.
#include <cstdint>
#include <string_view>

namespace tui {

// Kinds: 1 centred, " Annule " only; 2 centred, " Annule " and " Valide ";
// 3 and 4 the same with the left frame column at col. Kinds 1 and 3 inform and
// answer false; 2 and 4 answer true for Enter or " Valide ". Any other kind
// shows nothing and answers false. Bracketed parts of text stand out.
bool MessageBox(int kind, int col, std::string_view text);

// Reads the key that interrupted a long operation; Esc asks on row 25 and the
// answer is true only when the user then confirms with Enter.
bool ConfirmAbort();

// Row-25 prompt after an external program wrote to the screen; waits for
// Enter or a left click anywhere.
void WaitReturnOrClick();

// Rows 24-25 cleared to the main background, text centred on row 24.
void StatusLine(std::string_view text);
// A note centred on row 25, under the buttons of row 24, for a state that
// lasts while the screen runs; StatusLine clears it.
void StatusNote(std::string_view text);

uint8_t ButtonRowAttr(int selected, int index);   // the focused button of a row in role 13, others role 10
uint8_t HotColour(uint8_t attr, uint8_t colour);  // attr's background with foreground colour (15 on monochrome)
void DrawOkHelpQuit();                            // "  [O]k  ", " [A]ide ", "[Q]uitter" on row 24

}  // namespace tui
