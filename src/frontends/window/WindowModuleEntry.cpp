// The entry point of the window module, syllogrid-window.so: the table through which the
// syllogrid program reaches the window once it has opened the module. It is the module's only
// exported symbol.
#include "frontends/window/RunWindowTutor.h"
#include "frontends/window/WindowFrontEnd.h"
#include "frontends/window/WindowModule.h"

namespace {

int runTutor(bool hasSeed, unsigned seed, unsigned reading) {
  syllogrid::TutorOptions options;
  if (hasSeed) options.seed = seed;
  if (reading == static_cast<unsigned>(syllogrid::Reading::Boolean)) {
    options.reading = syllogrid::Reading::Boolean;
  }
  return syllogrid::runWindowTutor(options);
}

constexpr syllogrid::WindowModuleTable table{
    syllogrid::WindowModuleVersion,
    sizeof(syllogrid::WindowModuleTable),
    &syllogrid::windowDisplayAvailable,
    &runTutor,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const syllogrid::WindowModuleTable*
syllogridWindowModule() {
  return &table;
}
