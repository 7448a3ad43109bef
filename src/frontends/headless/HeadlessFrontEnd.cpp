// The headless front end's script and frame record.
#include "frontends/headless/HeadlessFrontEnd.h"

#include <chrono>
#include <ctime>

namespace syllogrid {

void HeadlessFrontEnd::present(const Framebuffer& frame) {
  lastPresented_ = frame;
  ++presentCount_;
}

std::string HeadlessFrontEnd::pollKey() {
  if (keys_.empty()) throw KeysUsedUp{};
  ++pollCount_;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::int32_t HeadlessFrontEnd::hundredthsSinceMidnight() {
  if (clock_) return *clock_;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return static_cast<std::int32_t>((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 +
                                   hundredths);
}

void HeadlessFrontEnd::addKeys(const std::deque<std::string>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

}  // namespace syllogrid
