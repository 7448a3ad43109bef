// The graphics and text operations of the screen, drawn into our own framebuffer.
#include "screen/Screen.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "screen/Font.h"

namespace syllogrid {

// [SECTION] Graphics

void Screen::setPixel(int x, int y, Colour colour) {
  if (!Framebuffer::contains(x, y)) return;
  if (frame_.set(x, y, colour)) changed_ = true;
}

void Screen::drawCircle(int radius, Colour colour) {
  assert(radius >= 0 && "negative radius");
  colour_ = colour;
  const Point centre = point_;
  auto plotEight = [&](int i, int j) {
    const int si = scaleVertical(i);
    const int sj = scaleVertical(j);
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) {
        setPixel(centre.x + sx * i, centre.y + sy * sj, colour);
        setPixel(centre.x + sx * j, centre.y + sy * si, colour);
      }
    }
  };
  int i = radius;
  int j = 0;
  int d = 1 - radius;
  while (true) {
    plotEight(i, j);
    if (j >= i) break;
    if (d >= 0) {
      d = d + 2 - 2 * i;
      i = i - 1;
    }
    d = d + 2 * j + 3;
    j = j + 1;
  }
}

void Screen::drawBox(Point corner1, Point corner2, Colour colour) {
  colour_ = colour;
  const int left = std::min(corner1.x, corner2.x);
  const int right = std::max(corner1.x, corner2.x);
  const int top = std::min(corner1.y, corner2.y);
  const int bottom = std::max(corner1.y, corner2.y);
  for (int x = left; x <= right; ++x) {
    setPixel(x, top, colour);
    setPixel(x, bottom, colour);
  }
  for (int y = top; y <= bottom; ++y) {
    setPixel(left, y, colour);
    setPixel(right, y, colour);
  }
}

// A breadth-first fill over an explicit queue, spreading only left, right, up and down, so
// that even a fill of the whole screen needs no deep recursion.
void Screen::fill(Colour fillColour, Colour borderColour) {
  colour_ = fillColour;
  if (!Framebuffer::contains(point_.x, point_.y)) return;
  if (frame_.at(point_) == borderColour) return;
  std::vector<bool> seen(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, false);
  std::vector<Point> pending;
  auto visit = [&](int x, int y) {
    if (!Framebuffer::contains(x, y)) return;
    const std::size_t index =
        static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
    if (seen[index] || frame_.at(x, y) == borderColour) return;
    seen[index] = true;
    pending.push_back({x, y});
  };
  visit(point_.x, point_.y);
  for (std::size_t next = 0; next < pending.size(); ++next) {
    const Point p = pending[next];
    setPixel(p.x, p.y, fillColour);
    visit(p.x - 1, p.y);
    visit(p.x + 1, p.y);
    visit(p.x, p.y - 1);
    visit(p.x, p.y + 1);
  }
}

void Screen::plot(Colour colour) {
  colour_ = colour;
  setPixel(point_.x, point_.y, colour);
}

// Every pen move is straight or at 45 degrees, so a line is a run of equal steps.
void Screen::drawLine(Point from, Point to) {
  const int dx = (to.x > from.x) - (to.x < from.x);
  const int dy = (to.y > from.y) - (to.y < from.y);
  Point p = from;
  setPixel(p.x, p.y, colour_);
  while (!(p == to)) {
    p.x += dx;
    p.y += dy;
    setPixel(p.x, p.y, colour_);
  }
}

namespace {

struct PenMove {
  char command = ' ';
  int dx = 0;
  int dy = 0;
};

// clang-format off
constexpr PenMove PenMoves[] = {
    {'U',  0, -1},
    {'D',  0,  1},
    {'L', -1,  0},
    {'R',  1,  0},
    {'E',  1, -1},
    {'F',  1,  1},
    {'G', -1,  1},
    {'H', -1, -1},
};
// clang-format on

const PenMove* findMove(char command) {
  for (const PenMove& move : PenMoves) {
    if (move.command == command) return &move;
  }
  return nullptr;
}

// One step of a pen string: a command, its count, and whether a "B" came before it.
struct PenStep {
  char command = ' ';
  int count = 1;
  bool blind = false;
};

// Reads pen strings one step at a time; any fault stops it with a message.
class PenReader {
 public:
  explicit PenReader(std::string_view text) : text_(text) {}

