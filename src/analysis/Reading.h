// The reading under which a form is judged: the traditional one, which takes every term to
// name something, or the Boolean one, which takes no term to.
#pragma once

#include <cstdint>

namespace syllogrid {

enum class Reading : std::uint8_t {
  Traditional = 0,
  Boolean = 1,
};

}  // namespace syllogrid
