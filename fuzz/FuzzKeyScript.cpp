// Fuzz target: the key scripts of the snapshot tool (its --keys option) on arbitrary text.
//
// A script either fails with a message or gives key texts the tutor knows: one character, or
// code 0 and one of the extended keys' scan codes. A script without "<" is its characters,
// one key each. And every list of keys written back as a script, with each extended key by
// its name and "<" as <LT>, reads back as the same keys.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontends/headless/KeyScript.h"

namespace {

struct ExtendedName {
  std::uint8_t code = 0;
  std::string_view name;
};

// clang-format off
constexpr std::array<ExtendedName, 22> ExtendedNames = {{
  {72, "Up"},  {80, "Down"}, {75, "Left"}, {77, "Right"}, {71, "Home"}, {79, "End"},
  {73, "PgUp"}, {81, "PgDn"}, {82, "Ins"}, {83, "Del"},
  {59, "F1"},  {60, "F2"},  {61, "F3"},  {62, "F4"},  {63, "F5"},  {64, "F6"},
  {65, "F7"},  {66, "F8"},  {67, "F9"},  {68, "F10"}, {133, "F11"}, {134, "F12"},
}};
// clang-format on

[[noreturn]] void fail(const char* what, std::string_view script) {
  std::fprintf(stderr, "key script: %s (script of %zu characters)\n", what, script.size());
  std::abort();
}

std::optional<std::string_view> nameOfExtended(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return std::nullopt;
  for (const ExtendedName& entry : ExtendedNames) {
    if (static_cast<std::uint8_t>(key[1]) == entry.code) return entry.name;
  }
  return std::nullopt;
}

// The keys written as a script, or nothing when a key has no way to be written.
std::optional<std::string> scriptOf(const std::deque<std::string>& keys) {
  std::string script;
  for (const std::string& key : keys) {
    if (key == "<") {
      script += "<LT>";
    } else if (key.size() == 1) {
      script += key;
    } else if (auto name = nameOfExtended(key)) {
      script += "<" + std::string(*name) + ">";
    } else {
      return std::nullopt;
    }
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  const auto parsed = syllogrid::parseKeyScript(script);
  if (const auto* error = std::get_if<syllogrid::KeyScriptError>(&parsed)) {
    if (error->message.empty()) fail("an error without a message", script);
    if (script.find('<') == std::string_view::npos) fail("a script without \"<\" failed", script);
    return 0;
  }
  const auto& keys = std::get<std::deque<std::string>>(parsed);
  if (script.find('<') == std::string_view::npos) {
    if (keys.size() != script.size()) fail("a plain script is not one key per character", script);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != std::string(1, script[i])) fail("a plain character changed", script);
    }
  }
  const std::optional<std::string> written = scriptOf(keys);
  if (!written) fail("a key that is neither a character nor a named extended key", script);
  const auto again = syllogrid::parseKeyScript(*written);
  const auto* keysAgain = std::get_if<std::deque<std::string>>(&again);
  if (keysAgain == nullptr || *keysAgain != keys)
    fail("the keys written back read differently", script);
  return 0;
}
