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

// Where the module sits relative to the folder of the program at `programPath`.
std::string windowModulePath(const std::string& programPath, const std::string& relativeFolder);

// Opens the module beside the running program and checks its table; null when the module is
// missing, cannot be opened or was built for another version. The program then says what it
// says when there is no display (NoDisplayMessage).
const WindowModuleTable* loadWindowModule();

}  // namespace syllogrid
