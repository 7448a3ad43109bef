// Fuzz target: the whole tutor from start-up, driven by keys made from the fuzzer's input.
//
// The first byte seeds the random source, so that the questions vary too. Each further byte
// is one poll: 0 is the empty poll, 1 makes the next byte the scan code of an extended key,
// and every other byte is that one character. The checked front end tests the tutor's rules
// at every poll; a broken rule prints what broke and aborts, which the fuzzer reports as a
// crash with the input that caused it. A case ends cleanly at the farewell screen's key or
// when its keys run out, and never has more than MaxKeys keys.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontends/checked/CheckedFrontEnd.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint32_t seed = data[0];
  const syllogrid::CheckedOutcome outcome = syllogrid::runChecked(keysOf(data + 1, size - 1), seed);
  if (outcome.end == syllogrid::CheckedEnd::Broken) {
    std::fprintf(stderr, "broken rule (seed %u): %s\n", static_cast<unsigned>(seed),
                 outcome.fault.c_str());
    std::abort();
  }
  return 0;
}
