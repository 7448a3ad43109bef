// Splitting and reading the values of command-line options.
#include "screen/OptionValues.h"

namespace syllogrid {

// Both views point into the argument's own characters, which must outlive them. "--a=b=c" gives
// "--a" and "b=c"; "--a=" gives an empty value, not a missing one.
SplitArgument splitArgument(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (argument.rfind("--", 0) != 0 || equals == std::string_view::npos) return {argument, {}};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::optional<std::uint32_t> parseWholeNumber(std::string_view text, std::uint32_t least,
                                              std::uint32_t most) {
  // An empty text would otherwise read as 0, as "000" does once its zeros are dropped.
  if (text.empty()) return std::nullopt;
  // Leading zeros, any number of them, count for nothing.
  const std::size_t firstNonZero = text.find_first_not_of('0');
  const std::string_view digits =
      firstNonZero == std::string_view::npos ? std::string_view() : text.substr(firstNonZero);
  // Ten digits reach at most 9999999999, so the 64-bit sum cannot overflow before the range check.
  if (digits.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value < least || value > most) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace syllogrid
