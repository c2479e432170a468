#pragma once
// The double click of the list windows: a left press counts as the second of
// a double click when the sum of its column and row equals the last one's and
// it comes within 0.3 second, the time being the time of day in hundredths.
#include <cstdint>

namespace tui {

class ClickTracker {
public:
    bool Click(int col, int row, int64_t hundredths);   // true for a double click
    void Forget() { lastTime_ = 0; }

private:
    int lastSum_ = 0;
    int64_t lastTime_ = 0;
};

// The time of day in hundredths of a second, as the clock gives it.
int64_t HundredthsOfDay();

}  // namespace tui
