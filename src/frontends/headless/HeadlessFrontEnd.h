// The headless front end: keys from a script, frames kept in memory. It is what the snapshot
// tool, the tests and the fuzzers run the tutor on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "screen/FrontEnd.h"

namespace syllogrid {

// Keys handed out one at a time as they are asked for: the next, or nothing once they end.
using KeySource = std::function<std::optional<std::string>()>;

class HeadlessFrontEnd : public FrontEnd {
 public:
  HeadlessFrontEnd() = default;
  explicit HeadlessFrontEnd(std::deque<std::string> keys) : keys_(std::move(keys)) {}
  // The keys of `source`, asked for one per poll, after any that addKey adds.
  explicit HeadlessFrontEnd(KeySource source) : source_(std::move(source)) {}

  void present(const Framebuffer& frame) override;
  // Hands out the scripted keys one per poll; with none left, stops the tutor at that poll
  // (FrontEndStop with status 0).
  std::string pollKey() override;
  // The set clock, or else the local time of day.
  TimeOfDay timeOfDay() override;

  void addKey(std::string key) { keys_.push_back(std::move(key)); }
  void addKeys(const std::deque<std::string>& keys);
  // The keys added and not yet handed out (a source's are not counted).
  std::size_t keysLeft() const { return keys_.size(); }
  void setClock(std::int32_t hundredths) { clock_ = hundredths; }
  // Keeps the tutor for the poll watch.
  void attach(const Tutor& tutor) override { tutor_ = &tutor; }
  // Calls `watch` at every poll that hands out a key, just before it does, with the tutor
  // attached and the number of that poll (1 for the first).
  void watchPolls(std::function<void(const Tutor&, int)> watch) { watch_ = std::move(watch); }
  int presentCount() const { return presentCount_; }
  const Framebuffer& lastPresented() const { return lastPresented_; }

 private:
  std::deque<std::string> keys_;
  KeySource source_;
  std::optional<std::int32_t> clock_;
  std::function<void(const Tutor&, int)> watch_;
  const Tutor* tutor_ = nullptr;
  int presentCount_ = 0;
  int polls_ = 0;
  Framebuffer lastPresented_;
};

}  // namespace syllogrid
