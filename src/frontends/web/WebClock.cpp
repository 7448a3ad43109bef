// The clock of screen/Clock.h in the browser build: the browser's own clock and time zone,
// which the page has anyway, rather than the C library's local time, which would bring its
// time zone code and the script that feeds it into the page's download.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "screen/Clock.h"

// clang-format off
EM_JS(double, syllogridMillisecondsSinceEpoch, (), {
  return Date.now();
});

EM_JS(int, syllogridLocalSecondOfDayAt, (double secondsSinceEpoch), {
  const local = new Date(secondsSinceEpoch * 1000);
  return (local.getHours() * 60 + local.getMinutes()) * 60 + local.getSeconds();
});
// clang-format on

namespace syllogrid {

ClockReading readClock() {
  const auto milliseconds = static_cast<std::int64_t>(syllogridMillisecondsSinceEpoch());
  return {milliseconds / 1000, static_cast<int>(milliseconds % 1000 / 10)};
}

std::int32_t localHundredthsAt(ClockReading reading) {
  const int second = syllogridLocalSecondOfDayAt(static_cast<double>(reading.seconds));
  return hundredthsOfDay(0, 0, second, reading.hundredths);
}

std::int32_t localHundredthsSinceMidnight() {
  return localHundredthsAt(readClock());
}

}  // namespace syllogrid
