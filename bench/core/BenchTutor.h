// A tutor for benchmarks: started as at a real start-up, on a front end that hands out keys
// from a list and then a fallback key, and that counts its polls and presents but shows
// nothing, so that a benchmark measures the core alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/RunTutor.h"
#include "entry/HandleKey.h"
#include "screen/FrontEnd.h"
#include "shell/Tutor.h"

namespace syllogrid {

class BenchFrontEnd : public FrontEnd {
 public:
  void present(const Framebuffer&) override { ++presents; }
  std::string pollKey() override {
    ++polls;
    if (next < keys.size()) return keys[next++];
    return fallback;
  }
  TimeOfDay timeOfDay() override { return TimeOfDay(0); }

  // Replaces the keys still to come.
  void script(std::vector<std::string> newKeys) {
    keys = std::move(newKeys);
    next = 0;
  }

  std::vector<std::string> keys;
  std::size_t next = 0;
  // The key handed out once the list is used up.
  std::string fallback;
  std::int64_t polls = 0;
  std::int64_t presents = 0;
};

struct BenchTutor {
  BenchTutor() { startTutor(tutor); }

  // Acts on one key as the main loop does after a poll.
  void press(const std::string& key) {
    tutor.state.keyText = key;
    handleKey(tutor);
  }

  // One pass of the main loop: poll, then handle the key.
  void pass() {
    tutor.state.keyText = pollKey(tutor);
    handleKey(tutor);
  }

  BenchFrontEnd frontEnd;
  Tutor tutor{frontEnd, TutorOptions{0U}};
};

}  // namespace syllogrid
