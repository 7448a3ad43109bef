// The local clock, read through the C library.
#include "screen/Clock.h"

#include <chrono>
#include <ctime>

namespace syllogrid {

std::int32_t localHundredthsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  const int hundredths = static_cast<int>(sinceEpoch.count() % 1000 / 10);
  // A leap second (tm_sec 60) still counts within the day.
  return hundredthsOfDay(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                         hundredths);
}

}  // namespace syllogrid