  std::optional<PenStep> next() {
    skipBlanks();
    if (position_ >= text_.size()) return std::nullopt;
    PenStep step;
    if (text_[position_] == 'B') {
      step.blind = true;
      ++position_;
      skipBlanks();
      if (position_ >= text_.size() || findMove(text_[position_]) == nullptr) {
        error_ = "\"B\" must come before a move";
        return std::nullopt;
      }
    }
    step.command = text_[position_++];
    if (step.command != 'C' && findMove(step.command) == nullptr) {
      error_ = std::string("unknown pen command '") + step.command + "'";
      return std::nullopt;
    }
    skipBlanks();
    if (position_ < text_.size() && isDigit(text_[position_])) {
      int count = 0;
      while (position_ < text_.size() && isDigit(text_[position_])) {
        count = count * 10 + (text_[position_++] - '0');
        if (count > 10000) {
          error_ = "pen count too large";
          return std::nullopt;
        }
      }
      step.count = count;
    }
    if (step.command == 'C' && step.count > 15) {
      error_ = "pen colour out of range";
      return std::nullopt;
    }
    return step;
  }
  const std::optional<std::string>& error() const { return error_; }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  void skipBlanks() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
  }
  std::string_view text_;
  std::size_t position_ = 0;
  std::optional<std::string> error_;
};

}  // namespace

std::optional<std::string> penStringError(std::string_view commands) {
  PenReader reader(commands);
  while (reader.next()) {
  }
  return reader.error();
}

void Screen::runPen(std::string_view commands) {
  assert(!penStringError(commands) && "malformed pen string");
  PenReader reader(commands);
  while (const std::optional<PenStep> step = reader.next()) {
    if (step->command == 'C') {
      colour_ = static_cast<Colour>(step->count);
      continue;
    }
    const PenMove* move = findMove(step->command);
    const Point to = {point_.x + move->dx * step->count, point_.y + move->dy * step->count};
    if (!step->blind) drawLine(point_, to);
    point_ = to;
  }
}

// [SECTION] Presenting

bool Screen::changedSincePresent() {
  if (changed_ && frame_ == presented_) changed_ = false;
  return changed_;
}

void Screen::markPresented() {
  presented_ = frame_;
  changed_ = false;
}

// [SECTION] Text

void Screen::moveCursor(int row, int column) {
  assert(row >= 1 && row <= TextRows && "row out of range");
  assert(column >= 1 && column <= TextColumns && "column out of range");
  row_ = row;
  column_ = column;
}

void Screen::scrollUp() {
  constexpr int scrolledHeight = (TextRows - 1) * CellSize;
  for (int y = 0; y < scrolledHeight - CellSize; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) setPixel(x, y, frame_.at(x, y + CellSize));
  }
  for (int y = scrolledHeight - CellSize; y < scrolledHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) setPixel(x, y, BackgroundColour);
  }
}

void Screen::endLine() {
  if (row_ >= TextRows - 1) {
    scrollUp();
    row_ = TextRows - 1;
  } else {
    ++row_;
  }
  column_ = 1;
}

void Screen::printCharacter(char c) {
  if (column_ > TextColumns) endLine();
  const Glyph& glyph = glyphFor(c);
  const int left = (column_ - 1) * CellSize;
  const int top = (row_ - 1) * CellSize;
  for (int y = 0; y < CellSize; ++y) {
    for (int x = 0; x < CellSize; ++x) {
      const bool on = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1U;
      setPixel(left + x, top + y, on ? ForegroundColour : BackgroundColour);
    }
  }
  ++column_;
}

void Screen::printText(std::string_view text, EndLine endLine) {
  const int columnsLeft = TextColumns + 1 - column_;
  if (static_cast<int>(text.size()) > columnsLeft && column_ != 1) this->endLine();
  for (char c : text) printCharacter(c);
  if (endLine == EndLine::Yes) this->endLine();
}

void Screen::printInteger(int value, EndLine endLine) {
  printText(formatInteger(value), endLine);
}

void Screen::printNumber3(double value) {
  printText(formatNumber3(value), EndLine::No);
}

void Screen::clearScreen() {
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) setPixel(x, y, BackgroundColour);
  }
  row_ = 1;
  column_ = 1;
}

std::string blanks(int count) {
  assert(count >= 0 && "negative count of blanks");
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string formatInteger(int value) {
  const long long wide = value;
  std::string text(1, wide < 0 ? '-' : ' ');
  text += std::to_string(std::llabs(wide));
  text += ' ';
  return text;
}

std::string formatNumber3(double value) {
  const double rounded = std::round(value);
  std::string digits;
  if (std::isfinite(rounded) && std::fabs(rounded) < 1e15) {
    digits = std::to_string(static_cast<long long>(rounded));
  } else {
    digits = std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
  }
  if (digits.size() > 3) return "%" + digits;
  return std::string(3 - digits.size(), ' ') + digits;
}

}  // namespace syllogrid
