#include "dos/host_clock.h"

#include <chrono>

namespace dos {

uint64_t HostMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void HostWall(int64_t& seconds, int& hundredths) {
    using namespace std::chrono;
    auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    seconds = now / 1000;
    hundredths = static_cast<int>(now % 1000 / 10);
}

}  // namespace dos
