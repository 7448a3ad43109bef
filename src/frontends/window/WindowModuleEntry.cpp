// The entry point of the window module, syllogrid-window.so: the table through which the
// syllogrid program reaches the window once it has opened the module. It is the module's only
// exported symbol.
#include "frontends/window/WindowFrontEnd.h"
#include "frontends/window/WindowModule.h"

namespace {

int runTutor(const syllogrid::WindowTutorOptions* options) {
  return syllogrid::runWindowTutor(syllogrid::tutorOptionsOf(*options));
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
