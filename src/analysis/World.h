// The small world of familiar things from which counterexamples are drawn.
//
// Each thing of the world (a beagle, an oak, a jet) belongs to the classes its row lists, and a
// class's members are the things that list it. The facts are everyday ones, chosen so that
// what holds between two classes here holds in the world a student knows: every dog is a
// mammal, no bird is a fish, some birds fly and some do not. Where readers differ (is a jet a
// flier? is a person an animal?) the thing lists the class as doubtful, and a sentence that
// depends on it is not taken as plainly true or false either way.
//
// The world also holds imaginary things, a unicorn and a winged horse, which belong to no
// class as members: the classes only they belong to (unicorns) have no members, for the
// Boolean reading's counterexamples. A reader still pictures them in their classes (a
// unicorn is a horse), and a sentence about such a class must hold of them as pictured too.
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
  // The real things every reader counts in it.
  Things members = 0;
  // Those and the real things some readers count in it and others do not.
  Things possible = 0;
  // The imaginary things a reader pictures in it.
  Things imagined = 0;

  // A class of imaginary things alone, such as the unicorns: it has no members.
  bool imaginary() const { return possible == 0; }
};

// The classes of the world, the most familiar first.
std::span<const WorldClass> worldClasses();

// The names of a set's things, in the world's order.
std::vector<std::string_view> memberNames(Things members);

}  // namespace syllogrid
