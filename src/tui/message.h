#pragma once
// Message and confirmation boxes, the row-25 prompts used while external
// programs write to the screen, the status line, and the shared looks of
// button rows.
#include <cstdint>
#include <string_view>

#include "tui/input.h"

namespace tui {

// The four kinds by number: Inform (1) and Confirm (2) are centred, InformAt
// (3) and ConfirmAt (4) have their left frame column at col. Inform boxes have
// " Annule " only and answer false; Confirm boxes add " Valide " and answer
// true for Enter or " Valide ". A value outside 1..4 shows nothing and answers
// false. Bracketed parts of text stand out.
enum class BoxKind : uint8_t { Inform = 1, Confirm = 2, InformAt = 3, ConfirmAt = 4 };
bool MessageBox(BoxKind kind, int col, std::string_view text);

// The tone of the boxes' beep and of ConfirmAbort's, in Hz; the program tells
// it from its settings when they load and when the user changes it.
void SetBeepTone(int frequency);

// Reads the key that interrupted a long operation; Esc asks on row 25 and the
// answer is true only when the user then confirms with Enter.
bool ConfirmAbort();

// Reads the key that came while a child program runs; Esc asks "Annulez ou
// confirmez l'arrêt" in a box and the answer is true when the stop is
// confirmed. Other keys are dropped.
bool ConfirmChildStop();

// Row-25 prompt after an external program wrote to the screen; waits for
// Enter or a left click anywhere.
void WaitReturnOrClick();

// Rows 24-25 cleared to the main background, text centred on row 24.
void StatusLine(std::string_view text);
// A note centred on row 25, under the buttons of row 24, for a state that
// lasts while the screen runs; StatusLine clears it.
void StatusNote(std::string_view text);
// A note on row 25 that must be seen before its screen goes (a write that
// failed as the screen closed): a beep, the note, then any key or a click.
void HeldNote(std::string_view text);

uint8_t ButtonRowAttr(int selected, int index);   // the focused button of a row in DefaultButton13, others Dialog10
uint8_t HotColour(uint8_t attr, uint8_t colour);  // attr's background with foreground colour (15 on monochrome)
void DrawOkHelpQuit();                            // "  [O]k  ", " [A]ide ", "[Q]uitter" on row 24
KeyCode OkHelpQuitClicked();                      // the hot key (Alt+O, Alt+A, Alt+Q) of the one clicked, or none

}  // namespace tui
