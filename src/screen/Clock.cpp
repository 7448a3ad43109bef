// The local clock, read through the C library.
#include "screen/Clock.h"

#include <chrono>
#include <ctime>

namespace syllogrid {

ClockReading readClock() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  return {static_cast<std::int64_t>(std::chrono::system_clock::to_time_t(now)),
          static_cast<int>(sinceEpoch.count() % 1000 / 10)};
}

std::int32_t localHundredthsAt(ClockReading reading) {
  const auto seconds = static_cast<std::time_t>(reading.seconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  // A leap second (tm_sec 60) still counts within the day.
  return hundredthsOfDay(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                         reading.hundredths);
}

std::int32_t localHundredthsSinceMidnight() {
  return localHundredthsAt(readClock());
}

}  // namespace syllogrid
