// The world's things and classes, and the sets of members worked out from them.
#include "analysis/World.h"

#include <array>
#include <cstddef>

namespace syllogrid {
namespace {

struct ClassName {
  std::string_view name;
  std::string_view picturedAs;  // for a class without members: the class it is pictured as
};

// The classes, the most familiar first: a counterexample prefers the classes nearer the top.
// clang-format off
constexpr std::array<ClassName, 21> classNames = {{
  {"dogs", ""},     {"cats", ""},    {"animals", ""},  {"birds", ""},    {"fish", ""},
  {"mammals", ""},  {"horses", ""},  {"insects", ""},  {"plants", ""},   {"trees", ""},
  {"flowers", ""},  {"machines", ""}, {"cars", ""},    {"planes", ""},   {"fliers", ""},
  {"whales", ""},   {"bats", ""},    {"people", ""},   {"humans", ""},   {"persons", ""},
  {"unicorns", "horses"},
}};
// clang-format on

struct Thing {
  std::string_view name;
  std::string_view classes;  // the names of its classes, separated by blanks
};

// clang-format off
constexpr std::array<Thing, 40> things = {{
  {"beagle",      "dogs mammals animals"},
  {"poodle",      "dogs mammals animals"},
  {"collie",      "dogs mammals animals"},
  {"siamese",     "cats mammals animals"},
  {"persian",     "cats mammals animals"},
  {"pony",        "horses mammals animals"},
  {"racehorse",   "horses mammals animals"},
  {"blue whale",  "whales mammals animals"},
  {"humpback",    "whales mammals animals"},
  {"fruit bat",   "bats mammals animals fliers"},
  {"vampire bat", "bats mammals animals fliers"},
  {"Ann",         "people humans persons mammals animals"},
  {"Ben",         "people humans persons mammals animals"},
  {"robin",       "birds animals fliers"},
  {"eagle",       "birds animals fliers"},
  {"parrot",      "birds animals fliers"},
  {"penguin",     "birds animals"},
  {"ostrich",     "birds animals"},
  {"trout",       "fish animals"},
  {"salmon",      "fish animals"},
  {"shark",       "fish animals"},
  {"goldfish",    "fish animals"},
  {"bee",         "insects animals fliers"},
  {"butterfly",   "insects animals fliers"},
  {"ant",         "insects animals"},
  {"oak",         "trees plants"},
  {"pine",        "trees plants"},
  {"birch",       "trees plants"},
  {"rose",        "flowers plants"},
  {"tulip",       "flowers plants"},
  {"daisy",       "flowers plants"},
  {"fern",        "plants"},
  {"moss",        "plants"},
  {"taxi",        "cars machines"},
  {"jeep",        "cars machines"},
  {"jet",         "planes machines fliers"},
  {"airliner",    "planes machines fliers"},
  {"clock",       "machines"},
  {"robot",       "machines"},
  {"tractor",     "machines"},
}};
// clang-format on
static_assert(things.size() <= 64, "a set of things fits in one Things");

// Whether the blank-separated `list` names `word`.
constexpr bool lists(std::string_view list, std::string_view word) {
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(' ', start);
    if (end == std::string_view::npos) end = list.size();
    if (list.substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

// Each thing lists only classes of the world: as many of them as it lists words.
constexpr bool everyListedClassExists() {
  for (const Thing& thing : things) {
    std::size_t words = 1;
    for (char c : thing.classes) words += c == ' ' ? 1 : 0;
    std::size_t known = 0;
    for (const ClassName& name : classNames) known += lists(thing.classes, name.name) ? 1 : 0;
    if (known != words) return false;
  }
  return true;
}
static_assert(everyListedClassExists(), "each thing lists only classes of the world");

constexpr Things membersOf(std::string_view name) {
  Things members = 0;
  for (std::size_t t = 0; t < things.size(); ++t) {
    if (lists(things[t].classes, name)) members |= Things{1} << t;
  }
  return members;
}

constexpr std::array<WorldClass, classNames.size()> makeClasses() {
  std::array<WorldClass, classNames.size()> classes = {};
  for (std::size_t c = 0; c < classNames.size(); ++c) {
    classes[c].name = classNames[c].name;
    classes[c].members = membersOf(classNames[c].name);
    classes[c].pictured =
        classNames[c].picturedAs.empty() ? classes[c].members : membersOf(classNames[c].picturedAs);
  }
  return classes;
}

constexpr std::array<WorldClass, classNames.size()> classes = makeClasses();

constexpr bool onlyEmptyClassesArePictured() {
  for (std::size_t c = 0; c < classNames.size(); ++c) {
    if (classNames[c].picturedAs.empty() != (classes[c].members != 0)) return false;
    if (classes[c].pictured == 0) return false;
  }
  return true;
}
static_assert(onlyEmptyClassesArePictured(),
              "a class without members, and only such a class, is pictured as one with members");

}  // namespace

std::span<const WorldClass> worldClasses() {
  return classes;
}

std::vector<std::string_view> memberNames(Things members) {
  std::vector<std::string_view> names;
  for (std::size_t t = 0; t < things.size(); ++t) {
    if ((members >> t & 1U) != 0) names.push_back(things[t].name);
  }
  return names;
}

}  // namespace syllogrid
