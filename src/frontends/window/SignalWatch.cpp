// The signal-watching thread.
#include "frontends/window/SignalWatch.h"

#include <SDL.h>
#include <pthread.h>

namespace syllogrid {

SignalWatch::SignalWatch(std::uint32_t eventType) : eventType_(eventType) {
  sigemptyset(&watched_);
  sigaddset(&watched_, SIGINT);
  sigaddset(&watched_, SIGTERM);
  sigaddset(&watched_, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &watched_, &previousMask_);
  thread_ = std::thread([this] { watch(); });
}

SignalWatch::~SignalWatch() {
  stopping_ = true;
  // Wakes the thread with a signal meant for it alone; it sees stopping_ and ends.
  pthread_kill(thread_.native_handle(), SIGHUP);
  thread_.join();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void SignalWatch::watch() {
  for (;;) {
    int signalNumber = 0;
    if (sigwait(&watched_, &signalNumber) != 0) continue;
    if (stopping_) return;
    caught_ = signalNumber;
    SDL_Event event{};
    event.type = eventType_;
    event.user.code = signalNumber;
    SDL_PushEvent(&event);
  }
}

}  // namespace syllogrid
