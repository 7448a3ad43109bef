// The terminal's capabilities, from TERM and the compiled terminfo entry it names.
#include "frontends/terminal/TerminalKind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace syllogrid {

namespace {

// The legacy format, with 16-bit numbers, and the one with 32-bit numbers.
constexpr unsigned LegacyMagic = 0432;
constexpr unsigned WideMagic = 01036;
// The place of cursor_address among the string capabilities.
constexpr std::size_t CursorAddress = 10;
// No entry is larger; a larger file is not one.
constexpr std::size_t LargestEntry = 65536;

unsigned short16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<unsigned>(bytes[at]) | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

// The bytes of a regular file, read with plain system calls into room of its own size: the
// program's start touches neither the C library's buffered files nor 64 KB it would not use.
// Anything else (a FIFO, a device) is no entry, and is not waited on.
std::optional<std::vector<std::uint8_t>> readSmallFile(const std::string& path) {
  // Looked at before it is opened, so that a device is not even opened.
  struct stat status = {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
      static_cast<std::size_t>(status.st_size) <= LargestEntry) {
    // One byte more than the file had, to see that it did not grow meanwhile.
    bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
  }
  std::size_t count = 0;
  while (count < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + count, bytes.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    count += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (count == 0 || count > LargestEntry || count == bytes.size()) return std::nullopt;
  bytes.resize(count);
  return bytes;
}

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<bool> terminfoHasCursorAddressing(std::span<const std::uint8_t> entry) {
  constexpr std::size_t HeaderSize = 12;
  if (entry.size() < HeaderSize) return std::nullopt;
  const unsigned magic = short16(entry, 0);
  if (magic != LegacyMagic && magic != WideMagic) return std::nullopt;
  const std::size_t namesSize = short16(entry, 2);
  const std::size_t boolCount = short16(entry, 4);
  const std::size_t numberCount = short16(entry, 6);
  const std::size_t stringCount = short16(entry, 8);
  std::size_t at = HeaderSize + namesSize + boolCount;
  at += at % 2;  // the numbers start on an even byte
  at += numberCount * (magic == WideMagic ? 4 : 2);
  if (stringCount <= CursorAddress) return false;
  const std::size_t offsetAt = at + 2 * CursorAddress;
  if (offsetAt + 2 > entry.size()) return std::nullopt;
  const unsigned offset = short16(entry, offsetAt);
  // 0xFFFF: absent; 0xFFFE: cancelled.
  return offset < 0xFFFE;
}

std::optional<bool> terminalHasCursorAddressing(std::string_view term) {
  // A name with a slash would leave the folders; the terminal library refuses it as well.
  if (term.empty() || term.find('/') != std::string_view::npos || term == "." || term == "..") {
    return std::nullopt;
  }
  std::vector<std::string> folders;
  if (auto terminfo = environment("TERMINFO")) folders.push_back(*terminfo);
  if (auto home = environment("HOME")) folders.push_back(*home + "/.terminfo");
  bool defaults = true;
  if (auto dirs = environment("TERMINFO_DIRS")) {
    defaults = false;
    std::size_t start = 0;
    for (;;) {
      const std::size_t colon = dirs->find(':', start);
      const std::string folder = dirs->substr(start, colon - start);
      if (folder.empty()) {
        defaults = true;
      } else {
        folders.push_back(folder);
      }
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  if (defaults) {
    for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
      folders.emplace_back(folder);
    }
  }
  const std::string name(term);
  constexpr std::string_view HexDigits = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(name[0]);
  const std::string hex = {HexDigits[first >> 4], HexDigits[first & 0x0F]};
  for (const std::string& folder : folders) {
    for (const std::string& subfolder : {std::string(1, name[0]), hex}) {
      if (auto bytes = readSmallFile(folder + "/" + subfolder + "/" + name)) {
        return terminfoHasCursorAddressing(*bytes);
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> terminalProblem(
    std::optional<std::string_view> term,
    std::optional<bool> (*hasCursorAddressing)(std::string_view)) {
  if (!term || term->empty()) {
    return "TERM is not set; the tutor needs a terminal that can move its cursor, such as xterm";
  }
  if (*term != "dumb" && hasCursorAddressing(*term).value_or(true)) return std::nullopt;
  // The name goes into a one-line message, so a control character in it shows escaped.
  std::string name;
  for (char c : *term) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) {
      char escaped[5] = {};
      std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
      name += escaped;
    } else {
      name += c;
    }
  }
  return "the terminal \"" + name + "\" cannot move its cursor; try xterm or the Linux console";
}

}  // namespace syllogrid
