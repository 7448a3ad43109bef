// The programs' edge: the exit statuses they end with, and the lines they say on the way out.
//
// Every program reports the same way. A problem is one line on standard error, "PROGRAM:
// what was wrong". Bad usage is that line and one more that points to the program's help,
// and ends with status 2. A failure the program cannot go on from ends with status 1, a
// signal that ends it with the status EndingSignals.h gives it, and a run that did what was
// asked with 0. The output goes through C's streams, which cost a program nothing at start-up.
#pragma once

#include <exception>
#include <new>
#include <string_view>

#include "cli/OptionReader.h"

namespace syllogrid {

constexpr int SuccessStatus = 0;
constexpr int FailureStatus = 1;
constexpr int UsageStatus = 2;

// What a program calls itself in its messages.
struct ProgramName {
  // The name each of its messages begins with.
  std::string_view name;
  // The words after the name in the usage hint: "[OPTION]...", say.
  std::string_view synopsis;
};

// Writes "PROGRAM: problem" as one line on standard error, in one write.
void reportProblem(std::string_view program, std::string_view problem);

// Reports bad usage: the problem, then the usage hint that points to --help. Returns
// UsageStatus.
int reportUsageError(const ProgramName& program, const UsageError& error);

// Writes `text` to standard output and flushes it; returns SuccessStatus when all of it went
// out, else reports "PROGRAM: cannot write to standard output: why" (a full disk, a closed
// pipe) and returns FailureStatus.
int writeOut(std::string_view program, std::string_view text);

// Runs the program's work and returns its exit status; an exception that gets this far (a
// display or a file that fails it, or memory run out) is reported as one line and ends it with
// FailureStatus.
template <typename Work>
int runAtEdge(std::string_view program, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    reportProblem(program, "out of memory");
    return FailureStatus;
  } catch (const std::exception& error) {
    reportProblem(program, error.what());
    return FailureStatus;
  }
}

}  // namespace syllogrid
