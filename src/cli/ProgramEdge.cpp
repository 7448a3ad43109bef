// The lines the programs say on the way out.
#include "cli/ProgramEdge.h"

#include <cstdio>
#include <string>

namespace syllogrid {

namespace {

bool writeWhole(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

void reportProblem(std::string_view program, std::string_view problem) {
  std::string line(program);
  line += ": ";
  line += problem;
  line += '\n';
  writeWhole(stderr, line);
}

int reportUsageError(const ProgramName& program, const UsageError& error) {
  std::string lines(program.name);
  lines += ": " + error.message + "\nusage: ";
  lines += program.name;
  lines += " ";
  lines += program.synopsis;
  lines += " (see ";
  lines += program.name;
  lines += " --help)\n";
  writeWhole(stderr, lines);
  return UsageStatus;
}

int writeOut(std::string_view text) {
  return writeWhole(stdout, text) ? SuccessStatus : FailureStatus;
}

}  // namespace syllogrid
