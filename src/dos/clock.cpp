#include "dos/clock.h"

#include <ctime>

#include "dos/backend.h"

namespace dos {

uint64_t Milliseconds() { return Machine().Milliseconds(); }

void Delay(int ms) {
    // Waits in slices so that frames go out and typed keys are kept meanwhile.
    uint64_t end = Milliseconds() + static_cast<uint64_t>(ms > 0 ? ms : 0);
    Poll(0);
    for (uint64_t now = Milliseconds(); now < end; now = Milliseconds()) {
        int left = static_cast<int>(end - now);
        Machine().Sleep(left < kIdleWaitMs ? left : kIdleWaitMs);
    }
}

static std::tm LocalNow(int& hundredths) {
    int64_t seconds = 0;
    Machine().Wall(seconds, hundredths);
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

TimeOfDay GetTime() {
    int hundredths = 0;
    std::tm tm = LocalNow(hundredths);
    return {tm.tm_hour, tm.tm_min, tm.tm_sec, hundredths};
}

Date GetDate() {
    int hundredths = 0;
    std::tm tm = LocalNow(hundredths);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

}  // namespace dos
