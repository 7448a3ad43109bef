// The graphics questions, the reading of their answers, and the choice of drawing.
#include "frontends/terminal/TerminalGraphics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace syllogrid {

namespace {

// The kitty protocol's query: a one-pixel image that is only checked, not kept (a=q), with
// an id whose answer is known as ours.
constexpr std::string_view KittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// The size of a cell in pixels (answered "ESC [ 6 ; height ; width t"), then the device
// attributes, which every terminal answers, and last, so that their answer ends the others.
constexpr std::string_view CellSizeQuery = "\x1b[16t";
// The colour of one palette entry: OSC 4 ; INDEX ; ? ST, answered with the colour in its place.
constexpr std::string_view PaletteQueryStart = "\x1b]4;";
constexpr std::string_view PaletteQueryEnd = ";?\x1b\\";
constexpr std::string_view DeviceAttributesQuery = "\x1b[c";

// A control string's bytes are kept up to this many; the answers are far shorter.
constexpr std::size_t LongestKept = 256;

// The numbers of a CSI's parameters ("63;4;22"), with 0 for one that is empty or not a number.
std::vector<int> parameters(std::string_view text) {
  std::vector<int> numbers;
  while (true) {
    const std::size_t end = text.find(';');
    const std::string_view field = text.substr(0, end);
    int number = 0;
    const auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    numbers.push_back(error == std::errc() && rest == field.data() + field.size() ? number : 0);
    if (end == std::string_view::npos) return numbers;
    text.remove_prefix(end + 1);
  }
}

// The value of one to four hex digits, scaled from their range to 0–255, rounded.
std::optional<std::uint8_t> colourLevel(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  unsigned value = 0;
  const auto [rest, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc() || rest != digits.data() + digits.size()) return std::nullopt;
  const unsigned largest = (1U << (4 * digits.size())) - 1;
  return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

}  // namespace

GraphicsFacts graphicsFactsFor(std::optional<std::string_view> tmux,
                               std::optional<std::string_view> sty,
                               std::optional<std::string_view> term,
                               std::optional<std::string_view> noColor) {
  auto given = [](std::optional<std::string_view> value) { return value && !value->empty(); };
  GraphicsFacts facts;
  const std::string_view name = term.value_or("");
  facts.inMultiplexer =
      given(tmux) || given(sty) || name.starts_with("screen") || name.starts_with("tmux");
  facts.linuxConsole = name == "linux";
  facts.noColour = given(noColor);
  return facts;
}

GraphicsQuery graphicsQueryFor(GraphicsChoice choice, const GraphicsFacts& facts) {
  switch (choice) {
    case GraphicsChoice::Cells:
    case GraphicsChoice::Kitty:
      return GraphicsQuery::None;
    case GraphicsChoice::Sixel:
      // Only the cell's size is wanted, which the image is scaled to.
      return GraphicsQuery::DeviceOnly;
    case GraphicsChoice::Auto:
      break;
  }
  if (facts.linuxConsole || facts.noColour) return GraphicsQuery::None;
  return facts.inMultiplexer ? GraphicsQuery::DeviceOnly : GraphicsQuery::WithKitty;
}

std::optional<PaletteEntries> paletteQueryFor(GraphicsQuery query, const GraphicsFacts& facts,
                                              std::optional<PaletteEntries> textRows) {
  if (query == GraphicsQuery::None || facts.inMultiplexer) return std::nullopt;
  return textRows;
}

std::string graphicsQueryBytes(GraphicsQuery query, std::optional<PaletteEntries> palette) {
  std::string bytes;
  if (query == GraphicsQuery::None) return bytes;
  if (query == GraphicsQuery::WithKitty) bytes += KittyQuery;
  if (palette) {
    for (const int entry : {palette->ink, palette->paper}) {
      bytes += PaletteQueryStart;
      bytes += std::to_string(entry);
      bytes += PaletteQueryEnd;
    }
  }
  bytes += CellSizeQuery;
  bytes += DeviceAttributesQuery;
  return bytes;
}

// [SECTION] Reading the answers

std::optional<Rgb> parseColourSpec(std::string_view text) {
  constexpr std::string_view Prefix = "rgb:";
  if (!text.starts_with(Prefix)) return std::nullopt;
  text.remove_prefix(Prefix.size());
  std::array<std::uint8_t, 3> levels = {};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const std::size_t end = i + 1 < levels.size() ? text.find('/') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const std::optional<std::uint8_t> level = colourLevel(text.substr(0, end));
    if (!level) return std::nullopt;
    levels[i] = *level;
    text.remove_prefix(end == text.size() ? end : end + 1);
  }
  return Rgb{levels[0], levels[1], levels[2]};
}

