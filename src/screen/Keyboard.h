// Keys as the core sees them: texts of one character, or code 0 and a scan code for an
// extended key, as every front end delivers them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/FrontEnd.h"
#include "screen/Screen.h"

namespace syllogrid {

// Scan codes of the extended keys. The browser build writes this table out for its page
// (web/CMakeLists.txt), so each entry stays one "Name = number," line.
enum class ScanCode : std::uint8_t {
  Home = 71,
  Up = 72,
  PgUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PgDn = 81,
  Ins = 82,
  Del = 83,
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  F11 = 133,
  F12 = 134,
};

// The two-character key text of an extended key.
inline std::string extendedKey(ScanCode code) {
  return std::string{'\0', static_cast<char>(static_cast<std::uint8_t>(code))};
}

// The scan code of function key F1..F12.
constexpr ScanCode functionKey(int number) {
  return number <= 10 ? static_cast<ScanCode>(static_cast<int>(ScanCode::F1) + number - 1)
                      : static_cast<ScanCode>(static_cast<int>(ScanCode::F11) + number - 11);
}
static_assert(functionKey(2) == ScanCode::F2 && functionKey(9) == ScanCode::F9 &&
              functionKey(10) == ScanCode::F10 && functionKey(12) == ScanCode::F12);

// Presents the screen when it changed (or, to a front end that compares for itself, when it
// was written to), then polls the front end for one key text.
inline std::string pollKey(Screen& screen, FrontEnd& frontEnd) {
  if (frontEnd.presenting() == Presenting::Written) {
    if (!screen.frame().touched().empty()) {
      frontEnd.present(screen.frame());
      screen.forgetTouched();
    }
  } else if (screen.changedSincePresent()) {
    frontEnd.present(screen.frame());
    screen.markPresented();
  }
  return frontEnd.pollKey();
}

}  // namespace syllogrid
