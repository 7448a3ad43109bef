// Fuzz target: the terminal's key decoder on arbitrary bytes.
//
// Every step must consume between one byte and all of its input, never wait for more once
// the input is final, and make only key texts the tutor knows: one character, or code 0 and
// one of the extended keys' scan codes. The keys must not depend on how the reads split the
// bytes: the whole input at once, one byte at a time and chunks cut where the input says
// must all give the same keys, and after the wait expires nothing may stay buffered.
//
// The input read as a terminal stream with control strings in it (ControlStrings.h) must
// give the keys of its stretches between them: no byte of a control string becomes a key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ControlStrings.h"
#include "frontends/terminal/KeyDecoder.h"

namespace {

using syllogrid::DecodeStep;
using syllogrid::InputEnd;
using syllogrid::KeyDecoder;
using syllogrid::StepKind;

// clang-format off
constexpr std::array<std::uint8_t, 22> ScanCodes = {
    72, 80, 75, 77, 71, 79, 73, 81, 82, 83,  // cursor and editing keys
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68,  // F1 to F10
    133, 134,                                // F11, F12
};
// clang-format on

[[noreturn]] void fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "key decoder: %s (input of %zu bytes)\n", what, input.size());
  std::abort();
}

bool isKnownKey(const std::string& key) {
  if (key.size() == 1) return true;
  if (key.size() != 2 || key[0] != '\0') return false;
  const auto code = static_cast<std::uint8_t>(key[1]);
  for (std::uint8_t known : ScanCodes) {
    if (code == known) return true;
  }
  return false;
}

void checkStep(std::string_view input, InputEnd end) {
  const DecodeStep step = syllogrid::decodeStep(input, end);
  if (step.kind == StepKind::Incomplete) {
    if (end == InputEnd::Final) fail("a final input left a sequence open", input);
    return;
  }
  if (step.length < 1 || step.length > input.size()) fail("a step's length is out of range", input);
  if (step.kind == StepKind::Key && !isKnownKey(step.key))
    fail("a step made an unknown key", input);
  if (step.kind != StepKind::Key && !step.key.empty()) fail("a keyless step has a key", input);
  if ((step.kind == StepKind::Discarding) != (step.sequence != syllogrid::SequenceKind::None)) {
    fail("only a discarding step names a sequence", input);
  }
}

// Feeds the chunks in order, takes every key after each, then lets the wait expire.
std::vector<std::string> decodeInChunks(std::string_view input,
                                        const std::vector<std::size_t>& cuts) {
  std::vector<std::string> keys = syllogrid::fuzz::decodeAll(input, cuts);
  if (keys.size() > input.size()) fail("more keys than bytes", input);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start < size && start < 64; ++start) {
    checkStep(input.substr(start), InputEnd::MayContinue);
    checkStep(input.substr(start), InputEnd::Final);
  }

  std::vector<std::size_t> everyByte;
  std::vector<std::size_t> inputCuts;
  for (std::size_t i = 1; i < size; ++i) {
    everyByte.push_back(i);
    if ((static_cast<std::size_t>(data[i]) * 7 + i) % 5 == 0) inputCuts.push_back(i);
  }
  const std::vector<std::string> whole = decodeInChunks(input, {});
  for (const std::vector<std::size_t>* cuts : {&everyByte, &inputCuts}) {
    const std::vector<std::string> chunked = decodeInChunks(input, *cuts);
    if (chunked != whole) fail("the keys depend on how the reads split the bytes", input);
  }
  for (const std::string& key : whole) {
    if (!isKnownKey(key)) fail("the decoder handed out an unknown key", input);
  }
  syllogrid::fuzz::checkControlStringsMakeNoKeys(syllogrid::fuzz::streamFromBytes(input));
  return 0;
}
