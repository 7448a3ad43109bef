// The time of day as the tutor seeds its random source with it: hundredths of a second since
// local midnight, 0 to 8,639,999.
#pragma once

#include <cstdint>

namespace syllogrid {

// The hundredths since midnight of a time of day.
constexpr std::int32_t hundredthsOfDay(int hour, int minute, int second, int hundredths) {
  return ((hour * 60 + minute) * 60 + second) * 100 + hundredths;
}

// A reading of the system clock: whole seconds since the epoch, and the hundredths within
// that second.
struct ClockReading {
  std::int64_t seconds = 0;
  int hundredths = 0;
};

// The system clock now.
ClockReading readClock();

// The hundredths since local midnight at `reading`, in the local time zone.
std::int32_t localHundredthsAt(ClockReading reading);

// The hundredths since midnight now, by the local clock.
std::int32_t localHundredthsSinceMidnight();

// The time of day a seed is taken from: known in hundredths since midnight, or a reading of
// the system clock whose local time of day is worked out only when it is asked for. Working
// it out reads the time zone, which costs a start-up more than the rest of the clock does,
// so the tutor asks only when it first draws a random value.
class TimeOfDay {
 public:
  explicit constexpr TimeOfDay(std::int32_t hundredths) : hundredths_(hundredths) {}
  explicit constexpr TimeOfDay(ClockReading reading) : reading_(reading), onClock_(true) {}

  std::int32_t hundredthsSinceMidnight() const {
    return onClock_ ? localHundredthsAt(reading_) : hundredths_;
  }

 private:
  std::int32_t hundredths_ = 0;
  ClockReading reading_;
  bool onClock_ = false;
};

// The local clock read now, as a time of day.
inline TimeOfDay localTimeOfDay() {
  return TimeOfDay(readClock());
}

}  // namespace syllogrid
