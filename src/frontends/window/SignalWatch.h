// Turns the signals that end the program (cli/EndingSignals.h) into SDL events while the
// window runs.
//
// A signal handler may not touch SDL's event queue, so the signals are blocked in every thread
// instead and one small thread waits for them with sigwait; it pushes an event that wakes the
// window's wait like any other. The thread sleeps in sigwait and costs nothing while idle.
#pragma once

#include <atomic>
#include <csignal>
#include <cstdint>
#include <thread>

namespace syllogrid {

class SignalWatch {
 public:
  // Blocks the signals in the calling thread, and so in every thread started after it, and
  // starts the watching thread. Each signal caught becomes one SDL user event of type
  // `eventType` whose code is the signal number.
  explicit SignalWatch(std::uint32_t eventType);
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  // Stops the thread and restores the signal mask the caller had; once a signal was caught,
  // the ending signals stay blocked, so that a second one changes nothing while the program
  // ends with the first one's status.
  ~SignalWatch();

  // The first signal caught, or 0. It is kept here as well as sent as an event, because an
  // event pushed before SDL's event queue is up, or while it is shut down, is lost.
  int caught() const { return caught_.load(); }

 private:
  void watch();

  std::uint32_t eventType_ = 0;
  sigset_t watched_{};
  sigset_t previousMask_{};
  std::thread thread_;
  std::atomic<int> caught_ = 0;
  std::atomic<bool> stopping_ = false;
};

}  // namespace syllogrid
