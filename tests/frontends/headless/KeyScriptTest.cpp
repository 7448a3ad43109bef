// The key syntax of the snapshot tool.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <variant>

#include "frontends/headless/KeyScript.h"

namespace syllogrid {
namespace {

using Keys = std::deque<std::string>;

std::string ext(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

TEST(KeyScriptTest, CharactersAndNamedKeysBecomeOneKeyEach) {
  struct Case {
    const char* script;
    Keys keys;
  };
  const Case cases[] = {
      {"", {}},
      {"AK", {"A", "K"}},
      {"a b", {"a", " ", "b"}},
      {"<Space><Enter><Esc><Tab><Backspace>", {" ", "\r", "\x1b", "\t", "\b"}},
      {"<LT>>", {"<", ">"}},
      {"<Up><Down><Left><Right>", {ext(72), ext(80), ext(75), ext(77)}},
      {"<Home><End><PgUp><PgDn><Ins><Del>", {ext(71), ext(79), ext(73), ext(81), ext(82), ext(83)}},
      {"<F1><F10><F11><F12>", {ext(59), ext(68), ext(133), ext(134)}},
      {"q<F5>x", {"q", ext(63), "x"}},
  };
  for (const Case& c : cases) {
    const auto parsed = parseKeyScript(c.script);
    ASSERT_TRUE(std::holds_alternative<Keys>(parsed)) << c.script;
    EXPECT_EQ(std::get<Keys>(parsed), c.keys) << c.script;
  }
}

TEST(KeyScriptTest, UnterminatedAndUnknownNamesAreErrors) {
  struct Case {
    const char* script;
    const char* messagePart;
  };
  const Case cases[] = {
      {"<", "unterminated"},
      {"AB<Up", "unterminated"},
      {"<>", "unknown key name \"<>\""},
      {"<Nope>", "unknown key name \"<Nope>\""},
      {"<a\nb>", "unknown key name \"<a\\nb>\""},
      {"<\x1b]0;x\a>", "unknown key name \"<\\x1b]0;x\\x07>\""},
      {"<F0>", "unknown"},
      {"<F13>", "unknown"},
      {"<F01>", "unknown"},
      {"<space>", "unknown"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseKeyScript(c.script);
    ASSERT_TRUE(std::holds_alternative<KeyScriptError>(parsed)) << c.script;
    EXPECT_NE(std::get<KeyScriptError>(parsed).message.find(c.messagePart), std::string::npos)
        << c.script << ": " << std::get<KeyScriptError>(parsed).message;
  }
}

}  // namespace
}  // namespace syllogrid
