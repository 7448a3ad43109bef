// The world's things and classes, and the sets of members worked out from them.
#include "analysis/World.h"

#include <array>
#include <cstddef>

namespace syllogrid {
namespace {

// The classes, the most familiar first: a counterexample prefers the classes nearer the top.
// clang-format off
constexpr std::array<std::string_view, 23> classNames = {{
  "dogs",    "cats",     "animals", "birds",  "fish",    "mammals", "horses",  "insects",
  "plants",  "trees",    "flowers", "machines", "cars",  "planes",  "flying things",  "whales",
  "bats",    "people",   "humans",  "human beings", "unicorns", "winged horses", "mythical beasts",
}};
// clang-format on

enum class Existence { Real, Imaginary };

struct Thing {
  std::string_view name;
  std::string_view classes;   // the names of its classes, separated by ", "
  std::string_view doubtful;  // the classes some readers count it in and others do not
  Existence existence = Existence::Real;
};

// The people are counted among the mammals and the animals, or among neither, as a reader
// takes them.
// clang-format off
constexpr std::array<Thing, 42> things = {{
  {"beagle",       "dogs, mammals, animals", ""},
  {"poodle",       "dogs, mammals, animals", ""},
  {"collie",       "dogs, mammals, animals", ""},
  {"siamese",      "cats, mammals, animals", ""},
  {"persian",      "cats, mammals, animals", ""},
  {"pony",         "horses, mammals, animals", ""},
  {"racehorse",    "horses, mammals, animals", ""},
  {"blue whale",   "whales, mammals, animals", ""},
  {"humpback",     "whales, mammals, animals", ""},
  {"fruit bat",    "bats, mammals, animals, flying things", ""},
  {"vampire bat",  "bats, mammals, animals, flying things", ""},
  {"Ann",          "people, humans, human beings", "mammals, animals"},
  {"Ben",          "people, humans, human beings", "mammals, animals"},
  {"robin",        "birds, animals, flying things", ""},
  {"eagle",        "birds, animals, flying things", ""},
  {"parrot",       "birds, animals, flying things", ""},
  {"penguin",      "birds, animals", ""},
  {"ostrich",      "birds, animals", ""},
  {"trout",        "fish, animals", ""},
  {"salmon",       "fish, animals", ""},
  {"shark",        "fish, animals", ""},
  {"goldfish",     "fish, animals", ""},
  {"bee",          "insects, animals, flying things", ""},
  {"butterfly",    "insects, animals, flying things", ""},
  {"ant",          "insects, animals", ""},
  {"oak",          "trees, plants", ""},
  {"pine",         "trees, plants", ""},
  {"birch",        "trees, plants", ""},
  {"rose",         "flowers, plants", ""},
  {"tulip",        "flowers, plants", ""},
  {"daisy",        "flowers, plants", ""},
  {"fern",         "plants", ""},
  {"moss",         "plants", ""},
  {"taxi",         "cars, machines", ""},
  {"jeep",         "cars, machines", ""},
  {"jet",          "planes, machines, flying things", ""},
  {"airliner",     "planes, machines, flying things", ""},
  {"clock",        "machines", ""},
  {"robot",        "machines", ""},
  {"tractor",      "machines", ""},
  {"unicorn",      "unicorns, horses, mammals, animals, mythical beasts", "", Existence::Imaginary},
  {"winged horse", "winged horses, horses, mammals, animals, flying things, mythical beasts", "",
   Existence::Imaginary},
}};
// clang-format on
static_assert(things.size() <= 64, "a set of things fits in one Things");

// Whether the list of names separated by ", " names `word`.
constexpr bool lists(std::string_view list, std::string_view word) {
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(", ", start);
    if (end == std::string_view::npos) end = list.size();
    if (list.substr(start, end - start) == word) return true;
    start = end + 2;
  }
  return false;
}

constexpr std::size_t namesIn(std::string_view list) {
  if (list.empty()) return 0;
  std::size_t names = 1;
  for (std::size_t at = list.find(", "); at != std::string_view::npos;
       at = list.find(", ", at + 2)) {
    ++names;
  }
  return names;
}

// Each thing lists only classes of the world, a class at most once.
constexpr bool everyListedClassExists() {
  for (const Thing& thing : things) {
    std::size_t known = 0;
    for (std::string_view name : classNames) {
      const int listed =
          (lists(thing.classes, name) ? 1 : 0) + (lists(thing.doubtful, name) ? 1 : 0);
      if (listed > 1) return false;
      known += static_cast<std::size_t>(listed);
    }
    if (known != namesIn(thing.classes) + namesIn(thing.doubtful)) return false;
  }
  return true;
}
static_assert(everyListedClassExists(), "each thing lists only classes of the world, once");

// The things whose rows list `name`: among their classes, among their doubtful ones, of the
// given existence.
constexpr Things thingsListing(std::string_view name, bool doubtfulToo, Existence existence) {
  Things listing = 0;
  for (std::size_t t = 0; t < things.size(); ++t) {
    if (things[t].existence != existence) continue;
    if (lists(things[t].classes, name) || (doubtfulToo && lists(things[t].doubtful, name))) {
      listing |= Things{1} << t;
    }
  }
  return listing;
}

constexpr std::array<WorldClass, classNames.size()> makeClasses() {
  std::array<WorldClass, classNames.size()> classes = {};
  for (std::size_t c = 0; c < classNames.size(); ++c) {
    classes[c].name = classNames[c];
    classes[c].members = thingsListing(classNames[c], false, Existence::Real);
    classes[c].possible = thingsListing(classNames[c], true, Existence::Real);
    classes[c].imagined = thingsListing(classNames[c], false, Existence::Imaginary);
  }
  return classes;
}

constexpr std::array<WorldClass, classNames.size()> classes = makeClasses();

// A class of imaginary things is still pictured with some, and every class has members or is
// such a class: none is empty in every way.
constexpr bool everyClassHasSomething() {
  for (const WorldClass& c : classes) {
    if (c.members == 0 && c.imagined == 0) return false;
    if (c.members == 0 && c.possible != 0) return false;
  }
  return true;
}
static_assert(everyClassHasSomething(),
              "every class has members, or is one of imaginary things a reader pictures");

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
