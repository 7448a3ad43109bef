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

// Reads a key script key by key, as the keys are asked for, from text in memory or from a
// file descriptor; of a script read from a file it holds only what has been read and not yet
// handed out, some 64 KB at most (and a key name as long as the file makes it).
class KeyScriptReader {
 public:
  // The keys of `script`; a message names it by `origin` (the option it came with).
  explicit KeyScriptReader(std::string_view script, std::string_view origin = "--keys");
  // The keys read from `fd`, which stays open and the caller's; a final newline of the input
  // is not a key. A read error names the input as `input`, a fault in the script names it by
  // `origin`.
  KeyScriptReader(int fd, std::string input, std::string_view origin);

  // The next key, or nothing at the end of the script or at a fault in it, or at a read
  // error: error() then says which, and every later call gives nothing too.
  std::optional<std::string> next();
  const std::optional<KeyScriptError>& error() const { return error_; }

 private:
  // Whether at least `count` bytes are there from `at_` on, reading more as needed.
  bool have(std::size_t count);

  int fd_ = -1;
  std::string input_;
  std::string origin_;
  bool finalNewlineIsKey_ = true;
  std::string buffer_;
  std::size_t at_ = 0;        // the next byte to hand out, in buffer_
  std::size_t bufferAt_ = 0;  // where buffer_ starts in the script
  std::optional<KeyScriptError> error_;
};

// The keys of a script, in order, or what is wrong with it; the message names the script by
// `origin` (the option it came with).
std::variant<std::deque<std::string>, KeyScriptError> parseKeyScript(
    std::string_view script, std::string_view origin = "--keys");

// The key text of a key name (without its angle brackets), or nothing for an unknown name.
std::optional<std::string> namedKey(std::string_view name);

}  // namespace syllogrid
