// The headless front end's script and frame record.
#include "frontends/headless/HeadlessFrontEnd.h"

namespace syllogrid {

// Stands in for screen, keyboard and clock: each presented frame is copied and counted, and polls
// draw on a queue that the source refills by one key only when it is empty.
void HeadlessFrontEnd::present(const Framebuffer& frame) {
  lastPresented_ = frame;
  ++presentCount_;
}

std::string HeadlessFrontEnd::pollKey() {
  if (keys_.empty() && source_) {
    if (std::optional<std::string> key = source_()) keys_.push_back(std::move(*key));
  }
  if (keys_.empty()) throw FrontEndStop{0};
  ++polls_;
  // The key is still queued here, so keysLeft() counts it during the watch.
  if (watch_ && tutor_ != nullptr) watch_(*tutor_, polls_);
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

TimeOfDay HeadlessFrontEnd::timeOfDay() {
  return clock_ ? TimeOfDay(*clock_) : localTimeOfDay();
}

void HeadlessFrontEnd::addKeys(const std::deque<std::string>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

}  // namespace syllogrid
