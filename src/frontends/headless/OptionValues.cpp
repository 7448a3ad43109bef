// Option values in decimal.
#include "frontends/headless/OptionValues.h"

namespace syllogrid {

std::optional<std::uint32_t> parseWholeNumber(std::string_view text, std::uint32_t least,
                                              std::uint32_t most) {
  // Ten digits suffice for 4294967295, and even 9999999999 fits the 64-bit sum, so nothing wraps
  // before the range check. Leading zeros count towards the ten; a sign is refused.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (value < least || value > most) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace syllogrid
