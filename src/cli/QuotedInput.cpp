// Escaping of input repeated in messages.
#include "cli/QuotedInput.h"

#include <array>
#include <cstddef>

namespace syllogrid {

namespace {

// High four bits first, then the low four: 0x1b gives Digits[1] and Digits[11], written "\x1b".
void appendHex(std::string& out, unsigned char byte) {
  constexpr std::string_view Digits = "0123456789abcdef";
  out += "\\x";
  out += Digits[byte >> 4];
  out += Digits[byte & 0x0F];
}

// The length of the well-formed UTF-8 character at the front of `text` whose code point is
// not a C1 control, or 0.
std::size_t printableUtf8Length(std::string_view text) {
  // `text` must not be empty; the loop in quotedInput calls this only while bytes remain.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t point = 0;
  // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only begin overlong forms, and
  // leads above 0xF4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07U;
  } else {
    return 0;
  }
  // A character cut off by the end of the input must be refused before the loop reads its missing
  // bytes.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0U) != 0x80U) return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
    point = point << 6 | (byte & 0x3FU);
  }
  // Overlong forms, surrogates, code points past U+10FFFF and the C1 controls.
  constexpr std::array<char32_t, 5> Smallest = {0, 0, 0x80, 0x800, 0x10000};
  // Smallest is indexed by length, so E0 80 80 (point 0, below 0x800) fails as overlong. C2 9B is
  // well formed but gives the control U+009B, so it fails too.
  if (point < Smallest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF ||
      point < 0xA0) {
    return 0;
  }
  return length;
}

}  // namespace

std::string quotedInput(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    // Unsigned, because a plain char may be negative from 0x80 up and would then pass the `< 0x20`
    // test.
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t used = 1;
    switch (byte) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          appendHex(out, byte);
        } else if (byte < 0x80) {
          out += static_cast<char>(byte);
        } else if (const std::size_t length = printableUtf8Length(text); length > 0) {
          out += text.substr(0, length);
          used = length;
        } else {
          // `used` stays 1, so reading resumes at the very next byte and a valid character after a
          // broken one is kept.
          appendHex(out, byte);
        }
    }
    text.remove_prefix(used);
  }
  return out + "\"";
}

}  // namespace syllogrid
