// Writes a file whole or not at all: the bytes go to a temporary file beside the target,
// which is then renamed over it. The PNG writer and the handout's PDF writer share it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace syllogrid {

// Writes `bytes` to `path`; returns one line on what went wrong, naming the file as a `kind`
// file ("PNG", "PDF"), or nothing on success.
std::optional<std::string> writeWholeFile(const std::vector<std::uint8_t>& bytes,
                                          const std::string& path, std::string_view kind);

}  // namespace syllogrid
