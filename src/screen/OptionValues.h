// The values of the command-line options that the programs share: long options split at "=",
// whole numbers and seeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace syllogrid {

// An argument split at its first "=" when it is a long option ("--seed=7" gives "--seed" and
// "7"); any other argument whole, with no value.
struct SplitArgument {
  std::string_view name;
  std::optional<std::string_view> inlineValue;
};
SplitArgument splitArgument(std::string_view argument);

// A whole number written in decimal digits alone, with any number of leading zeros, from
// `least` to `most`; nothing for any other text (a sign, a blank, an empty text, a number out
// of range).
std::optional<std::uint32_t> parseWholeNumber(std::string_view text, std::uint32_t least,
                                              std::uint32_t most);

// A seed for the random source: 0 to 2^32 - 1.
inline std::optional<std::uint32_t> parseSeed(std::string_view text) {
  return parseWholeNumber(text, 0, UINT32_MAX);
}

}  // namespace syllogrid
