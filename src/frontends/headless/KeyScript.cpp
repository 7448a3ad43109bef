// Parsing of key scripts into key texts.
#include "frontends/headless/KeyScript.h"

#include <array>

#include "cli/QuotedInput.h"
#include "screen/Keyboard.h"

namespace syllogrid {

namespace {

struct PlainKeyName {
  std::string_view name;
  char key = 0;
};

struct ExtendedKeyName {
  std::string_view name;
  ScanCode code = ScanCode::Home;
};

// clang-format off
constexpr std::array<PlainKeyName, 6> PlainKeyNames = {{
    {"Space",     ' '},
    {"Enter",     '\r'},
    {"Esc",       '\x1b'},
    {"Tab",       '\t'},
    {"Backspace", '\b'},
    {"LT",        '<'},
}};
constexpr std::array<ExtendedKeyName, 10> ExtendedKeyNames = {{
    {"Up",   ScanCode::Up},
    {"Down", ScanCode::Down},
    {"Left", ScanCode::Left},
    {"Right", ScanCode::Right},
    {"Home", ScanCode::Home},
    {"End",  ScanCode::End},
    {"PgUp", ScanCode::PgUp},
    {"PgDn", ScanCode::PgDn},
    {"Ins",  ScanCode::Ins},
    {"Del",  ScanCode::Del},
}};
// clang-format on

}  // namespace

std::optional<std::string> namedKey(std::string_view name) {
  for (const PlainKeyName& entry : PlainKeyNames) {
    if (entry.name == name) return std::string(1, entry.key);
  }
  for (const ExtendedKeyName& entry : ExtendedKeyNames) {
    if (entry.name == name) return extendedKey(entry.code);
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    if (name[1] != '0' && number >= 1 && number <= 12) return extendedKey(functionKey(number));
  }
  return std::nullopt;
}

std::variant<std::deque<std::string>, KeyScriptError> parseKeyScript(std::string_view script,
                                                                     std::string_view origin) {
  std::deque<std::string> keys;
  std::size_t position = 0;
  while (position < script.size()) {
    if (script[position] != '<') {
      keys.emplace_back(1, script[position++]);
      continue;
    }
    const std::size_t close = script.find('>', position + 1);
    if (close == std::string_view::npos) {
      return KeyScriptError{"unterminated key name at character " + std::to_string(position + 1) +
                            " of " + std::string(origin) + " (write <LT> for a literal \"<\")"};
    }
    const std::string_view name = script.substr(position + 1, close - position - 1);
    std::optional<std::string> key = namedKey(name);
    if (!key) {
      return KeyScriptError{"unknown key name " + quotedInput("<" + std::string(name) + ">") +
                            " in " + std::string(origin)};
    }
    keys.push_back(std::move(*key));
    position = close + 1;
  }
  return keys;
}

}  // namespace syllogrid
