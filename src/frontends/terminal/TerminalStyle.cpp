// The picture style and the colour mode chosen from the environment, and the colour
// sequences.
#include "frontends/terminal/TerminalStyle.h"

#include <string>

#include "screen/Palette.h"

namespace syllogrid {

namespace {

// The tutor draws in colour 1 on colour 0, which shows as colour 7.
constexpr Rgb Ink = Palette[ForegroundColour];
constexpr Rgb Paper = Palette[BackgroundColour];

// clang-format off
// The ANSI colour number of each of the eight basic colours of the tutor's palette, whose
// order (blue before green before red) differs from the terminal's (red before green).
constexpr std::array<int, 8> AnsiColourOf = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown, the terminal's dark yellow
    7,  // light grey, the terminal's white
};
// clang-format on

constexpr int LightGrey = 7;

static_assert(nearestXterm256(Ink.red, Ink.green, Ink.blue) == 19, "blue is (0,0,175)");
static_assert(nearestXterm256(Paper.red, Paper.green, Paper.blue) == 248, "grey is (168,168,168)");

bool isUtf8Name(std::string_view name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::string folded;
  for (char c : name) {
    if (c != '-' && c != '_') folded += lower(c);
  }
  return folded.find("utf8") != std::string::npos;
}

}  // namespace

bool localeIsUtf8(std::optional<std::string_view> lcAll, std::optional<std::string_view> lcCtype,
                  std::optional<std::string_view> lang) {
  for (const auto& name : {lcAll, lcCtype, lang}) {
    if (name && !name->empty()) return isUtf8Name(*name);
  }
  return false;
}

SymbolSet chooseSymbolSet(std::optional<std::string_view> lcAll,
                          std::optional<std::string_view> lcCtype,
                          std::optional<std::string_view> lang,
                          std::optional<std::string_view> term) {
  if (!localeIsUtf8(lcAll, lcCtype, lang)) return SymbolSet::Ascii;
  if (term && *term == "linux") return SymbolSet::ConsoleBlocks;
  return SymbolSet::BlocksAndBraille;
}

ColourMode chooseColourMode(std::optional<std::string_view> noColor,
                            std::optional<std::string_view> colorTerm,
                            std::optional<std::string_view> term) {
  if (noColor && !noColor->empty()) return ColourMode::TerminalColours;
  if (colorTerm && (*colorTerm == "truecolor" || *colorTerm == "24bit")) {
    return ColourMode::TrueColour;
  }
  if (term && term->find("256color") != std::string_view::npos) return ColourMode::Colours256;
  return ColourMode::Colours16;
}

std::optional<PaletteEntries> textPaletteEntries(ColourMode mode) {
  switch (mode) {
    case ColourMode::Colours256:
      return PaletteEntries{nearestXterm256(Ink.red, Ink.green, Ink.blue),
                            nearestXterm256(Paper.red, Paper.green, Paper.blue)};
    case ColourMode::Colours16:
      return PaletteEntries{AnsiColourOf[ForegroundColour], AnsiColourOf[LightGrey]};
    case ColourMode::TrueColour:
    case ColourMode::TerminalColours:
      break;
  }
  return std::nullopt;
}

std::string colourSequence(ColourMode mode) {
  auto number = [](int value) { return std::to_string(value); };
  switch (mode) {
    case ColourMode::TrueColour:
      return "\x1b[0;38;2;" + number(Ink.red) + ";" + number(Ink.green) + ";" + number(Ink.blue) +
             ";48;2;" + number(Paper.red) + ";" + number(Paper.green) + ";" + number(Paper.blue) +
             "m";
    case ColourMode::Colours256: {
      const PaletteEntries entries = *textPaletteEntries(mode);
      return "\x1b[0;38;5;" + number(entries.ink) + ";48;5;" + number(entries.paper) + "m";
    }
    case ColourMode::Colours16: {
      const PaletteEntries entries = *textPaletteEntries(mode);
      return "\x1b[0;" + number(30 + entries.ink) + ";" + number(40 + entries.paper) + "m";
    }
    case ColourMode::TerminalColours:
      break;
  }
  return "\x1b[0m";
}

}  // namespace syllogrid
