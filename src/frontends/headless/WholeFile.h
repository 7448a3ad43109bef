// Writing a file that the user named, whole or not at all. The PNG writer and the handout's
// PDF writer share it.
//
// A regular file, or a name that does not exist yet, is written to a temporary file beside
// it and renamed over it, so that the file is never seen half-written; an existing file keeps
// its permission bits (and, where the writer may set them, its owner and group), a new one
// gets the usual ones for the umask. A symbolic link is followed to its target, which is what
// gets written. A target that is not a regular file (a terminal, a FIFO, a device such as
// /dev/null) is written straight through and never replaced; a FIFO that nobody reads is
// refused rather than waited on. A directory is refused.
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

}  // namespace syllogrid
