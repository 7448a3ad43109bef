// The checks made between keys, and the run that catches the front end's stop.
#include "frontends/checked/CheckedFrontEnd.h"

#include "app/RunTutor.h"
#include "frontends/checked/Invariants.h"

namespace syllogrid {

namespace {

// The program draws in colour 1 on background 0; only the straddle figure blanks a few
// circle-line pixels with the blanking colour. Returns the index of the first other pixel, or
// the number of pixels when there is none.
std::size_t firstStrayPixel(const std::vector<Colour>& pixels) {
  // One bit for each allowed colour, so a pixel is tested with a single shift.
  constexpr unsigned DrawingColours =
      (1U << BackgroundColour) | (1U << ForegroundColour) | (1U << BlankingColour);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The range test must come first, since shifting a 32-bit value by 32 or more is undefined.
    if (pixels[i] >= 32 || ((DrawingColours >> pixels[i]) & 1U) == 0) return i;
  }
  return pixels.size();
}

std::string describeKey(const std::string& key) {
  if (key.empty()) return "the empty poll";
  if (key.size() == 2 && key[0] == '\0') {
    // Plain char may be signed; going through unsigned char keeps codes above 127 from printing as
    // negative numbers.
    return "extended key " + std::to_string(static_cast<unsigned char>(key[1]));
  }
  std::string text = "key";
  for (char c : key) text += " " + std::to_string(static_cast<unsigned char>(c));
  return text;
}

}  // namespace

void CheckedFrontEnd::present(const Framebuffer& frame) {
  // The first fault is kept and later frames are not examined; pollKey reports it at the next
  // poll.
  if (!frameFault_.empty()) return;
  if (presentedBefore_ && frame == lastPresented_) {
    frameFault_ = "a frame equal to the last one was presented again";
    return;
  }
  // The frame is known to differ from the last one here, so after an empty poll that alone is a
  // fault.
  if (presentedBefore_ && lastKeyWasEmpty()) {
    frameFault_ = "the screen changed after an empty poll";
    return;
  }
  const std::vector<Colour>& pixels = frame.pixels();
  const std::size_t i = firstStrayPixel(pixels);
  if (i != pixels.size()) {
    // Pixels are stored row by row, so the remainder gives the column and the quotient the row.
    frameFault_ = "pixel (" + std::to_string(i % ScreenWidth) + ", " +
                  std::to_string(i / ScreenWidth) + ") has colour " + std::to_string(pixels[i]) +
                  ", which the program never draws with";
  }
  lastPresented_ = frame;
  presentedBefore_ = true;
}

std::string CheckedFrontEnd::pollKey() {
  // A frame fault takes precedence, and the state is then not checked at this poll.
  std::string fault = frameFault_;
  if (fault.empty() && tutor_ != nullptr) {
    if (auto broken = brokenInvariant(tutor_->state)) fault = *broken;
    if (fault.empty() && tutor_->state.tutorMode == TutorMode::ReviewStopRequested) {
      fault = "a poll sees tutorMode ReviewStopRequested, which the review clears before polling";
    }
  }
  if (!fault.empty()) {
    // next_ counts the keys handed out. With next_ at 3 the message names poll 4 and describes
    // keys_[2], the key that led to the fault.
    const std::string after = next_ == 0 ? "start-up" : describeKey(keys_[next_ - 1]);
    fault_ = "at poll " + std::to_string(next_ + 1) + ", after " + after + ": " + fault;
    throw FrontEndStop{1};
  }
  // Tested after the faults, so a rule broken by the last key is still reported and not taken for
  // a normal end.
  if (next_ == keys_.size()) throw FrontEndStop{0};
  return keys_[next_++];
}

CheckedOutcome runChecked(std::vector<std::string> keys, std::uint32_t seed) {
  CheckedFrontEnd frontEnd(std::move(keys));
  const TutorRun run = runTutorOn(frontEnd, TutorOptions{seed});
  CheckedOutcome outcome;
  outcome.fault = frontEnd.fault();
  if (run.end.finished) {
    outcome.end = CheckedEnd::Farewell;
  } else {
    // An unfinished run has two causes, and the fault text tells them apart.
    outcome.end = outcome.fault.empty() ? CheckedEnd::KeysUsedUp : CheckedEnd::Broken;
  }
  outcome.polls = frontEnd.polls();
  outcome.state = run.tutor->state;
  outcome.frame = run.tutor->screen.frame();
  return outcome;
}

}  // namespace syllogrid
