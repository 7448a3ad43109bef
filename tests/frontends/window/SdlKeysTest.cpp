// The window's key mapping, as a table of SDL key events and the key texts they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/window/SdlKeys.h"
#include "screen/Keyboard.h"

namespace syllogrid {
namespace {

// Checks two translations apart from each other: key-down events through mapKeyDown, and typed
// text through mapTextInput. The tables complement one another: a key that types a character is
// expected to be dropped on key-down, because its character arrives as text input. Both tests walk
// their rows with non-fatal expectations, so a failing row does not hide the ones after it. Key
// texts may hold control characters and zero bytes, so the first test prints them as decimal byte
// values.
std::string shown(const std::string& keyText) {
  std::string out;
  // Without the cast, a platform with signed char would print F11's second byte as -123 instead of
  // 133.
  for (char c : keyText) out += std::to_string(static_cast<unsigned char>(c)) + " ";
  return out;
}

TEST(SdlKeys, KeyDownGivesTheTutorsKeyTexts) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    std::uint16_t modifiers;
    KeyDownResult expected;
  };
  const KeyDownResult drop{};
  // Taking a std::string lets a row pass a text that begins with a zero byte: std::string{'\0',
  // 59} is a list of two characters, while a C string would end at the zero. 133 and 134 need
  // their casts because braces reject a constant that does not fit a signed char.
  const auto key = [](std::string text) {
    return KeyDownResult{SdlKeyAction::Key, std::move(text)};
  };
  // These rows take the expected text from extendedKey itself, so they check which scan code is
  // chosen; the function-key rows spell out the bytes.
  const auto ext = [&](ScanCode code) { return key(extendedKey(code)); };
  const Case cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, key("\r")},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, key("\r")},
      {"Shift+Enter", SDLK_RETURN, KMOD_LSHIFT, key("\r")},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, key("\x1b")},
      {"Tab", SDLK_TAB, KMOD_NONE, key("\t")},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, key("\b")},
      {"Up", SDLK_UP, KMOD_NONE, ext(ScanCode::Up)},
      {"Down", SDLK_DOWN, KMOD_NONE, ext(ScanCode::Down)},
      {"Left", SDLK_LEFT, KMOD_NONE, ext(ScanCode::Left)},
      {"Right", SDLK_RIGHT, KMOD_NONE, ext(ScanCode::Right)},
      {"Home", SDLK_HOME, KMOD_NONE, ext(ScanCode::Home)},
      {"End", SDLK_END, KMOD_NONE, ext(ScanCode::End)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, ext(ScanCode::PgUp)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, ext(ScanCode::PgDn)},
      {"Ins", SDLK_INSERT, KMOD_NONE, ext(ScanCode::Ins)},
      {"Del", SDLK_DELETE, KMOD_NONE, ext(ScanCode::Del)},
      {"F1", SDLK_F1, KMOD_NONE, key(std::string{'\0', 59})},
      {"F5", SDLK_F5, KMOD_NONE, key(std::string{'\0', 63})},
      {"F10", SDLK_F10, KMOD_NONE, key(std::string{'\0', 68})},
      {"F11", SDLK_F11, KMOD_NONE, key(std::string{'\0', static_cast<char>(133)})},
      {"F12", SDLK_F12, KMOD_NONE, key(std::string{'\0', static_cast<char>(134)})},
      {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, ext(ScanCode::Up)},
      {"keypad 3, Num Lock off", SDLK_KP_3, KMOD_NONE, ext(ScanCode::PgDn)},
      {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, ext(ScanCode::Del)},
      {"keypad 8, Num Lock on (types 8)", SDLK_KP_8, KMOD_NUM, drop},
      {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, drop},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, {SdlKeyAction::ToggleFullscreen, ""}},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, {SdlKeyAction::ToggleFullscreen, ""}},
      // Characters come from text input; their key-down events must not give them twice.
      {"letter a", SDLK_a, KMOD_NONE, drop},
      {"Space", SDLK_SPACE, KMOD_NONE, drop},
      {"digit 1", SDLK_1, KMOD_NONE, drop},
      {"Shift", SDLK_LSHIFT, KMOD_LSHIFT, drop},
      {"Ctrl", SDLK_LCTRL, KMOD_LCTRL, drop},
      {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, drop},
      {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, drop},
      {"F13", SDLK_F13, KMOD_NONE, drop},
      {"volume up", SDLK_VOLUMEUP, KMOD_NONE, drop},
  };
  for (const Case& c : cases) {
    const KeyDownResult result = mapKeyDown(c.sym, c.modifiers);
    EXPECT_EQ(result.action, c.expected.action) << c.name;
    EXPECT_EQ(result.keyText, c.expected.keyText)
        << c.name << ": got " << shown(result.keyText) << "wanted " << shown(c.expected.keyText);
  }
}

TEST(SdlKeys, TextInputGivesOneKeyPerPrintableAsciiCharacter) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // Space (0x20) and ~ (0x7E) are the ends of the accepted range, and 0x7F lies just past it. A
  // character outside ASCII is dropped with all its bytes, but the text around it still counts.
  const Case cases[] = {
      {"a", {"a"}},
      {"Q", {"Q"}},
      {" ", {" "}},
      {"~", {"~"}},
      {"<", {"<"}},
      {"ab", {"a", "b"}},  // an input method may send several characters at once
      {"", {}},
      {"\xC3\xA9", {}},  // é, outside ASCII
      {"x\xE2\x82\xAC"
       "y",
       {"x", "y"}},  // the euro sign between two letters
      {"\x7F", {}},
      {"\x1B", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapTextInput(c.text), c.expected) << "text input \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace syllogrid
