#include "dos/keyboard.h"

#include <deque>

#include "dos/backend.h"

namespace dos {
namespace {

constexpr size_t kTypeAhead = 64;
constexpr uint8_t kScanF1 = 59;

struct KeyboardState {
    std::deque<BiosKey> buffer;
    int pendingScan = -1;    // ReadKey gave the zero byte of an extended key
    uint8_t shift = 0;
    std::function<void()> helpHook;
    bool inHelp = false;
};

KeyboardState& State() {
    static KeyboardState state;
    return state;
}

// The one place F1 is taken: at the head of the buffer, when a loop looks.
// The hook's own loop looks again, sees the keys typed after F1 in order, and
// finds F1 swallowed while it runs.
void FilterHelpKey() {
    auto& s = State();
    while (!s.buffer.empty() && s.helpHook && s.buffer.front().ch == 0 && s.buffer.front().scan == kScanF1) {
        s.buffer.pop_front();
        if (s.inHelp) continue;   // a help window already open swallows it
        s.inHelp = true;
        auto hook = s.helpHook;
        hook();
        s.inHelp = false;
    }
}

bool Buffered() {
    auto& s = State();
    FilterHelpKey();
    return s.pendingScan >= 0 || !s.buffer.empty();
}

}  // namespace

void PushKey(BiosKey key, uint8_t shiftFlags) {
    auto& s = State();
    s.shift = shiftFlags;
    if (s.buffer.size() < kTypeAhead) s.buffer.push_back(key);
}

void SetShiftFlags(uint8_t flags) { State().shift = flags; }

bool KeyPressed() {
    if (Buffered()) {
        Poll(0);
        return Buffered();
    }
    Poll();
    return Buffered();
}

bool KeyPressedNow() {
    Poll(0);
    return Buffered();
}

uint8_t ReadKey() {
    auto& s = State();
    if (s.pendingScan >= 0) {
        auto scan = static_cast<uint8_t>(s.pendingScan);
        s.pendingScan = -1;
        return scan;
    }
    BiosKey key = ReadBiosKey();
    if (key.ch == 0) s.pendingScan = key.scan;
    return key.ch;
}

BiosKey ReadBiosKey() {
    auto& s = State();
    if (s.pendingScan >= 0) {   // the rest of a key half read by ReadKey
        BiosKey rest{0, static_cast<uint8_t>(s.pendingScan)};
        s.pendingScan = -1;
        return rest;
    }
    for (FilterHelpKey(); s.buffer.empty(); FilterHelpKey()) Poll();
    BiosKey key = s.buffer.front();
    s.buffer.pop_front();
    return key;
}

void FlushKeys() {
    // The scan code of an extended key half read by ReadKey is the run-time
    // library's, not the BIOS buffer's: it survives the flush.
    Machine().DrainInput();
    State().buffer.clear();
}

uint8_t ShiftFlags() { return State().shift; }

void SetHelpHook(std::function<void()> hook) { State().helpHook = std::move(hook); }
void ClearHelpHook() { State().helpHook = nullptr; }

void ResetKeyboard() {
    auto& s = State();
    s.buffer.clear();
    s.pendingScan = -1;
    s.shift = 0;
    s.helpHook = nullptr;
    s.inHelp = false;
}

}  // namespace dos
