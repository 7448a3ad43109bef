// The time of day as the tutor seeds its random source with it: hundredths of a second since
// local midnight, 0 to 8,639,999.
#pragma once

#include <cstdint>

namespace syllogrid {

// The hundredths since midnight of a time of day.
constexpr std::int32_t hundredthsOfDay(int hour, int minute, int second, int hundredths) {
  return ((hour * 60 + minute) * 60 + second) * 100 + hundredths;
}

// The hundredths since midnight now, by the local clock.
std::int32_t localHundredthsSinceMidnight();

}  // namespace syllogrid
