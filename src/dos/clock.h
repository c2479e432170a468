#pragma once
// Clock services: a monotonic millisecond count, delay, time of day with
// hundredths and today's date. Both run on the machine's backend, so tests
// drive a virtual clock.
#include <cstdint>

namespace dos {

struct TimeOfDay { int hour, minute, second, hundredths; };
struct Date { int year, month, day, dayOfWeek; };

uint64_t Milliseconds();
void Delay(int ms);          // keeps the screen and input alive while waiting
TimeOfDay GetTime();
Date GetDate();

}  // namespace dos
