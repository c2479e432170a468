/*
 * Tells double clicks by remembering the previous press's cell sum and time.
 */
#include "tui/double_click.h"

#include "dos/clock.h"

namespace tui {

bool ClickTracker::Click(int col, int row, int64_t hundredths) {
    // A press 29 hundredths later still counts, one 30 later does not.
    bool dbl = col + row == lastSum_ && lastTime_ + 30 > hundredths;
    lastSum_ = col + row;
    lastTime_ = hundredths;
    return dbl;
}

int64_t HundredthsOfDay() {
    dos::TimeOfDay t = dos::GetTime();
    return ((t.hour * 60 + t.minute) * 60 + t.second) * 100LL + t.hundredths;
}

}  // namespace tui
