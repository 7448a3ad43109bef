// What kind of terminal the program was started on: whether it can address its cursor at
// all, and which pictures it can show. Asked before anything is written to it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace syllogrid {

// Whether a compiled terminfo entry (the bytes of its file) has cursor addressing ("cup"),
// or nothing when the bytes are no terminfo entry.
std::optional<bool> terminfoHasCursorAddressing(std::span<const std::uint8_t> entry);

// Whether the terminfo entry for `term`, looked up where the terminal library looks
// ($TERMINFO, ~/.terminfo, $TERMINFO_DIRS and the system's folders), has cursor addressing;
// nothing when there is no entry to read.
std::optional<bool> terminalHasCursorAddressing(std::string_view term);

// Why the terminal named `term` cannot show the tutor, or nothing when it can: TERM unset or
// empty, "dumb", or an entry without cursor addressing. A terminal with no entry to read is
// given the benefit of the doubt. `hasCursorAddressing` answers for a named terminal.
std::optional<std::string> terminalProblem(
    std::optional<std::string_view> term,
    std::optional<bool> (*hasCursorAddressing)(std::string_view) = terminalHasCursorAddressing);

}  // namespace syllogrid
