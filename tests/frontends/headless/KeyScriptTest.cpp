// The key syntax of the snapshot tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <variant>

#include "frontends/headless/KeyScript.h"

namespace syllogrid {
namespace {

using Keys = std::deque<std::string>;

// Checks the two ways in which a key script becomes keys. parseKeyScript takes a whole string and
// gives either a queue of keys or an error, while KeyScriptReader takes a file descriptor and
// hands out one key per call of next(). The reader's next() returns nothing both at the end and
// after a fault, so a caller has to ask error() which of the two it was. A key is a string: one
// character for ordinary keys, or, as built here, a zero byte and a scan code for extended ones.
std::string ext(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

TEST(KeyScriptTest, CharactersAndNamedKeysBecomeOneKeyEach) {
  struct Case {
    const char* script;
    Keys keys;
  };
  // "<" opens a name, so the character itself is written "<LT>", while a ">" outside a name stands
  // for itself. The function keys are not numbered in one run: F1 to F10 go from 59 to 68, but F11
  // and F12 are 133 and 134.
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
  // Names must match exactly, in case and in digits: "<space>" and "<F01>" are as unknown as
  // "<F13>". Control characters within a name come back escaped in the message.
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

// A script read from a file descriptor: the keys it has so far come out before the rest is
// written; a final newline is a key only once more follows it.
TEST(KeyScriptReaderTest, HandsOutKeysAsTheyArrive) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  KeyScriptReader reader(ends[0], "the pipe", "--keys-file");
  auto send = [&](const std::string& bytes) {
    // An assertion in a lambda leaves only the lambda, so after a failed write the test itself
    // goes on.
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  };
  // The name <F1> is split over two writes, yet has to come out as one key.
  send("A<F");
  send("1>B");
  EXPECT_EQ(reader.next(), "A");
  EXPECT_EQ(reader.next(), ext(59));
  EXPECT_EQ(reader.next(), "B");
  send("\nC\n");
  // This newline counts because "C" follows it. The one after "C" is held back until the reader
  // knows whether more will come.
  EXPECT_EQ(reader.next(), "\n");
  EXPECT_EQ(reader.next(), "C");
  ::close(ends[1]);
  // The writing end is closed by now, so the reader sees the end of the input and drops the
  // newline it held. With that end still open, it could only wait.
  EXPECT_EQ(reader.next(), std::nullopt);
  EXPECT_FALSE(reader.error().has_value());
  EXPECT_EQ(reader.next(), std::nullopt);
  ::close(ends[0]);
}

// Scripts longer than what is read at once: a name cut by the edge of a read is whole, and a
// fault past it names the character where it is in the whole script.
TEST(KeyScriptReaderTest, ReadsPastWhatItHoldsAtOnce) {
  struct Case {
    std::string tail;
    std::deque<std::string> keys;
    std::string message;
  };
  // After 65534 characters the "<" of "<Enter>" is character 65535 and its "E" character 65536, so
  // the name lies across the 64 KiB mark. In "K<Enter" the "K" comes first and moves the "<" to
  // character 65536, the place that the message must give.
  const std::string lead(65534, 'x');
  const Case cases[] = {
      {"<Enter>K\n", {"\r", "K"}, ""},
      {"<Enter>K\n\n", {"\r", "K", "\n"}, ""},
      {"K<Nope>", {"K"}, "unknown key name \"<Nope>\" in --keys-file"},
      {"K<Enter", {"K"}, "unterminated key name at character 65536 of --keys-file"},
      {"K<" + std::string(70000, 'n') + ">", {"K"}, "unknown key name \"<nnnn"},
  };
  for (const Case& c : cases) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string script = lead + c.tail;
    ASSERT_EQ(std::fwrite(script.data(), 1, script.size(), file), script.size());
    // The reader uses the descriptor beneath the stream, so the buffered bytes must reach the file
    // first, and the shared offset must then go back to the start.
    std::fflush(file);
    std::rewind(file);
    KeyScriptReader reader(::fileno(file), "the file", "--keys-file");
    std::deque<std::string> keys;
    while (std::optional<std::string> key = reader.next()) keys.push_back(*key);
    std::fclose(file);
    // Asserted first, because the iterator arithmetic below needs at least as many keys as the
    // lead has characters.
    ASSERT_EQ(keys.size(), lead.size() + c.keys.size()) << c.tail.substr(0, 20);
    EXPECT_EQ(std::deque<std::string>(keys.begin() + static_cast<long>(lead.size()), keys.end()),
              c.keys)
        << c.tail.substr(0, 20);
    if (c.message.empty()) {
      EXPECT_FALSE(reader.error().has_value()) << reader.error()->message;
    } else {
      ASSERT_TRUE(reader.error().has_value()) << c.tail.substr(0, 20);
      // rfind from position 0 asks whether the message begins with the expected text, so the row
      // with 70000 letters need not spell out its name.
      EXPECT_EQ(reader.error()->message.rfind(c.message, 0), 0U) << reader.error()->message;
    }
  }
}

// A read that fails (here of a folder) is an error that names the input.
TEST(KeyScriptReaderTest, AReadErrorNamesTheInput) {
  // A folder can be opened for reading, but read() on it fails, which gives a read error without
  // any special file.
  const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  // The second argument names the input in read errors; the third is what faults in the script
  // itself are reported against, as in the test above.
  KeyScriptReader reader(folder, "--keys-file \".\"", "--keys-file");
  EXPECT_EQ(reader.next(), std::nullopt);
  ::close(folder);
  ASSERT_TRUE(reader.error().has_value());
  EXPECT_EQ(reader.error()->message, "cannot read --keys-file \".\": Is a directory");
}

}  // namespace
}  // namespace syllogrid
