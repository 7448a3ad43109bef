// What the programs that write files (syllogrid-snap, syllogrid-handout) do when memory runs
// out, wherever it runs out: one line, "PROGRAM: out of memory", exit status 1, and no file
// half-written, since the temporary file of a write under way is removed (WholeFile.h).
//
// A C++ allocation that fails ends the program at once, from the new-handler, rather than as
// an exception that may itself need memory to be thrown or meet code that cannot let it pass.
// An allocation of the C libraries beneath (cairo, fontconfig, zlib) that fails ends it the
// same way: not all of them come back whole from one, so the program's malloc, calloc and
// realloc are wrappers around the C library's own that end it instead of returning nothing.
// (Not so under the sanitizers, which bring allocators of their own.)
#pragma once

#include <string_view>

namespace syllogrid {

// From now on, a failed allocation ends the program, named `program` in its line, as above.
// `program` must stay valid until the program ends.
void endProgramWhenMemoryRunsOut(std::string_view program);

// Ends the program for lack of memory, as above. Needs no memory of its own.
[[noreturn]] void endForLackOfMemory();

}  // namespace syllogrid
