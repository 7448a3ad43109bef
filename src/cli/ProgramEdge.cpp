// The lines the programs say on the way out.
#include "cli/ProgramEdge.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace syllogrid {

namespace {

// True only when every byte was accepted and the flush succeeded. The flush is needed because
// fwrite may merely fill the stream's buffer, so a full disk can first show up in fflush.
bool writeWhole(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

void reportProblem(std::string_view program, std::string_view problem) {
  std::string line;
  // The parts are joined first so that the whole line goes out in one fwrite call.
  for (std::string_view part : {program, std::string_view(": "), problem, std::string_view("\n")}) {
    line += part;
  }
  writeWhole(stderr, line);
}

int reportUsageError(const ProgramName& program, const UsageError& error) {
  std::string lines;
  for (std::string_view part :
       {program.name, std::string_view(": "), std::string_view(error.message),
        std::string_view("\nusage: "), program.name, std::string_view(" "), program.synopsis,
        std::string_view(" (see "), program.name, std::string_view(" --help)\n")}) {
    lines += part;
  }
  writeWhole(stderr, lines);
  return UsageStatus;
}

int writeOut(std::string_view program, std::string_view text) {
  // Cleared so that a value left by an earlier call cannot be reported as the cause of this
  // failure.
  errno = 0;
  if (writeWhole(stdout, text)) return SuccessStatus;
  // Copied at once, since building the message below may itself change errno. If it is zero, the
  // message gives no cause.
  const int error = errno;
  std::string problem = "cannot write to standard output";
  if (error != 0) {
    problem += ": ";
    problem += std::strerror(error);
  }
  reportProblem(program, problem);
  return FailureStatus;
}

}  // namespace syllogrid
