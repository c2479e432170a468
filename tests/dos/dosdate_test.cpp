#include "dos/dosdate.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DosDate, PackingAtTheEndsOfTheRange) {
    EXPECT_EQ(dos::PackDosDate(1980, 1, 1), 0x0021);
    EXPECT_EQ(dos::PackDosDate(2107, 12, 31), 0xFF9F);
    EXPECT_EQ(dos::PackDosTime(0, 0, 0), 0);
    EXPECT_EQ(dos::PackDosTime(23, 59, 59), 0xBF7D);
    auto d = dos::UnpackDosDate(0xFF9F);
    EXPECT_EQ(d.year, 2107);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    auto t = dos::UnpackDosTime(dos::PackDosTime(13, 45, 31));
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.minute, 45);
    EXPECT_EQ(t.second, 30);   // two-second steps
}

TEST(DosDate, HostTimesAreClampedToWhatDosHolds) {
    setenv("TZ", "UTC", 1);
    tzset();
    uint16_t date = 0, time = 0;
    dos::PackHostTime(0, date, time);                       // 1970
    EXPECT_EQ(date, dos::PackDosDate(1980, 1, 1));
    EXPECT_EQ(time, 0);
    dos::PackHostTime(4'500'000'000LL, date, time);         // 2112
    EXPECT_EQ(date, dos::PackDosDate(2107, 12, 31));
    EXPECT_EQ(time, dos::PackDosTime(23, 59, 58));
    dos::PackHostTime(1'000'000'000, date, time);           // 2001-09-09 01:46:40 UTC
    EXPECT_EQ(date, dos::PackDosDate(2001, 9, 9));
    EXPECT_EQ(time, dos::PackDosTime(1, 46, 40));
    unsetenv("TZ");
    tzset();
}

}  // namespace
