// The signal-watching thread.
#include "frontends/window/SignalWatch.h"

#include <SDL.h>
#include <pthread.h>

#include "cli/EndingSignals.h"

namespace syllogrid {

SignalWatch::SignalWatch(std::uint32_t eventType)
    : eventType_(eventType), watched_(endingSignalSet()) {
  pthread_sigmask(SIG_BLOCK, &watched_, &previousMask_);
  thread_ = std::thread([this] { watch(); });
}

SignalWatch::~SignalWatch() {
  stopping_ = true;
  // Wakes the thread with a signal meant for it alone; it sees stopping_ and ends.
  pthread_kill(thread_.native_handle(), SIGHUP);
  thread_.join();
  if (caught() != 0) {
    sigset_t mask = previousMask_;
    for (const EndingSignal& ending : EndingSignals) sigaddset(&mask, ending.number);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  } else {
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
  }
}

void SignalWatch::watch() {
  for (;;) {
    int signalNumber = 0;
    if (sigwait(&watched_, &signalNumber) != 0) continue;
    if (stopping_) return;
    // The first one decides; sigwait hands over two that came together lowest number first.
    int none = 0;
    if (!caught_.compare_exchange_strong(none, signalNumber)) continue;
    SDL_Event event{};
    event.type = eventType_;
    event.user.code = signalNumber;
    SDL_PushEvent(&event);
  }
}

}  // namespace syllogrid
