#pragma once
// BIOS keyboard: the type-ahead buffer of keys (character and scan code), the
// Ctrl and left-Shift state of the last event, and the help hook that takes F1
// out of the buffer when a loop looks at the input.
#include <cstdint>
#include <functional>

namespace dos {

struct BiosKey {
    uint8_t ch = 0;    // 0 for an extended key
    uint8_t scan = 0;
};

constexpr uint8_t kShiftLeft = 0x02;
constexpr uint8_t kShiftCtrl = 0x04;

// Called by the backends as keys arrive; nothing runs from here.
void PushKey(BiosKey key, uint8_t shiftFlags = 0);
void SetShiftFlags(uint8_t flags);

// The program's side. KeyPressed and ReadKey poll the machine (frames out, input in).
// Every look at the buffer first passes it through the help filter: an F1 at
// its head goes to the help hook when one is set, whatever loop is looking.
bool KeyPressed();
// The same look for loops that work between their looks (a scan, a walk, a run
// of tools): the poll never blocks, where KeyPressed may once the screen
// seems idle.
bool KeyPressedNow();
uint8_t ReadKey();                 // a character, or 0 then the scan code at the next call
BiosKey ReadBiosKey();             // waits; the whole key at once
void FlushKeys();
uint8_t ShiftFlags();

// The help hook runs from inside whatever loop looks at the keys; while it runs
// F1 is swallowed.
void SetHelpHook(std::function<void()> hook);
void ClearHelpHook();

void ResetKeyboard();              // tests: empty buffer, no pending scan code, no hook

}  // namespace dos
