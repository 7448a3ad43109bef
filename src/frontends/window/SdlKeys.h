// How the window turns SDL's keyboard events into the tutor's key texts.
//
// Printable characters, the space among them, come from SDL's text input, so that the user's
// keyboard layout decides what a key types. The keys that type no text (Enter, Esc, Tab,
// Backspace and the extended keys) come from key-down events. Everything else is dropped. The
// mapping is pure, so it is tested on its own; the window only feeds it events.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace syllogrid {

enum class SdlKeyAction {
  Drop,              // not a key of ours
  Key,               // deliver keyText to the tutor
  ToggleFullscreen,  // Alt+Enter
};

struct KeyDownResult {
  SdlKeyAction action = SdlKeyAction::Drop;
  std::string keyText;
  friend bool operator==(const KeyDownResult&, const KeyDownResult&) = default;
};

// What a key-down event with key `sym` and modifier state `modifiers` means.
KeyDownResult mapKeyDown(SDL_Keycode sym, std::uint16_t modifiers);

// The key texts of one text-input event: one per printable ASCII character, in order. Any
// other character (a letter outside ASCII, an emoji) is dropped whole.
std::vector<std::string> mapTextInput(std::string_view utf8);

}  // namespace syllogrid
