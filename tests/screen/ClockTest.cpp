// The clock that seeds the random source: hundredths of a second since local midnight.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "screen/Clock.h"

namespace syllogrid {
namespace {

TEST(ClockTest, HundredthsCountFromMidnight) {
  struct Case {
    int hour, minute, second, hundredths;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {0, 0, 0, 99, 99},
      {0, 0, 1, 0, 100},
      {0, 1, 0, 0, 6'000},
      {1, 0, 0, 0, 360'000},
      {12, 34, 56, 78, 4'529'678},
      {23, 59, 59, 99, 8'639'999},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hundredthsOfDay(c.hour, c.minute, c.second, c.hundredths), c.expected)
        << c.hour << ":" << c.minute << ":" << c.second << "." << c.hundredths;
  }
}

TEST(ClockTest, LocalClockAgreesWithTheCLibrary) {
  // Read the C library's local time on both sides of the clock; the two readings are at most
  // a second apart unless midnight passed between them.
  const auto secondsOfDay = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  };
  const int before = secondsOfDay();
  const std::int32_t clock = localHundredthsSinceMidnight();
  const int after = secondsOfDay();
  EXPECT_GE(clock, 0);
  EXPECT_LT(clock, 8'640'000);
  if (after >= before) {
    EXPECT_GE(clock / 100, before);
    EXPECT_LE(clock / 100, after);
  }
}

}  // namespace
}  // namespace syllogrid
