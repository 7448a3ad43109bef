// The terminal's keyboard bytes turned into the tutor's key texts.
//
// Terminals send most keys as single bytes and the cursor, editing and function keys as
// escape sequences, in the xterm (CSI "ESC [", SS3 "ESC O"), VT220 ("ESC [ n ~") and Linux
// console ("ESC [ [ A") forms. The decoder maps those to the extended key texts (code 0,
// then the scan code), Enter to "\r" and both Backspace bytes to "\b". The tutor has no Alt
// bindings, so Alt with a key (ESC, then the key) is that key, and so is a key that follows
// a lone Esc too closely to tell the two apart.
//
// A sequence it does not know and a multi-byte UTF-8 character are dropped whole, so their
// bytes never reach the tutor as letters; so are the terminal's control strings (its replies
// to queries, say): a CSI up to its final byte, and an OSC, DCS, APC, PM or SOS string up to
// its ST (ESC \) or BEL, however long. Past a few hundred bytes their bytes are no longer
// kept but dropped as they come, up to the sequence's end. The decoder is pure: reading the
// bytes, and deciding how long to wait for the rest of a sequence, are left to the terminal
// front end.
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
  Discarding,  // `length` bytes begin a control sequence too long to keep: they are dropped,
               // and so is the rest of the sequence, up to its end (see `sequence`).
};

// The kind of a control sequence, by how it ends.
enum class SequenceKind {
  None,
  ControlSequence,  // CSI: parameter and intermediate bytes, up to a final byte
  ControlString,    // OSC, DCS, APC, PM, SOS: any bytes up to ST or BEL
};

struct DecodeStep {
  StepKind kind = StepKind::Incomplete;
  std::size_t length = 0;
  std::string key;
  // For Discarding: the kind of sequence whose rest is dropped.
  SequenceKind sequence = SequenceKind::None;
};

// The longest control sequence and control string the decoder keeps whole; the rest of a
// longer one is dropped as it comes.
constexpr std::size_t MaxControlSequenceLength = 64;
constexpr std::size_t MaxControlStringLength = 256;

// Decodes the front of `input`, which must not be empty.
DecodeStep decodeStep(std::string_view input, InputEnd end);

// Holds the bytes read so far and hands out whole keys.
class KeyDecoder {
 public:
  void feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole key, or nothing when the buffer is empty or holds only the start of a
  // sequence.
  std::optional<std::string> nextKey();
  // Whether the start of a sequence is buffered, or the rest of a long one is being dropped,
  // waiting for its remaining bytes.
  bool waiting() const { return !buffer_.empty() || discarding_ != SequenceKind::None; }
  // Takes the buffered start of a sequence as it stands; its key, if it makes one, is then
  // returned by nextKey. A long sequence being dropped counts as ended.
  void expire() { expired_ = true; }

 private:
  // Drops buffered bytes of the long sequence being discarded; returns false while its end
  // has not come yet.
  bool discardRest();

  std::string buffer_;
  bool expired_ = false;
  SequenceKind discarding_ = SequenceKind::None;
};

}  // namespace syllogrid
