// Runs the tutor headless from a real start-up through a script of keys, one key per poll,
// and stops it at the first poll after the keys are used up. Tests, the snapshot tool and the
// fuzzers all drive the tutor this way.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/RunTutor.h"
#include "frontends/headless/HeadlessFrontEnd.h"
#include "frontends/headless/KeyScript.h"
#include "shell/Tutor.h"

namespace syllogrid {

// Looks at the tutor at a poll that is about to hand out a key; the number counts the polls
// from 1. What it sees is what a run whose keys ended just before that poll would show.
using PollWatch = std::function<void(const Tutor&, int poll)>;

class ScriptedRun {
 public:
  explicit ScriptedRun(std::deque<std::string> keys, std::optional<std::uint32_t> seed = 0U,
                       PollWatch watch = nullptr);
  ScriptedRun(std::deque<std::string> keys, TutorOptions options, PollWatch watch = nullptr);
  // The same with the keys of `keys` read as the tutor polls for them; the run ends at the
  // end of the script or at a fault in it (`keys.error()`).
  ScriptedRun(KeyScriptReader& keys, TutorOptions options, PollWatch watch = nullptr);
  ScriptedRun(const ScriptedRun&) = delete;
  ScriptedRun& operator=(const ScriptedRun&) = delete;

  Tutor& tutor() { return *run_.tutor; }
  const TutorState& state() const { return run_.tutor->state; }
  const Framebuffer& frame() const { return run_.tutor->screen.frame(); }
  HeadlessFrontEnd& frontEnd() { return frontEnd_; }
  // Whether the program reached its end: the farewell screen, then a key.
  bool ended() const { return run_.end.finished; }
  // The screen as 25 lines of 80 characters.
  std::string text() const;

 private:
  void run(TutorOptions options, PollWatch watch);

  HeadlessFrontEnd frontEnd_;
  TutorRun run_;
};

// The tutor's state and its reading as one line of JSON.
std::string stateJson(const TutorState& state, Reading reading, bool ended);

}  // namespace syllogrid
