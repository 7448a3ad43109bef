// The key decoder: single bytes, CSI and SS3 sequences, control strings and UTF-8 characters.
#include "frontends/terminal/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "screen/Keyboard.h"

namespace syllogrid {

namespace {

constexpr char Escape = '\x1b';
constexpr char Bell = '\x07';
// CAN and SUB cancel a control sequence or string.
constexpr char Cancel = '\x18';
constexpr char Substitute = '\x1a';

bool inRange(char c, int low, int high) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= low && byte <= high;
}

// The bytes between "ESC [" and the final byte: parameters (0x30-0x3F), then intermediates.
bool isCsiBody(char c) {
  return inRange(c, 0x20, 0x3F);
}
bool isFinalByte(char c) {
  return inRange(c, 0x40, 0x7E);
}
bool endsControlString(char c) {
  return c == Bell || c == Cancel || c == Substitute;
}

struct FinalByteKey {
  char finalByte = 0;
  ScanCode code = ScanCode::Home;
};

struct TildeKey {
  int number = 0;
  ScanCode code = ScanCode::Home;
};

// clang-format off
// Keys that end in a letter, after "ESC [" (optionally "1;modifier") or after "ESC O".
constexpr std::array<FinalByteKey, 10> LetterKeys = {{
    {'A', ScanCode::Up},
    {'B', ScanCode::Down},
    {'C', ScanCode::Right},
    {'D', ScanCode::Left},
    {'H', ScanCode::Home},
    {'F', ScanCode::End},
    {'P', functionKey(1)},
    {'Q', functionKey(2)},
    {'R', functionKey(3)},
    {'S', functionKey(4)},
}};

// The VT220 and xterm "ESC [ n ~" keys; 1 and 4 are Home and End on VT220-like terminals,
// 7 and 8 the same keys on rxvt.
constexpr std::array<TildeKey, 20> TildeKeys = {{
    { 1, ScanCode::Home},
    { 2, ScanCode::Ins},
    { 3, ScanCode::Del},
    { 4, ScanCode::End},
    { 5, ScanCode::PgUp},
    { 6, ScanCode::PgDn},
    { 7, ScanCode::Home},
    { 8, ScanCode::End},
    {11, functionKey(1)},
    {12, functionKey(2)},
    {13, functionKey(3)},
    {14, functionKey(4)},
    {15, functionKey(5)},
    {17, functionKey(6)},
    {18, functionKey(7)},
    {19, functionKey(8)},
    {20, functionKey(9)},
    {21, functionKey(10)},
    {23, functionKey(11)},
    {24, functionKey(12)},
}};

// The Linux console's "ESC [ [ A" to "ESC [ [ E" for F1 to F5.
constexpr std::array<FinalByteKey, 5> ConsoleFunctionKeys = {{
    {'A', functionKey(1)},
    {'B', functionKey(2)},
    {'C', functionKey(3)},
    {'D', functionKey(4)},
    {'E', functionKey(5)},
}};
// clang-format on

DecodeStep key(std::size_t length, std::string text) {
  return DecodeStep{StepKind::Key, length, std::move(text)};
}
DecodeStep dropped(std::size_t length) {
  return DecodeStep{StepKind::Dropped, length, {}};
}
DecodeStep incomplete() {
  return DecodeStep{StepKind::Incomplete, 0, {}};
}
DecodeStep discarding(std::size_t length, SequenceKind sequence) {
  return DecodeStep{StepKind::Discarding, length, {}, sequence};
}

// An open sequence: wait for more while more may come, else drop what there is.
DecodeStep openSequence(std::size_t length, InputEnd end) {
  return end == InputEnd::Final ? dropped(length) : incomplete();
}

template <std::size_t N>
std::optional<ScanCode> findLetter(const std::array<FinalByteKey, N>& table, char finalByte) {
  for (const FinalByteKey& entry : table) {
    if (entry.finalByte == finalByte) return entry.code;
  }
  return std::nullopt;
}

std::optional<ScanCode> findTilde(int number) {
  for (const TildeKey& entry : TildeKeys) {
    if (entry.number == number) return entry.code;
  }
  return std::nullopt;
}

// The first number of a parameter text like "5" or "15;2", or nothing when the text has
// anything but digits before its first ';' or no digits at all.
std::optional<int> firstParameter(std::string_view parameters) {
  const std::string_view first = parameters.substr(0, parameters.find(';'));
  if (first.empty() || first.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : first) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Whether what follows the first parameter is nothing or one plain number, a modifier (as in
// "1;5A" for Ctrl+Up): such keys count as the key itself.
bool plainModifiers(std::string_view parameters) {
  const std::size_t semicolon = parameters.find(';');
  if (semicolon == std::string_view::npos) return true;
  const std::string_view rest = parameters.substr(semicolon + 1);
  if (rest.empty() || rest.size() > 3) return false;
  for (char c : rest) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "ESC [ ..." from its third byte on.
DecodeStep decodeCsi(std::string_view input, InputEnd end) {
  if (input.size() < 3) return openSequence(input.size(), end);
  if (input[2] == '[') {
    if (input.size() < 4) return openSequence(input.size(), end);
    if (auto code = findLetter(ConsoleFunctionKeys, input[3])) return key(4, extendedKey(*code));
    return dropped(isFinalByte(input[3]) ? 4 : 3);
  }
  const std::size_t limit = std::min(input.size(), MaxControlSequenceLength);
  std::size_t i = 2;
  while (i < limit && inRange(input[i], 0x30, 0x3F)) ++i;
  const std::size_t parametersEnd = i;
  while (i < limit && inRange(input[i], 0x20, 0x2F)) ++i;
  const std::size_t intermediatesEnd = i;
  // A parameter byte after an intermediate makes a malformed sequence, dropped whole.
  while (i < limit && isCsiBody(input[i])) ++i;
  if (i == MaxControlSequenceLength) return discarding(i, SequenceKind::ControlSequence);
  if (i == input.size()) return openSequence(i, end);
  // Any other byte (a control character, ESC) cuts the sequence off; it counts on its own.
  if (!isFinalByte(input[i])) return dropped(i);
  const std::size_t length = i + 1;
  const char finalByte = input[i];
  if (intermediatesEnd != i) return dropped(length);
  const std::string_view parameters = input.substr(2, parametersEnd - 2);
  const bool hasIntermediates = parametersEnd != intermediatesEnd;
  if (finalByte == 'M' && parameters.empty() && !hasIntermediates) {
    // A mouse report in the old X10 form carries three more bytes, none of them a control.
    for (std::size_t k = length; k < length + 3; ++k) {
      if (k == input.size()) return openSequence(input.size(), end);
      if (inRange(input[k], 0x00, 0x1F)) return dropped(k);
    }
    return dropped(length + 3);
  }
  if (hasIntermediates || !plainModifiers(parameters)) return dropped(length);
  if (finalByte == '~') {
    const std::optional<int> number = firstParameter(parameters);
    if (!number) return dropped(length);
    if (auto code = findTilde(*number)) return key(length, extendedKey(*code));
    return dropped(length);
  }
  if (auto code = findLetter(LetterKeys, finalByte)) {
    // A letter key carries no parameters, or "1" with a modifier.
    if (parameters.empty() || firstParameter(parameters) == 1) {
      return key(length, extendedKey(*code));
    }
  }
  return dropped(length);
}

// "ESC O ..." from its third byte on; some terminals put a modifier digit before the letter.
DecodeStep decodeSs3(std::string_view input, InputEnd end) {
  std::size_t i = 2;
  while (i < input.size() && i < 4 && input[i] >= '0' && input[i] <= '9') ++i;
  if (i == input.size()) return openSequence(i, end);
  if (!isFinalByte(input[i])) return dropped(i);
  if (auto code = findLetter(LetterKeys, input[i])) return key(i + 1, extendedKey(*code));
  return dropped(i + 1);
}

// How many bytes of an ESC inside a control string, followed by `next`, belong to the
// string: both for ST, the ESC alone before another ESC (which starts afresh, as the first
// would have), none before anything else, which the ESC begins a sequence with.
std::size_t stringEscapeLength(char next) {
  if (next == '\\') return 2;
  return next == Escape ? 1 : 0;
}

// "ESC ]", "ESC P", "ESC _", "ESC ^" or "ESC X" and the string after it, up to ST or BEL; CAN
// and SUB cancel it, and any other ESC cuts it off and starts a sequence of its own.
DecodeStep decodeControlString(std::string_view input, InputEnd end) {
  const std::size_t limit = std::min(input.size(), MaxControlStringLength);
  for (std::size_t i = 2; i < limit; ++i) {
    if (endsControlString(input[i])) return dropped(i + 1);
    if (input[i] == Escape) {
      if (i + 1 == input.size()) return openSequence(input.size(), end);
      return dropped(i + stringEscapeLength(input[i + 1]));
    }
  }
  if (limit == MaxControlStringLength) return discarding(limit, SequenceKind::ControlString);
  return openSequence(input.size(), end);
}

bool startsControlString(char second) {
  return second == ']' || second == 'P' || second == '_' || second == '^' || second == 'X';
}

DecodeStep decodeEscape(std::string_view input, InputEnd end) {
  if (input.size() == 1) {
    return end == InputEnd::Final ? key(1, std::string(1, Escape)) : incomplete();
  }
  const char second = input[1];
  if (second == '[') return decodeCsi(input, end);
  if (second == 'O') return decodeSs3(input, end);
  if (startsControlString(second)) return decodeControlString(input, end);
  if (second == Escape) return key(1, std::string(1, Escape));
  if (second == '\\') return dropped(2);  // a string terminator with no string before it
  // An Alt chord, such as Alt+x, or a key right after a lone Esc: the key counts on its own.
  return dropped(1);
}

// The number of continuation bytes after a UTF-8 lead byte, or nothing for a byte that cannot
// begin a character.
std::optional<std::size_t> continuationCount(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return std::nullopt;
}

DecodeStep decodeUtf8(std::string_view input, InputEnd end) {
  const std::optional<std::size_t> count = continuationCount(static_cast<unsigned char>(input[0]));
  if (!count) return dropped(1);
  for (std::size_t i = 1; i <= *count; ++i) {
    if (i == input.size()) return openSequence(i, end);
    const auto byte = static_cast<unsigned char>(input[i]);
    if (byte < 0x80 || byte > 0xBF) return dropped(i);  // cut short by a new character
  }
  return dropped(*count + 1);
}

}  // namespace

DecodeStep decodeStep(std::string_view input, InputEnd end) {
  const auto byte = static_cast<unsigned char>(input.front());
  if (byte == static_cast<unsigned char>(Escape)) return decodeEscape(input, end);
  if (byte >= 0x80) return decodeUtf8(input, end);
  switch (byte) {
    case 0x00:
      return dropped(1);  // Ctrl+Space: the tutor has no such key
    case 0x08:
    case 0x7F:
      return key(1, "\b");
    case '\r':
    case '\n':
      return key(1, "\r");
    default:
      return key(1, std::string(1, static_cast<char>(byte)));
  }
}

bool KeyDecoder::discardRest() {
  // How many bytes belong to the sequence, and whether its end (or a byte that cuts it off)
  // is among them.
  std::size_t i = 0;
  bool ended = false;
  if (discarding_ == SequenceKind::ControlSequence) {
    while (i < buffer_.size() && isCsiBody(buffer_[i])) ++i;
    ended = i < buffer_.size();
    if (ended && isFinalByte(buffer_[i])) ++i;
  } else {
    while (i < buffer_.size() && buffer_[i] != Escape && !endsControlString(buffer_[i])) ++i;
    if (i < buffer_.size() && endsControlString(buffer_[i])) {
      ++i;
      ended = true;
    } else if (i + 1 < buffer_.size()) {
      i += stringEscapeLength(buffer_[i + 1]);
      ended = true;
    } else if (i + 1 == buffer_.size() && expired_) {
      ++i;  // an ESC that might have begun the string's ST
    }
  }
  buffer_.erase(0, i);
  if (!ended && !expired_) return false;
  discarding_ = SequenceKind::None;
  return true;
}

std::optional<std::string> KeyDecoder::nextKey() {
  for (;;) {
    if (discarding_ != SequenceKind::None && !discardRest()) return std::nullopt;
    if (buffer_.empty()) break;
    const DecodeStep step = decodeStep(buffer_, expired_ ? InputEnd::Final : InputEnd::MayContinue);
    if (step.kind == StepKind::Incomplete) return std::nullopt;
    buffer_.erase(0, step.length);
    if (step.kind == StepKind::Discarding) discarding_ = step.sequence;
    if (step.kind == StepKind::Key) {
      if (buffer_.empty() && discarding_ == SequenceKind::None) expired_ = false;
      return step.key;
    }
  }
  expired_ = false;
  return std::nullopt;
}

}  // namespace syllogrid
