// The random source: a seedable Mersenne Twister whose values are turned into [0, 1) by our
// own arithmetic, so that one seed gives the same questions on every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace syllogrid {

class RandomSource {
 public:
  void seed(std::uint32_t value) { engine_.seed(value); }
  // A uniform value r with 0 <= r < 1: 32 random bits over 2^32.
  double unit() { return static_cast<double>(engine_()) / 4294967296.0; }

 private:
  std::mt19937 engine_{5489U};
};

}  // namespace syllogrid
