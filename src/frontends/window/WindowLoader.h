// The window as the syllogrid program reaches it: a module opened only when the window is
// chosen, so that the terminal never loads SDL or a display's libraries.
//
// The module is looked for in one place only: the program's library folder, found from the
// program's own file (/proc/self/exe), at the same relative path in the build tree as where
// it is installed (bin/../lib/syllogrid, say). Neither the current folder nor any environment
// variable can make the program open another file.
#pragma once

#include <string>

#include "frontends/window/WindowModule.h"

namespace syllogrid {

// Where the module sits relative to the folder of the program at `programPath`, which has no
// symbolic links in it.
std::string windowModulePath(const std::string& programPath, const std::string& relativeFolder);

// The module as the loader found it: its table, or why there is none.
struct LoadedWindowModule {
  const WindowModuleTable* table = nullptr;
  // One line that names the module's file and what is wrong with it: missing, empty, cut
  // short, a folder, a FIFO or another kind of file, not a shared object, one that cannot be
  // opened (a library it needs is missing, say), or one built for another version.
  std::string problem;
};

// Opens the module beside the running program and checks its table. Its file is looked at
// before it is opened, and opened without waiting, so that a FIFO in its place never holds the
// program up.
LoadedWindowModule loadWindowModule();

// How long the window's display may take to answer whether it is there.
constexpr int DisplayAnswerLimitMs = 5000;

// Whether the module's display is there and answers within DisplayAnswerLimitMs: the module
// asks SDL in a child process, which is given up on when the display does not answer (an X
// server that was stopped, a forwarded connection whose far end is gone) and whose own
// complaints go nowhere.
bool windowDisplayAnswers(const WindowModuleTable& module);

}  // namespace syllogrid
