// The clock that seeds the random source: hundredths of a second since local midnight.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "TimeZone.h"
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

// 2024-10-03 12:34:56 UTC, a day far from midnight and from any change of summer time.
constexpr std::int64_t NoonishUtc = 1'727'958'896;

TEST(ClockTest, AReadingIsWorkedOutInTheLocalTimeZone) {
  struct Case {
    const char* zone;
    ClockReading reading;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"UTC0", {0, 0}, 0},
      {"UTC0", {NoonishUtc, 78}, hundredthsOfDay(12, 34, 56, 78)},
      {"EST5", {NoonishUtc, 78}, hundredthsOfDay(7, 34, 56, 78)},
      {"JST-9", {NoonishUtc, 0}, hundredthsOfDay(21, 34, 56, 0)},
      // Five hours west of Greenwich, two in the morning is the evening before.
      {"EST5", {NoonishUtc - (10 * 3600 + 34 * 60 + 56), 5}, hundredthsOfDay(21, 0, 0, 5)},
      {"UTC0", {NoonishUtc + (11 * 3600 + 25 * 60 + 3), 99}, hundredthsOfDay(23, 59, 59, 99)},
      {"UTC0", {NoonishUtc + (11 * 3600 + 25 * 60 + 4), 0}, 0},
  };
  for (const Case& c : cases) {
    testing::TimeZoneForTest zone(c.zone);
    EXPECT_EQ(localHundredthsAt(c.reading), c.expected)
        << c.zone << " " << c.reading.seconds << "." << c.reading.hundredths;
    EXPECT_EQ(TimeOfDay(c.reading).hundredthsSinceMidnight(), c.expected) << c.zone;
  }
}

TEST(ClockTest, TheClockIsReadInHundredthsOfItsSecond) {
  // Read between two readings of the system clock, its seconds lie between theirs.
  const auto secondsNow = [] {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  };
  const std::time_t before = secondsNow();
  const ClockReading reading = readClock();
  const std::time_t after = secondsNow();
  EXPECT_GE(reading.seconds, before);
  EXPECT_LE(reading.seconds, after);
  EXPECT_GE(reading.hundredths, 0);
  EXPECT_LE(reading.hundredths, 99);
}

TEST(ClockTest, AKnownTimeOfDayIsKeptAsItIs) {
  testing::TimeZoneForTest zone("JST-9");
  for (const std::int32_t hundredths : {0, 4'321, 8'639'999}) {
    EXPECT_EQ(TimeOfDay(hundredths).hundredthsSinceMidnight(), hundredths);
  }
}

}  // namespace
}  // namespace syllogrid
