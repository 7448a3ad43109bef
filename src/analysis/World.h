// The small world of familiar things from which counterexamples are drawn.
//
// Each thing of the world (a beagle, an oak, a jet) belongs to the classes its row lists, and a
// class's members are the things that list it. The facts are everyday ones, chosen so that
// what holds between two classes here holds in the world a student knows: every dog is a
// mammal, no bird is a fish, some birds fly and some do not. One class, the unicorns, has no
// members, for the Boolean reading's counterexamples.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace syllogrid {

// A set of things of the world, one bit per thing.
using Things = std::uint64_t;

struct WorldClass {
  std::string_view name;  // a plural noun: "dogs"
  Things members = 0;
  // The members it is pictured with: its members, except for a class with none, which is
  // pictured as the class it is told of as (unicorns as horses).
  Things pictured = 0;
};

// The classes of the world, the most familiar first.
std::span<const WorldClass> worldClasses();

// The names of a set's members, in the world's order.
std::vector<std::string_view> memberNames(Things members);

}  // namespace syllogrid
