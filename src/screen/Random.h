// The random source: a seedable Mersenne Twister whose values are turned into [0, 1) by our
// own arithmetic, so that one seed gives the same questions on every standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "screen/Clock.h"

namespace syllogrid {

class RandomSource {
 public:
  void seed(std::uint32_t value) {
    engine_.seed(value);
    seedTime_.reset();
  }
  // Seeds the source with the hundredths of `time` when its first value is drawn: the same
  // values as seed() with them, but a time of day on the clock is worked out only if a value
  // is ever drawn.
  void seedWhenDrawn(TimeOfDay time) { seedTime_ = time; }
  // A uniform value r with 0 <= r < 1: 32 random bits over 2^32.
  double unit() {
    if (seedTime_) seed(static_cast<std::uint32_t>(seedTime_->hundredthsSinceMidnight()));
    return static_cast<double>(engine_()) / 4294967296.0;
  }

 private:
  std::mt19937 engine_{5489U};
  std::optional<TimeOfDay> seedTime_;
};

}  // namespace syllogrid
