#pragma once
// Dates and times as DOS packs them in directory entries:
// date = (year - 1980) << 9 | month << 5 | day, time = hour << 11 | minute << 5 | second / 2.
#include <cstdint>
#include <ctime>

namespace dos {

struct DateParts { int year, month, day; };
struct TimeParts { int hour, minute, second; };

constexpr uint16_t PackDosDate(int year, int month, int day) {
    return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
constexpr uint16_t PackDosTime(int hour, int minute, int second) {
    return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}
constexpr DateParts UnpackDosDate(uint16_t date) {
    return {1980 + (date >> 9), date >> 5 & 0x0F, date & 0x1F};
}
constexpr TimeParts UnpackDosTime(uint16_t time) {
    return {time >> 11, time >> 5 & 0x3F, (time & 0x1F) * 2};
}

// A host time in local time, clamped to what DOS can hold (1980-01-01 00:00:00
// to 2107-12-31 23:59:58).
void PackHostTime(std::time_t when, uint16_t& date, uint16_t& time);
// The host time of a packed date and time, taken as local time.
std::time_t HostTimeOf(uint16_t date, uint16_t time);

}  // namespace dos
