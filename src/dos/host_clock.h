#pragma once
// The host's clocks, as the real backends give them to the machine: a
// monotonic count of milliseconds and the wall-clock time.
#include <cstdint>

namespace dos {

uint64_t HostMilliseconds();
void HostWall(int64_t& secondsSinceEpoch, int& hundredths);

}  // namespace dos
