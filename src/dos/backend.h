#pragma once
// What the DOS machine needs of its host: send the current frame and take in
// what arrived (keys, mouse), a clock, and a speaker. The terminal backend and
// the scripted twin of the tests implement it.
#include <cstdint>
#include <memory>

namespace dos {

class Backend {
public:
    virtual ~Backend() = default;
    // Sends what changed on the screen, reads pending input into the keyboard
    // buffer and the mouse driver. When nothing new arrived it may block up to
    // waitMs. Returns true when input arrived.
    virtual bool Pump(int waitMs) = 0;
    virtual uint64_t Milliseconds() = 0;
    virtual void Sleep(int ms) = 0;
    virtual void Beep(int frequency, int ms) = 0;
    virtual void Wall(int64_t& secondsSinceEpoch, int& hundredths) = 0;
    // Takes in what the host has already received, without waiting and without
    // sending a frame: used before the type-ahead buffer is emptied.
    virtual void DrainInput() {}
    // The program read the mouse state without polling (a second test in the
    // same pass of a loop): a press held in view for a number of looks counts it.
    virtual void Looked() {}
    // Whether the next poll would send the frame. A screen that works between
    // polls may leave out drawing a state that no one would see, as long as
    // it draws the last one; a backend that keeps every state says true.
    virtual bool WantsFrame() { return true; }
};

// The machine's backend; a null backend (no screen, no input) until one is set.
Backend& Machine();
void SetMachine(std::unique_ptr<Backend> backend);
std::unique_ptr<Backend> TakeMachine();

// One poll of the machine, as every keyboard and mouse call does.
constexpr int kIdleWaitMs = 10;
bool Poll(int waitMs = kIdleWaitMs);
inline bool FrameWanted() { return Machine().WantsFrame(); }

}  // namespace dos
