// syllogrid-snap: starts the tutor headless, feeds it a script of keys and reports what it
// shows, as a PNG, as text and as its state.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontends/headless/KeyScript.h"
#include "frontends/headless/PngWriter.h"
#include "frontends/headless/ScriptedRun.h"

namespace {

constexpr std::string_view Usage =
    "usage: syllogrid-snap [--keys KEYS] [--seed N] [--png FILE] [--text] [--state]";

struct SnapOptions {
  std::string keys;
  std::optional<std::uint32_t> seed;
  std::optional<std::string> pngPath;
  bool text = false;
  bool state = false;
};

int badUsage(const std::string& problem) {
  std::cerr << "syllogrid-snap: " << problem << " (" << Usage << ")\n";
  return 2;
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value > 0xFFFFFFFFULL) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

int main(int argc, char** argv) {
  SnapOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::optional<std::string_view> inlineValue;
    if (const std::size_t equals = argument.find('=');
        argument.rfind("--", 0) == 0 && equals != std::string_view::npos) {
      inlineValue = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return std::string(*inlineValue);
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (argument == "--keys" || argument == "--seed" || argument == "--png") {
      const std::optional<std::string> given = value();
      if (!given) return badUsage("missing value for " + std::string(argument));
      if (argument == "--keys") {
        options.keys = *given;
      } else if (argument == "--seed") {
        options.seed = parseSeed(*given);
        if (!options.seed)
          return badUsage("bad number for --seed: \"" + *given + "\" (0 to 4294967295)");
      } else {
        if (given->empty()) return badUsage("empty file name for --png");
        options.pngPath = *given;
      }
    } else if ((argument == "--text" || argument == "--state") && !inlineValue) {
      (argument == "--text" ? options.text : options.state) = true;
    } else if (argument == "--help" || argument == "-h") {
      std::cout << Usage << "\n";
      return 0;
    } else {
      return badUsage("unknown option \"" + std::string(argv[i]) + "\"");
    }
  }
  auto parsed = syllogrid::parseKeyScript(options.keys);
  if (const auto* error = std::get_if<syllogrid::KeyScriptError>(&parsed)) {
    return badUsage(error->message);
  }
  // Without --seed the random source is seeded from the time of day, as at a real start-up.
  syllogrid::ScriptedRun run(std::get<std::deque<std::string>>(std::move(parsed)), options.seed);
  if (options.pngPath) {
    if (auto error = syllogrid::writePng(run.frame(), *options.pngPath)) {
      std::cerr << "syllogrid-snap: " << *error << "\n";
      return 1;
    }
  }
  if (options.text) std::cout << run.text();
  if (options.state) std::cout << syllogrid::stateJson(run.state(), run.ended()) << "\n";
  std::cout.flush();
  return std::cout ? 0 : 1;
}
