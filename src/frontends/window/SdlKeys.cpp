// The window's key mapping: one switch over SDL's key codes.
#include "frontends/window/SdlKeys.h"

#include <optional>

#include "screen/Keyboard.h"

namespace syllogrid {

namespace {

KeyDownResult key(std::string text) {
  return {SdlKeyAction::Key, std::move(text)};
}
KeyDownResult key(ScanCode code) {
  return key(extendedKey(code));
}

// The keypad's second meaning, the cursor keys, applies while Num Lock is off; with it on,
// the keypad types digits through text input instead.
std::optional<ScanCode> keypadCursorKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8:
      return ScanCode::Up;
    case SDLK_KP_2:
      return ScanCode::Down;
    case SDLK_KP_4:
      return ScanCode::Left;
    case SDLK_KP_6:
      return ScanCode::Right;
    case SDLK_KP_7:
      return ScanCode::Home;
    case SDLK_KP_1:
      return ScanCode::End;
    case SDLK_KP_9:
      return ScanCode::PgUp;
    case SDLK_KP_3:
      return ScanCode::PgDn;
    case SDLK_KP_0:
      return ScanCode::Ins;
    case SDLK_KP_PERIOD:
      return ScanCode::Del;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyDownResult mapKeyDown(SDL_Keycode sym, std::uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  // clang-format off
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {SdlKeyAction::ToggleFullscreen, ""};
      return key("\r");
    case SDLK_ESCAPE:    return key("\x1b");
    case SDLK_TAB:       return key("\t");
    case SDLK_BACKSPACE: return key("\b");
    case SDLK_UP:        return key(ScanCode::Up);
    case SDLK_DOWN:      return key(ScanCode::Down);
    case SDLK_LEFT:      return key(ScanCode::Left);
    case SDLK_RIGHT:     return key(ScanCode::Right);
    case SDLK_HOME:      return key(ScanCode::Home);
    case SDLK_END:       return key(ScanCode::End);
    case SDLK_PAGEUP:    return key(ScanCode::PgUp);
    case SDLK_PAGEDOWN:  return key(ScanCode::PgDn);
    case SDLK_INSERT:    return key(ScanCode::Ins);
    case SDLK_DELETE:    return key(ScanCode::Del);
    case SDLK_F1:        return key(functionKey(1));
    case SDLK_F2:        return key(functionKey(2));
    case SDLK_F3:        return key(functionKey(3));
    case SDLK_F4:        return key(functionKey(4));
    case SDLK_F5:        return key(functionKey(5));
    case SDLK_F6:        return key(functionKey(6));
    case SDLK_F7:        return key(functionKey(7));
    case SDLK_F8:        return key(functionKey(8));
    case SDLK_F9:        return key(functionKey(9));
    case SDLK_F10:       return key(functionKey(10));
    case SDLK_F11:       return key(functionKey(11));
    case SDLK_F12:       return key(functionKey(12));
    default: break;
  }
  // clang-format on
  if ((modifiers & KMOD_NUM) == 0) {
    if (const std::optional<ScanCode> code = keypadCursorKey(sym)) return key(*code);
  }
  return {};
}

std::vector<std::string> mapTextInput(std::string_view utf8) {
  std::vector<std::string> keys;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above belong to characters outside ASCII; they are skipped, and so
    // are control characters, which SDL does not send as text anyway.
    if (byte >= 0x20 && byte < 0x7F) keys.emplace_back(1, c);
  }
  return keys;
}

}  // namespace syllogrid
