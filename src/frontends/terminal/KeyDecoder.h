// The terminal's keyboard bytes turned into the tutor's key texts.
//
// Terminals send most keys as single bytes and the cursor, editing and function keys as
// escape sequences, in the xterm (CSI "ESC [", SS3 "ESC O"), VT220 ("ESC [ n ~") and Linux
// console ("ESC [ [ A") forms. The decoder maps those to the extended key texts (code 0,
// then the scan code), Enter to "\r" and both Backspace bytes to "\b". A sequence it does
// not know, an Alt chord and a multi-byte UTF-8 character are dropped whole, so their bytes
// never reach the tutor as letters. It is pure: reading the bytes, and deciding how long to
// wait for the rest of a sequence, are left to the terminal front end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace syllogrid {

// Whether the bytes seen so far are all that will come for now. After a short wait with no
// more input, a sequence that is still open is taken as it stands: a lone ESC is the Esc key.
enum class InputEnd { MayContinue, Final };

enum class StepKind {
  Key,         // `length` bytes gave `key`.
  Dropped,     // `length` bytes were a sequence or character the tutor has no key for.
  Incomplete,  // the bytes begin a sequence that needs more bytes to decide.
};

struct DecodeStep {
  StepKind kind = StepKind::Incomplete;
  std::size_t length = 0;
  std::string key;
};

// Decodes the front of `input`, which must not be empty.
DecodeStep decodeStep(std::string_view input, InputEnd end);

// Holds the bytes read so far and hands out whole keys.
class KeyDecoder {
 public:
  void feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole key, or nothing when the buffer is empty or holds only the start of a
  // sequence.
  std::optional<std::string> nextKey();
  // Whether the start of a sequence is buffered, waiting for its remaining bytes.
  bool waiting() const { return !buffer_.empty(); }
  // Takes the buffered start of a sequence as it stands; its key, if it makes one, is then
  // returned by nextKey.
  void expire() { expired_ = true; }

 private:
  std::string buffer_;
  bool expired_ = false;
};

}  // namespace syllogrid
