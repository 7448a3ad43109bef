// syllogrid-handout: writes the review's diagrams, a worksheet of test questions with its
// answer key, or the booklet of all forms, as a PDF to print for a class.
#include <csignal>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontends/handout/HandoutCommand.h"
#include "frontends/handout/HandoutContent.h"
#include "frontends/handout/HandoutPdf.h"
#include "frontends/headless/MemoryEnding.h"
#include "frontends/headless/WholeFile.h"

namespace {

int run(const syllogrid::HandoutCommand& command) {
  using namespace syllogrid;
  PdfResult pdf;
  if (command.kind == HandoutKind::Review) {
    pdf = reviewPdf(reviewDiagrams(command.reading), command.style, command.reading);
  } else if (command.kind == HandoutKind::Forms) {
    pdf = formsPdf(makeFormsBooklet(command.reading), command.style);
  } else {
    // Without --seed a seed is chosen here rather than taken from the clock inside the tutor,
    // so that the worksheet can name it and the same questions can be asked again.
    const std::uint32_t seed = command.seed.value_or(std::random_device{}());
    pdf = worksheetPdf(makeWorksheet(seed, command.questions, command.reading), command.style,
                       command.hideForms ? QuestionNames::Hidden : QuestionNames::Shown);
  }
  if (const auto* problem = std::get_if<std::string>(&pdf)) {
    reportProblem(HandoutProgram.name, *problem);
    return FailureStatus;
  }
  if (auto error =
          writeWholeFile(std::get<std::vector<std::uint8_t>>(pdf), command.outputPath, "PDF")) {
    reportProblem(HandoutProgram.name, *error);
    return FailureStatus;
  }
  return SuccessStatus;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace syllogrid;
  endProgramWhenMemoryRunsOut(HandoutProgram.name);
  // A file that grows past its size limit is a write error, reported as such.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedHandoutCommand parsed = parseHandoutCommand(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    return reportUsageError(HandoutProgram, *error);
  }
  if (std::holds_alternative<HelpRequest>(parsed)) {
    return writeOut(HandoutProgram.name,
                    std::string(HandoutUsage) + "\n" + std::string(HandoutHelp));
  }
  if (std::holds_alternative<VersionRequest>(parsed)) {
    return writeOut(HandoutProgram.name, "syllogrid-handout " SYLLOGRID_VERSION "\n");
  }
  return runAtEdge(HandoutProgram.name, [&] { return run(std::get<HandoutCommand>(parsed)); });
}
