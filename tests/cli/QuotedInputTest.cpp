// Input quoted in messages: one line, nothing a terminal would act on, and readable text kept.
#include <gtest/gtest.h>

#include <string>

#include "cli/QuotedInput.h"

namespace syllogrid {
namespace {

// Each row gives the whole expected result, enclosing quotes included, so empty input still yields
// two quote characters. Well-formed UTF-8 passes through, but the control character \xc2\x9b is
// escaped byte by byte although its encoding is valid.
TEST(QuotedInput, EscapesWhatCouldBreakTheLineOrReachTheTerminal) {
  struct Case {
    std::string input;
    std::string quoted;
  };
  // The NUL row passes its length, 3 + 1 + 4 = 8, because a plain literal would end at the NUL.
  const Case cases[] = {
      {"", "\"\""},
      {"plain --text", "\"plain --text\""},
      {"a\nb", "\"a\\nb\""},
      {"a\r\tb", "\"a\\r\\tb\""},
      {"\x1b]0;title\x07", "\"\\x1b]0;title\\x07\""},
      {std::string("nul\0byte", 8), "\"nul\\x00byte\""},
      {"del\x7f", "\"del\\x7f\""},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82\""},
      {"c1 \xc2\x9b"
       "31m",
       "\"c1 \\xc2\\x9b31m\""},
      {"raw csi \x9b", "\"raw csi \\x9b\""},
      {"cut \xe2\x82", "\"cut \\xe2\\x82\""},
      {"overlong \xc0\xaf", "\"overlong \\xc0\\xaf\""},
      {"surrogate \xed\xa0\x80", "\"surrogate \\xed\\xa0\\x80\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedInput(c.input), c.quoted) << c.quoted;
}

TEST(QuotedInput, EveryByteGivesOneLineOfPrintableText) {
  for (int byte = 0; byte < 256; ++byte) {
    // Three equal bytes from 0x80 up never form valid UTF-8, so each of them has to come out
    // escaped.
    const std::string quoted = quotedInput(std::string(3, static_cast<char>(byte)));
    for (char c : quoted) {
      const auto out = static_cast<unsigned char>(c);
      EXPECT_TRUE(out >= 0x20 && out < 0x7F) << "byte " << byte << " gave " << quoted;
    }
  }
}

}  // namespace
}  // namespace syllogrid
