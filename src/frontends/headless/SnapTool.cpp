// syllogrid-snap: starts the tutor headless, feeds it a script of keys and reports what it
// shows, as a PNG, as text, as the diagram in words and as its state.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/OptionReader.h"
#include "cli/ProgramEdge.h"
#include "cli/QuotedInput.h"
#include "diagram/DiagramDescription.h"
#include "frontends/headless/KeyScript.h"
#include "frontends/headless/MemoryEnding.h"
#include "frontends/headless/PngWriter.h"
#include "frontends/headless/ScriptedRun.h"

namespace {

constexpr syllogrid::ProgramName Program = {"syllogrid-snap", "[OPTION]..."};
constexpr std::string_view VersionLine = "syllogrid-snap " SYLLOGRID_VERSION "\n";
constexpr std::string_view Usage =
    "usage: syllogrid-snap [--keys KEYS | --keys-file FILE] [--seed N] [--reading R]\n"
    "                      [--png FILE [--scale N]] [--text] [--describe] [--state]\n"
    "       syllogrid-snap -h | --help | --version";

constexpr std::string_view Help = R"(
Starts the tutor headless, as at a real start-up, feeds it KEYS one key per
poll and, when the keys are used up, stops it at its next poll and reports the
screen.

  --keys KEYS   the keys to press, in the syntax below
  --keys-file FILE
                the keys, in the same syntax, from FILE (- for standard input);
                a final newline of the file is not a key
  --seed N      seed the random source with N (0 to 4294967295, leading zeros
                allowed) instead of the clock
  --reading R   run the tutor under the reading R: traditional (the default)
                or boolean, as syllogrid --reading does
  --png FILE    write the 640x200 screen as an indexed-colour PNG: pixel values
                are the colour numbers 0 to 15
  --scale N     with --png: the picture N times as wide and 2.4*N times as tall
                (N from 1 to 8), each pixel repeated, so that it shows at 4:3
  --text        print the screen as 25 lines of 80 characters
  --describe    print what the diagram shows, in words, as one line, after the
                text
  --state       print the tutor's state as one line of JSON, after the text
                and the words
  -h, --help    print this help
  --version     print the version

Keys: each character of KEYS is one key, a plain space the space bar, except a
name in angle brackets, which is one named key:
  <Space> <Enter> <Esc> <Tab> <Backspace>  the space bar, Enter, Esc, Tab and
                                           Backspace
  <LT>                                     a literal "<"
  <Up> <Down> <Left> <Right>               the arrow keys
  <Home> <End> <PgUp> <PgDn> <Ins> <Del>   the keys above the arrows
  <F1> <F2> <F3> <F4> <F5> <F6> <F7> <F8> <F9> <F10> <F11> <F12>
Names are written as shown, capitals included. An option's value may follow it
as its next argument or after "=": --keys=AK.

Example: the third diagram of the review at 4:3, twice the screen's width:
  syllogrid-snap --keys 'R<Space><Space>' --png review-3.png --scale 2
)";

struct SnapOptions {
  std::optional<std::string> keys;
  std::optional<std::string> keysFile;
  std::optional<std::uint32_t> seed;
  syllogrid::Reading reading = syllogrid::Reading::Traditional;
  std::optional<std::string> pngPath;
  std::optional<int> scale;
  bool text = false;
  bool describe = false;
  bool state = false;
  bool help = false;
  bool version = false;
};

// Reads the command line into `options`; the first thing wrong, or nothing.
std::optional<syllogrid::UsageError> readOptions(const std::vector<std::string_view>& arguments,
                                                 SnapOptions& options) {
  syllogrid::OptionReader reader;
  reader.request("--help", options.help).alias("-h");
  reader.request("--version", options.version);
  reader.text("--keys", options.keys);
  reader.fileName("--keys-file", options.keysFile);
  reader.number("--seed", 0, UINT32_MAX, options.seed);
  reader.choice("--reading", "reading", syllogrid::ReadingNames, options.reading);
  reader.fileName("--png", options.pngPath);
  reader.number("--scale", syllogrid::MinPngScale, syllogrid::MaxPngScale, options.scale);
  reader.flag("--text", options.text);
  reader.flag("--describe", options.describe);
  reader.flag("--state", options.state);
  reader.needs("--scale", "--png");
  reader.exclusive("--keys", "--keys-file");
  return reader.read(arguments);
}

// The file of --keys-file opened for reading (standard input for "-"), or why not.
std::variant<int, std::string> openKeysFile(const std::string& path, const std::string& what) {
  if (path == "-") return STDIN_FILENO;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return "cannot read " + what + ": " + std::strerror(errno);
  return fd;
}

// The program's work, from its arguments to its exit status.
int run(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  SnapOptions options;
  if (auto error = readOptions(arguments, options)) {
    return syllogrid::reportUsageError(Program, *error);
  }
  if (options.help)
    return syllogrid::writeOut(Program.name, std::string(Usage) + "\n" + std::string(Help));
  if (options.version) return syllogrid::writeOut(Program.name, VersionLine);
  // Without --seed the random source is seeded from the time of day, as at a real start-up.
  const syllogrid::TutorOptions tutorOptions{options.seed, options.reading};
  std::optional<syllogrid::ScriptedRun> run;
  if (options.keysFile) {
    // The file's keys are read as the tutor asks for them, so that a script of any length
    // takes no more memory than a short one; a fault in it ends the run where it is found.
    const std::string what = "--keys-file " + syllogrid::quotedInput(*options.keysFile);
    auto opened = openKeysFile(*options.keysFile, what);
    if (const auto* problem = std::get_if<std::string>(&opened)) {
      return syllogrid::reportUsageError(Program, {*problem});
    }
    const int fd = std::get<int>(opened);
    syllogrid::KeyScriptReader reader(fd, what, "--keys-file");
    run.emplace(reader, tutorOptions);
    if (fd != STDIN_FILENO) ::close(fd);
    if (reader.error()) return syllogrid::reportUsageError(Program, {reader.error()->message});
  } else {
    auto parsed = syllogrid::parseKeyScript(options.keys.value_or(""));
    if (const auto* error = std::get_if<syllogrid::KeyScriptError>(&parsed)) {
      return syllogrid::reportUsageError(Program, {error->message});
    }
    run.emplace(std::get<std::deque<std::string>>(std::move(parsed)), tutorOptions);
  }
  if (options.pngPath) {
    if (auto error = syllogrid::writePng(run->frame(), *options.pngPath, options.scale)) {
      syllogrid::reportProblem(Program.name, *error);
      return syllogrid::FailureStatus;
    }
  }
  std::string out;
  if (options.text) out += run->text();
  if (options.describe) out += syllogrid::describeDiagram(run->tutor().diagram) + "\n";
  if (options.state) {
    out += syllogrid::stateJson(run->state(), run->tutor().options.reading, run->ended()) + "\n";
  }
  return syllogrid::writeOut(Program.name, out);
}

}  // namespace

int main(int argc, char** argv) {
  syllogrid::endProgramWhenMemoryRunsOut(Program.name);
  // A file that grows past its size limit is a write error, reported as such.
  std::signal(SIGXFSZ, SIG_IGN);
  return syllogrid::runAtEdge(Program.name, [&] { return run(argc, argv); });
}