void GraphicsAnswerReader::feed(std::string_view bytes, std::string& keys) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (done()) {
      keys += bytes.substr(i);
      return;
    }
    if (step(bytes[i], keys)) ++i;
  }
}

void GraphicsAnswerReader::feedRestOfAnswer(std::string_view bytes, std::string& keys) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (state_ == State::Ground) {
      keys += bytes.substr(i);
      return;
    }
    if (step(bytes[i], keys)) ++i;
  }
}

bool GraphicsAnswerReader::step(char byte, std::string& keys) {
  switch (state_) {
    case State::Ground:
      // Outside an escape sequence, a byte is typed.
      if (byte == '\x1b') {
        state_ = State::Escape;
      } else {
        keys += byte;
      }
      break;
    case State::Escape:
      sequence_.clear();
      if (byte == '[') {
        state_ = State::Csi;
      } else if (byte == '_' || byte == 'P' || byte == ']' || byte == '^' || byte == 'X') {
        sequence_ += byte;
        state_ = State::String;
      } else {
        state_ = byte == '\x1b' ? State::Escape : State::Ground;
      }
      break;
    case State::Csi:
      if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::Ground;
        finishCsi(byte);
      } else if (byte >= 0x20 && byte <= 0x3F) {
        if (sequence_.size() < LongestKept) sequence_ += byte;
      } else {
        state_ = byte == '\x1b' ? State::Escape : State::Ground;
      }
      break;
    case State::String:
      if (byte == '\x07') {
        state_ = State::Ground;
        finishString();
      } else if (byte == '\x1b') {
        state_ = State::StringEscape;
      } else if (sequence_.size() < LongestKept) {
        sequence_ += byte;
      }
      break;
    case State::StringEscape:
      if (byte != '\\') {
        // Another sequence began: the string was cut short, and the byte is read again.
        state_ = State::Escape;
        return false;
      }
      state_ = State::Ground;
      finishString();
      break;
  }
  return true;
}

void GraphicsAnswerReader::finishCsi(char final) {
  if (final == 'c' && sequence_.starts_with('?')) {
    for (const int feature : parameters(std::string_view(sequence_).substr(1))) {
      if (feature == 4) answers_.sixel = true;
    }
    answers_.deviceAttributes = true;
  } else if (final == 't') {
    const std::vector<int> numbers = parameters(sequence_);
    constexpr int Largest = 1000;
    if (numbers.size() == 3 && numbers[0] == 6 && numbers[1] > 0 && numbers[1] <= Largest &&
        numbers[2] > 0 && numbers[2] <= Largest) {
      answers_.cellHeight = numbers[1];
      answers_.cellWidth = numbers[2];
    }
  }
}

void GraphicsAnswerReader::finishString() {
  // The kitty protocol's answer to our query: "ESC _ G i=31 ; OK ESC \".
  const std::string_view text = sequence_;
  if (text.starts_with("_G") && text.find("i=31") != std::string_view::npos &&
      text.ends_with(";OK")) {
    answers_.kitty = true;
  } else if (text.starts_with("]4;")) {
    readPaletteAnswer(text.substr(3));
  }
}

void GraphicsAnswerReader::readPaletteAnswer(std::string_view text) {
  if (!palette_) return;
  // Pairs of an entry and its colour, each field ended by ';' or by the answer's end. A pair
  // that does not read as one ends the reading; those before it count.
  while (!text.empty()) {
    const std::size_t indexEnd = text.find(';');
    if (indexEnd == std::string_view::npos) return;
    int index = -1;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + indexEnd, index);
    if (error != std::errc() || rest != text.data() + indexEnd) return;
    text.remove_prefix(indexEnd + 1);
    const std::size_t colourEnd = std::min(text.find(';'), text.size());
    const std::optional<Rgb> colour = parseColourSpec(text.substr(0, colourEnd));
    if (!colour) return;
    if (index == palette_->ink) answers_.ink = colour;
    if (index == palette_->paper) answers_.paper = colour;
    text.remove_prefix(std::min(colourEnd + 1, text.size()));
  }
}

// [SECTION] The choice

GraphicsMode chooseGraphicsMode(GraphicsChoice choice, const GraphicsFacts& facts,
                                const GraphicsAnswers& answers) {
  switch (choice) {
    case GraphicsChoice::Cells:
      return GraphicsMode::Cells;
    case GraphicsChoice::Sixel:
      return GraphicsMode::Sixel;
    case GraphicsChoice::Kitty:
      return GraphicsMode::Kitty;
    case GraphicsChoice::Auto:
      break;
  }
  if (facts.linuxConsole || facts.noColour) return GraphicsMode::Cells;
  if (answers.kitty && !facts.inMultiplexer) return GraphicsMode::Kitty;
  if (answers.sixel) return GraphicsMode::Sixel;
  return GraphicsMode::Cells;
}

}  // namespace syllogrid
