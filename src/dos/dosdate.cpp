/*
 * Converts between host time and packed DOS dates and times, using the host's local time zone both
 * ways.
 */
#include "dos/dosdate.h"

namespace dos {

void PackHostTime(std::time_t when, uint16_t& date, uint16_t& time) {
    std::tm local{};
    if (!localtime_r(&when, &local) || local.tm_year < 80) {
        date = PackDosDate(1980, 1, 1);
        time = 0;
        return;
    }
    if (local.tm_year > 207) {
        date = PackDosDate(2107, 12, 31);
        time = PackDosTime(23, 59, 58);
        return;
    }
    date = PackDosDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second, 60, becomes 59, which packs as 29 and unpacks as 58.
    time = PackDosTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
}

std::time_t HostTimeOf(uint16_t date, uint16_t time) {
    DateParts d = UnpackDosDate(date);
    TimeParts t = UnpackDosTime(time);
    std::tm local{};
    local.tm_year = d.year - 1900;
    local.tm_mon = d.month - 1;
    local.tm_mday = d.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    // -1 makes mktime work out whether summer time applies; the packed form does not record it.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace dos
