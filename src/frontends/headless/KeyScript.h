// The key syntax of the snapshot tool: each character is one key, and <NAME> names one key,
// such as <Enter>, <LT> for a literal "<", or an extended key like <Up> or <F5>.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace syllogrid {

struct KeyScriptError {
  std::string message;
};

// The keys of a script, in order, or what is wrong with it; the message names the script by
// `origin` (the option it came with).
std::variant<std::deque<std::string>, KeyScriptError> parseKeyScript(
    std::string_view script, std::string_view origin = "--keys");

// The key text of a key name (without its angle brackets), or nothing for an unknown name.
std::optional<std::string> namedKey(std::string_view name);

}  // namespace syllogrid
