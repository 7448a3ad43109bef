// Fuzz target: the whole tutor from start-up, driven by keys made from the fuzzer's input.
//
// The first byte seeds the random source, so that the questions vary too. Each further byte
// is one poll: 0 is the empty poll, 1 makes the next byte the scan code of an extended key,
// and every other byte is that one character. The checked front end tests the tutor's rules
// at every poll; a broken rule prints what broke and aborts, which the fuzzer reports as a
// crash with the input that caused it. A case ends cleanly at the farewell screen's key or
// when its keys run out, and never has more than MaxKeys keys.
//
// The same keys then come the way a terminal sends them: their bytes, with one of the
// terminal's replies (a colour report, a DCS status string, device attributes, strings far
// longer than the decoder keeps ...) at each empty poll. Through the key decoder, the replies
// must give no key at all (ControlStrings.h), and the tutor runs checked on what it gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ControlStrings.h"
#include "frontends/checked/CheckedFrontEnd.h"
#include "screen/Keyboard.h"

namespace {

constexpr std::size_t MaxKeys = 512;
constexpr std::uint8_t EmptyPollByte = 0;
constexpr std::uint8_t ExtendedKeyByte = 1;

std::vector<std::string> keysOf(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < size && keys.size() < MaxKeys; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == EmptyPollByte) {
      keys.emplace_back();
    } else if (byte == ExtendedKeyByte) {
      const char code = i + 1 < size ? static_cast<char>(data[++i]) : '\0';
      keys.push_back(std::string{'\0', code});
    } else {
      keys.emplace_back(1, static_cast<char>(byte));
    }
  }
  return keys;
}

// The bytes an xterm sends for an extended key, by scan code; unknown codes send nothing.
std::string terminalBytes(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return key;
  using syllogrid::ScanCode;
  struct Sequence {
    ScanCode code;
    const char* bytes;
  };
  // clang-format off
  static constexpr Sequence Sequences[] = {
      {ScanCode::Up,    "\x1b[A"},   {ScanCode::Down,  "\x1b[B"},
      {ScanCode::Left,  "\x1b[D"},   {ScanCode::Right, "\x1b[C"},
      {ScanCode::Home,  "\x1b[H"},   {ScanCode::End,   "\x1b[F"},
      {ScanCode::PgUp,  "\x1b[5~"},  {ScanCode::PgDn,  "\x1b[6~"},
      {ScanCode::Ins,   "\x1b[2~"},  {ScanCode::Del,   "\x1b[3~"},
      {ScanCode::F1,    "\x1bOP"},   {ScanCode::F2,    "\x1bOQ"},
      {ScanCode::F3,    "\x1bOR"},   {ScanCode::F4,    "\x1bOS"},
      {ScanCode::F5,    "\x1b[15~"}, {ScanCode::F6,    "\x1b[17~"},
      {ScanCode::F7,    "\x1b[18~"}, {ScanCode::F8,    "\x1b[19~"},
      {ScanCode::F9,    "\x1b[20~"}, {ScanCode::F10,   "\x1b[21~"},
      {ScanCode::F11,   "\x1b[23~"}, {ScanCode::F12,   "\x1b[24~"},
  };
  // clang-format on
  for (const Sequence& sequence : Sequences) {
    if (syllogrid::extendedKey(sequence.code) == key) return sequence.bytes;
  }
  return {};
}

// Replies a terminal may send unasked-for keys' way, full of the tutor's command letters.
std::string terminalReply(std::size_t which) {
  switch (which % 9) {
    case 0:
      return "\x1b]11;rgb:0000/0000/0000\x07";
    case 1:
      return "\x1b]10;rgb:aaaa/aaaa/aaaa\x1b\\";
    case 2:
      return "\x1bP1$r0;1m\x1b\\";
    case 3:
      return "\x1bP>|xterm(379) test\x1b\\";
    case 4:
      return "\x1b_Gi=31;OK\x1b\\";
    case 5:
      return "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
    case 6:
      return "\x1b[>41;379;0c";
    case 7: {
      std::string reply = "\x1b[";
      for (int i = 0; i < 40; ++i) reply += "1;";
      return reply + "1R";
    }
    default:
      return "\x1b]l" + std::string(400, 'r') + "\x1b\\";
  }
}

syllogrid::fuzz::TerminalStream terminalStream(const std::vector<std::string>& keys) {
  syllogrid::fuzz::TerminalStream stream;
  stream.stretches.emplace_back();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].empty()) {
      stream.bytes += terminalReply(i);
      stream.stretches.emplace_back();
      continue;
    }
    const std::string bytes = terminalBytes(keys[i]);
    stream.bytes += bytes;
    stream.stretches.back() += bytes;
  }
  return stream;
}

void runOrAbort(std::vector<std::string> keys, std::uint32_t seed, const char* how) {
  const syllogrid::CheckedOutcome outcome = syllogrid::runChecked(std::move(keys), seed);
  if (outcome.end == syllogrid::CheckedEnd::Broken) {
    std::fprintf(stderr, "broken rule (seed %u, %s): %s\n", static_cast<unsigned>(seed), how,
                 outcome.fault.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t seed = data[0];
  const std::vector<std::string> keys = keysOf(data + 1, size - 1);
  runOrAbort(keys, seed, "keys");
  const std::vector<std::string> decoded =
      syllogrid::fuzz::checkControlStringsMakeNoKeys(terminalStream(keys));
  runOrAbort(decoded, seed, "terminal bytes");
  return 0;
}
