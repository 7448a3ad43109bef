// The reading under which the tutor judges forms and draws diagrams.
//
// Under the traditional reading every term is taken to name something, so a universal
// premise also says that its subject exists: the diagram adds the marks of that existence,
// and 24 forms are valid. Under the Boolean reading no term is taken to name anything: the
// diagram shows only what the premises say, 15 forms are valid, and a form that draws a
// particular conclusion from two universal premises commits the existential fallacy. The
// catalogue, the diagram and the programs' options all use this one enumeration.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace syllogrid {

enum class Reading : std::uint8_t {
  Traditional = 0,
  Boolean = 1,
};

struct ReadingName {
  std::string_view name;
  Reading value = Reading::Traditional;
};

// The readings by the names that the options (--reading) and the state report use.
// clang-format off
constexpr std::array<ReadingName, 2> ReadingNames = {{
    {"traditional", Reading::Traditional},
    {"boolean",     Reading::Boolean},
}};
// clang-format on
static_assert(ReadingNames[0].value == Reading::Traditional &&
                  ReadingNames[1].value == Reading::Boolean,
              "each reading stands at its own number");

constexpr std::string_view readingName(Reading reading) {
  return ReadingNames[static_cast<std::size_t>(reading)].name;
}

}  // namespace syllogrid
