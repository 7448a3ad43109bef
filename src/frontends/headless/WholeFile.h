// Writing a file that the user named, whole or not at all. The PNG writer and the handout's
// PDF writer share it.
//
// A regular file, or a name that does not exist yet, is written to a temporary file beside
// it and renamed over it, so that the file is never seen half-written; an existing file keeps
// its permission bits (and, where the writer may set them, its owner and group), a new one
// gets the usual ones for the umask. A file its user may not write is refused, as the shell's
// ">" refuses it. A signal that ends the program while the temporary file exists removes it
// before the program ends by that signal, and the file-size limit is a write error like any
// other, so no temporary file is ever left behind.
//
// A symbolic link is followed to its target, which is what gets written. "-" is standard
// output, and a name of one of the program's open descriptors (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N) is that descriptor: it is written where it stands, in its own mode, so
// that what a shell's ">>" put before it stays. A target that is not a regular file (a
// terminal, a FIFO, a device such as /dev/null) is written straight through and never
// replaced; a FIFO that nobody reads is refused rather than waited on. A folder is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace syllogrid {

// Writes `bytes` to `path`; returns one line on what went wrong, naming the file as a `kind`
// file ("PNG", "PDF") with its name quoted, or nothing on success.
std::optional<std::string> writeWholeFile(const std::vector<std::uint8_t>& bytes,
                                          const std::string& path, std::string_view kind);

// Removes the temporary file of a write under way, if there is one, for a program that ends
// at once (MemoryEnding.h). Safe in a signal handler.
void removeUnfinishedFile();

}  // namespace syllogrid
