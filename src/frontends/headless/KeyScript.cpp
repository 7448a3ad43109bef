// Parsing of key scripts into key texts.
#include "frontends/headless/KeyScript.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "cli/QuotedInput.h"
#include "screen/Keyboard.h"

namespace syllogrid {

namespace {

// Turns script text into key texts. The reader keeps a window of the script in a buffer and makes
// sure of enough bytes before it looks at them; a plain byte becomes a key as it is, while a
// bracketed name is looked up in the two tables or worked out as a function key. The first error
// is kept and ends the reading, and parsing a whole script just drains a reader.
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
    // F1 to F12 pass: "F12" gives 1, then 12. The test for a leading zero refuses "F01", which
    // would otherwise count as 1.
    if (name[1] != '0' && number >= 1 && number <= 12) return extendedKey(functionKey(number));
  }
  return std::nullopt;
}

KeyScriptReader::KeyScriptReader(std::string_view script, std::string_view origin)
    : origin_(origin), buffer_(script) {}

KeyScriptReader::KeyScriptReader(int fd, std::string input, std::string_view origin)
    : fd_(fd), input_(std::move(input)), origin_(origin), finalNewlineIsKey_(false) {}

bool KeyScriptReader::have(std::size_t count) {
  constexpr std::size_t ReadSize = 65536;
  while (buffer_.size() - at_ < count) {
    if (fd_ < 0) return false;
    // What was handed out goes before more is read, so the buffer holds only what is to come.
    buffer_.erase(0, at_);
    bufferAt_ += at_;
    at_ = 0;
    const std::size_t held = buffer_.size();
    buffer_.resize(held + ReadSize);
    const ssize_t got = ::read(fd_, buffer_.data() + held, ReadSize);
    // Cuts the buffer back to the bytes that really arrived, none at the end or on an error. An
    // interrupted read thus leaves it as it was, and the loop tries again.
    buffer_.resize(held + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got == 0) {
      fd_ = -1;
    } else if (got < 0 && errno != EINTR) {
      error_ = KeyScriptError{"cannot read " + input_ + ": " + std::strerror(errno)};
      fd_ = -1;
      return false;
    }
  }
  return true;
}

std::optional<std::string> KeyScriptReader::next() {
  if (error_ || !have(1)) return std::nullopt;
  const char first = buffer_[at_];
  // Only a second byte shows that this newline is not the last, so one more is asked for. If that
  // read fails, the newline is not passed over.
  if (first == '\n' && !finalNewlineIsKey_ && !have(2)) {
    if (!error_) ++at_;
    return std::nullopt;
  }
  if (first != '<') {
    ++at_;
    return std::string(1, first);
  }
  // The name may go on past what has been read: more is read until its ">" or the end.
  std::size_t looked = 1;
  std::size_t close = 0;
  while ((close = buffer_.find('>', at_ + looked)) == std::string::npos) {
    // Kept relative to at_, because have() may drop the front of the buffer and move at_ to 0.
    // With "<En" held, the search resumes at offset 3.
    looked = buffer_.size() - at_;
    if (!have(looked + 1)) break;
  }
  if (error_) return std::nullopt;
  if (close == std::string::npos) {
    error_ =
        KeyScriptError{"unterminated key name at character " + std::to_string(bufferAt_ + at_ + 1) +
                       " of " + origin_ + " (write <LT> for a literal \"<\")"};
    return std::nullopt;
  }
  // Taken only after the last read, since reading can move the buffer's bytes. In "<Up>" at 0,
  // close is 3 and the name's length 2.
  const std::string_view name(buffer_.data() + at_ + 1, close - at_ - 1);
  std::optional<std::string> key = namedKey(name);
  if (!key) {
    error_ = KeyScriptError{"unknown key name " + quotedInput("<" + std::string(name) + ">") +
                            " in " + origin_};
    return std::nullopt;
  }
  at_ = close + 1;
  return key;
}

std::variant<std::deque<std::string>, KeyScriptError> parseKeyScript(std::string_view script,
                                                                     std::string_view origin) {
  KeyScriptReader reader(script, origin);
  std::deque<std::string> keys;
  while (std::optional<std::string> key = reader.next()) keys.push_back(std::move(*key));
  // A fault anywhere discards the keys read before it.
  if (reader.error()) return *reader.error();
  return keys;
}

}  // namespace syllogrid
