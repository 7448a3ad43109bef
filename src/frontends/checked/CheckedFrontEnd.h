// A front end that runs the tutor from a list of keys and checks it between them. Before it
// hands out each key it checks the rules of TutorState, that the mode seen at a poll is never
// the review's stop request, that the screen holds only the colours the program draws with,
// that an empty poll left every pixel as it was, and that no frame is presented twice. The tests
// and the fuzzers run the tutor on it; what a broken rule means is left to them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/FrontEnd.h"
#include "shell/Tutor.h"

namespace syllogrid {

// How a checked run ended.
enum class CheckedEnd {
  // The keys ran out while the tutor polled for the next one.
  KeysUsedUp,
  // The tutor showed its farewell screen, took a key and returned.
  Farewell,
  // A rule was broken at a poll; the run stopped there.
  Broken,
};

struct CheckedOutcome {
  CheckedEnd end = CheckedEnd::KeysUsedUp;
  // The broken rule, with the poll and the key before it; empty unless end is Broken.
  std::string fault;
  // Polls answered with a key.
  int polls = 0;
  // The tutor's state and screen where the run ended.
  TutorState state;
  Framebuffer frame;
};

class CheckedFrontEnd : public FrontEnd {
 public:
  explicit CheckedFrontEnd(std::vector<std::string> keys) : keys_(std::move(keys)) {}

  // The tutor whose state is checked at every poll; the run driver sets it before it starts.
  void attach(const Tutor& tutor) override { tutor_ = &tutor; }

  void present(const Framebuffer& frame) override;
  // Checks the tutor, then hands out the next key. Stops the tutor (FrontEndStop) when the
  // keys are used up or a rule is broken; fault() then tells which.
  std::string pollKey() override;
  TimeOfDay timeOfDay() override { return TimeOfDay(0); }

  int polls() const { return static_cast<int>(next_); }
  // The broken rule that stopped the tutor, with the poll and the key before it; empty while
  // no rule was broken.
  const std::string& fault() const { return fault_; }

 private:
  bool lastKeyWasEmpty() const { return next_ > 0 && keys_[next_ - 1].empty(); }

  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  const Tutor* tutor_ = nullptr;
  bool presentedBefore_ = false;
  Framebuffer lastPresented_;
  // The first fault seen in a presented frame, reported at the poll that follows.
  std::string frameFault_;
  std::string fault_;
};

// Runs a tutor from start-up through `keys`, one key per poll, checking it at every poll.
CheckedOutcome runChecked(std::vector<std::string> keys, std::uint32_t seed);

}  // namespace syllogrid
