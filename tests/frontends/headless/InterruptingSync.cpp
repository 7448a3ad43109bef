// A library that file_checks.py preloads into syllogrid-snap or syllogrid-handout: when the
// program asks for the file it writes to be put on disk (fsync), it first sends itself the
// signal whose number SYLLOGRID_TEST_SIGNAL holds. The signal so comes while the temporary
// file is there and written but not yet renamed, in every run, however fast the write.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
  if (const char* number = std::getenv("SYLLOGRID_TEST_SIGNAL")) {
    ::kill(::getpid(), std::atoi(number));
  }
  using Sync = int (*)(int);
  static const auto next = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
  return next(fd);
}
