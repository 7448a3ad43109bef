// Which terminals the program refuses before writing anything: no TERM, "dumb", and an
// entry without cursor addressing; and the compiled terminfo entries it reads to know.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "frontends/terminal/TerminalKind.h"

namespace syllogrid {
namespace {

// Builds compiled terminfo entries byte by byte, low byte first, and checks what is read from
// them, first in memory and then from files in a temporary folder that TERMINFO points to. The
// last test puts a stand-alone lookup in place of the files and checks which terminal names are
// refused and in what words. Throughout, a lookup has three results: true, false, and no value
// when there is no entry to judge by.
void put16(std::vector<std::uint8_t>& bytes, unsigned value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A compiled entry with the given string capabilities' offsets (0xFFFF: absent), in the
// legacy or the wide-number format, with an odd-sized names and booleans part.
std::vector<std::uint8_t> entry(const std::vector<unsigned>& offsets, bool wide = false) {
  std::vector<std::uint8_t> bytes;
  const std::string names = "test|a test terminal";
  // The number that opens the entry and tells its format, in octal. 0432 is stored as the bytes 1A
  // 01.
  put16(bytes, wide ? 01036 : 0432);
  // The zero byte that ends the names belongs to their size.
  put16(bytes, static_cast<unsigned>(names.size() + 1));
  put16(bytes, 2);  // booleans
  put16(bytes, 3);  // numbers
  put16(bytes, static_cast<unsigned>(offsets.size()));
  put16(bytes, 8);  // string table
  bytes.insert(bytes.end(), names.begin(), names.end());
  bytes.push_back(0);
  bytes.push_back(1);
  bytes.push_back(0);
  // Numbers start at an even offset. The header's 12 bytes, 21 of names and 2 booleans make 35, so
  // one byte of filling is needed here.
  if (bytes.size() % 2 != 0) bytes.push_back(0);
  for (int i = 0; i < 3; ++i) {
    put16(bytes, 80);
    // A wide number takes four bytes, and this is its upper half. Without it the string offsets
    // would be looked for six bytes too far on.
    if (wide) put16(bytes, 0);
  }
  for (unsigned offset : offsets) put16(bytes, offset);
  // As many bytes as the header promised for the string table, so the offsets 0 and 3 fall inside
  // it.
  for (int i = 0; i < 8; ++i) bytes.push_back('x');
  return bytes;
}

std::vector<unsigned> capabilities(unsigned cursorAddress) {
  // Twenty places, all absent at first, so the table reaches well past the place of cursor
  // addressing.
  std::vector<unsigned> offsets(20, 0xFFFF);
  offsets[2] = 0;  // carriage_return
  // Cursor addressing is at index 10 in terminfo's fixed order of strings, and readers find it by
  // that place alone.
  offsets[10] = cursorAddress;
  return offsets;
}

TEST(Terminfo, EntriesTellWhetherTheyAddressTheCursor) {
  EXPECT_EQ(terminfoHasCursorAddressing(entry(capabilities(3))), true);
  EXPECT_EQ(terminfoHasCursorAddressing(entry(capabilities(3), true)), true) << "wide numbers";
  EXPECT_EQ(terminfoHasCursorAddressing(entry(capabilities(0xFFFF))), false) << "absent";
  EXPECT_EQ(terminfoHasCursorAddressing(entry(capabilities(0xFFFE))), false) << "cancelled";
  // Three strings end the table before index 10. The entry is still well formed, so the result is
  // a plain no and not an unknown.
  EXPECT_EQ(terminfoHasCursorAddressing(entry({0, 0xFFFF, 0})), false) << "few strings";
  std::vector<std::uint8_t> cut = entry(capabilities(3));
  // The numbers take up bytes 36 to 41, so 40 bytes end among them, before the first string
  // offset.
  cut.resize(40);
  EXPECT_EQ(terminfoHasCursorAddressing(cut), std::nullopt) << "cut short";
  std::vector<std::uint8_t> other = entry(capabilities(3));
  other[0] = 'E';
  EXPECT_EQ(terminfoHasCursorAddressing(other), std::nullopt) << "not an entry";
  EXPECT_EQ(terminfoHasCursorAddressing({}), std::nullopt) << "empty";
}

TEST(Terminfo, EntriesAreFoundWhereTheTerminalLibraryLooks) {
  // The process number keeps two test runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("syllogrid-terminfo-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "p");
  // 71 is the hexadecimal code of q, the first letter of "quoted". Some systems name these folders
  // by code instead of by letter.
  std::filesystem::create_directories(folder / "71");
  auto write = [](const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before any lookup.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  write(folder / "p" / "plain", entry(capabilities(0xFFFF)));
  write(folder / "p" / "pointed", entry(capabilities(3)));
  write(folder / "71" / "quoted", entry(capabilities(3)));
  // Opening a FIFO to read normally waits for a writer, and none ever comes here. This check may
  // end the test, so it stands before the environment is changed.
  ASSERT_EQ(::mkfifo((folder / "p" / "piped").c_str(), 0600), 0);
  const char* saved = std::getenv("TERMINFO");
  // Copied because setenv may make the pointer from getenv invalid.
  const std::string savedValue = saved ? saved : "";
  ::setenv("TERMINFO", folder.c_str(), 1);
  EXPECT_EQ(terminalHasCursorAddressing("plain"), false);
  EXPECT_EQ(terminalHasCursorAddressing("pointed"), true);
  EXPECT_EQ(terminalHasCursorAddressing("quoted"), true) << "a folder named in hexadecimal";
  EXPECT_EQ(terminalHasCursorAddressing("p/pointed"), std::nullopt) << "no slashes";
  EXPECT_EQ(terminalHasCursorAddressing("../p/pointed"), std::nullopt) << "no slashes";
  EXPECT_EQ(terminalHasCursorAddressing("piped"), std::nullopt) << "a FIFO, not waited on";
  // An unset variable is unset again, not left empty. The checks above do not end the test when
  // they fail, so this point is still reached.
  if (saved) {
    ::setenv("TERMINFO", savedValue.c_str(), 1);
  } else {
    ::unsetenv("TERMINFO");
  }
  std::filesystem::remove_all(folder);
}

// Gives each of the three results for a known name, so the next test needs no terminfo files.
std::optional<bool> fakeLookup(std::string_view term) {
  if (term == "glass") return false;
  if (term == "xterm") return true;
  return std::nullopt;
}

// A terminal is refused only on a definite no. Names the lookup does not know are let through, but
// "dumb" is refused even though this lookup has no entry for it.
TEST(TerminalProblem, TerminalsThatCannotMoveTheCursorAreRefused) {
  struct Case {
    std::optional<std::string_view> term;
    bool refused;
    std::string_view named;
  };
  // "glass" with a line break after it is another name than "glass", so the lookup knows nothing
  // of it and it is accepted.
  const Case cases[] = {
      {std::nullopt, true, "TERM is not set"},
      {"", true, "TERM is not set"},
      {"dumb", true, "\"dumb\""},
      {"glass", true, "\"glass\""},
      {"glass\n", false, ""},
      {"xterm", false, ""},
      {"unheard-of", false, ""},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = terminalProblem(c.term, fakeLookup);
    EXPECT_EQ(problem.has_value(), c.refused) << c.term.value_or("(unset)");
    // An accepted terminal has no message, so there is no text to search.
    if (!problem) continue;
    EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
    EXPECT_NE(problem->find("cursor"), std::string::npos) << *problem;
  }
  // One short line, which says what is wrong once and what would do.
  EXPECT_EQ(terminalProblem("dumb", fakeLookup),
            "the terminal \"dumb\" cannot move its cursor; try xterm or the Linux console");
  EXPECT_EQ(terminalProblem(std::nullopt, fakeLookup),
            "TERM is not set; the tutor needs a terminal that can move its cursor, such as xterm");
  const std::optional<std::string> escaped =
      terminalProblem("dumb", [](std::string_view) { return std::optional<bool>(false); });
  ASSERT_TRUE(escaped);
  const std::optional<std::string> controls =
      terminalProblem("gl\nass\x1b", [](std::string_view) { return std::optional<bool>(false); });
  ASSERT_TRUE(controls);
  // Control characters in the name must come out as visible codes, the line break as \x0a and the
  // escape as \x1b. Printed raw they would break the line or act on the terminal.
  EXPECT_NE(controls->find("gl\\x0aass\\x1b"), std::string::npos) << *controls;
  EXPECT_EQ(controls->find('\n'), std::string::npos) << "one line";
}

}  // namespace
}  // namespace syllogrid
