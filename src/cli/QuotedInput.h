// Input quoted in a message: whatever a user typed (an option, a file name, a key script)
// repeated so that it cannot break the message's line or speak to the terminal.
#pragma once

#include <string>
#include <string_view>

namespace syllogrid {

// `text` in double quotes, its control characters written as escapes: "\n", "\r", "\t",
// "\x1b" and so on, with '"' and '\' escaped too. UTF-8 characters stay as they are; a byte
// that is not part of one, and a C1 control character, become "\xNN".
std::string quotedInput(std::string_view text);

}  // namespace syllogrid
