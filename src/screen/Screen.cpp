// The graphics and text operations of the screen, drawn into our own framebuffer.
#include "screen/Screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "screen/Font.h"

namespace syllogrid {

// [SECTION] Graphics

void Screen::setPixel(int x, int y, Colour colour) {
  if (!Framebuffer::contains(x, y)) return;
  const int cell = cellIndexOfPixel(x, y);
  if (!drawnIn(cell)) return;
  if (clearing_.contains(cell)) drawOver(cell, y % CellSize, 1U << (x % CellSize));
  frame_.set(x, y, colour);
  if (drawingFigure_) {
    figurePixels_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour});
  }
}

void Screen::setSpan(int left, int right, int y, Colour colour) {
  if (y < 0 || y >= ScreenHeight) return;
  left = std::max(left, 0);
  right = std::min(right, ScreenWidth - 1);
  if (left > right) return;
  if (clearing_.empty()) {
    frame_.setSpan(left, right, y, colour);
  } else {
    // Cell by cell, as each may be left to clear or, drawn over itself, show the span already.
    for (int cell = cellIndexOfPixel(left, y); cell <= cellIndexOfPixel(right, y); ++cell) {
      const int cellLeft = cell % TextColumns * CellSize;
      const int from = std::max(left, cellLeft);
      const int to = std::min(right, cellLeft + CellSize - 1);
      if (!drawnIn(cell)) continue;
      if (clearing_.contains(cell)) {
        drawOver(cell, y % CellSize,
                 ((2U << (to - cellLeft)) - 1) & ~((1U << (from - cellLeft)) - 1));
      }
      frame_.setSpan(from, to, y, colour);
    }
  }
  if (drawingFigure_) {
    for (int x = left; x <= right; ++x) {
      figurePixels_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour});
    }
  }
}

void Screen::startFigure() {
  assert(!redrawing_ && "a picture is drawn without figures");
  drawingFigure_ = true;
  figurePixels_.clear();
}

void Screen::finishFigure(char character, Point centre) {
  finishClearing();
  drawingFigure_ = false;
  // A pixel drawn twice counts with its last colour.
  std::vector<FigurePixel> last;
  last.reserve(figurePixels_.size());
  for (auto p = figurePixels_.rbegin(); p != figurePixels_.rend(); ++p) {
    const bool drawnLater = std::any_of(
        last.begin(), last.end(), [&](const FigurePixel& q) { return q.x == p->x && q.y == p->y; });
    if (!drawnLater) last.push_back(*p);
  }
  if (Framebuffer::contains(centre.x, centre.y)) {
    frame_.recordFigure(cellIndexOfPixel(centre.x, centre.y), character, last);
  }
  figurePixels_.clear();
}

void Screen::drawCircle(int radius, Colour colour) {
  assert(radius >= 0 && "negative radius");
  colour_ = colour;
  const Point centre = point_;
  if (redrawing_ && !reachesCellToDraw(centre.x - radius, centre.y - scaleVertical(radius),
                                       centre.x + radius, centre.y + scaleVertical(radius))) {
    return;
  }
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
  setSpan(left, right, top, colour);
  setSpan(left, right, bottom, colour);
  for (int y = top; y <= bottom; ++y) {
    setPixel(left, y, colour);
    setPixel(right, y, colour);
  }
}

// A scanline fill: each run of the region along a row is filled as one span, and the rows
// above and below it are searched for runs still to fill. It spreads only left, right, up
// and down, and keeps its pending runs in a list, so that even a fill of the whole screen
// needs no deep recursion. Pixels are read before the fill writes them, so the region is
// that of the screen as it was. A fill in the border's colour (as every region's shading is)
// turns each pixel it reaches into border, which keeps it from coming back; any other keeps
// a bit for each pixel it reached.
void Screen::fill(Colour fillColour, Colour borderColour) {
  assert(!redrawing_ && "a picture is drawn without reading the screen");
  finishClearing();
  colour_ = fillColour;
  if (!Framebuffer::contains(point_.x, point_.y)) return;
  if (frame_.at(point_) == borderColour) return;
  // One bit for each pixel the fill has reached, so that it never comes back to one.
  constexpr std::size_t WordBits = 64;
  static_assert(ScreenWidth * ScreenHeight % WordBits == 0);
  const bool marksItself = fillColour == borderColour;
  std::vector<std::uint64_t> seen(
      marksItself ? 0 : static_cast<std::size_t>(ScreenWidth) * ScreenHeight / WordBits);
  const Colour* pixels = frame_.pixels().data();
  auto indexOf = [](int x, int y) {
    return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
  };
  // The pixels the fill may still take among the eight from (x, y) on, x + 7 on the screen:
  // bit k for pixel x + k, set where it is neither reached nor of the border's colour.
  auto openEight = [&](int x, int y) {
    const std::size_t index = indexOf(x, y);
    CellRow row = 0;
    std::memcpy(&row, pixels + index, sizeof row);
    const unsigned border = pixelsOfColour(row, borderColour);
    if (marksItself) return ~border & 0xFFU;
    const std::size_t word = index / WordBits;
    const std::size_t shift = index % WordBits;
    std::uint64_t reached = seen[word] >> shift;
    if (shift > WordBits - CellSize) reached |= seen[word + 1] << (WordBits - shift);
    return ~(border | static_cast<unsigned>(reached)) & 0xFFU;
  };
  auto open = [&](int x, int y) {
    const std::size_t index = indexOf(x, y);
    return pixels[index] != borderColour &&
           (marksItself || ((seen[index / WordBits] >> (index % WordBits)) & 1U) == 0);
  };
  // Marks the pixels from `first` to `last`, both included, as reached.
  auto reach = [&](std::size_t first, std::size_t last) {
    if (marksItself) return;
    for (std::size_t word = first / WordBits; word <= last / WordBits; ++word) {
      const std::size_t from = word == first / WordBits ? first % WordBits : 0;
      const std::size_t to = word == last / WordBits ? last % WordBits : WordBits - 1;
      const std::uint64_t bits = (~std::uint64_t{0} >> (WordBits - 1 - (to - from))) << from;
      seen[word] |= bits;
    }
  };
  std::vector<Point> pending = {point_};
  while (!pending.empty()) {
    const Point seed = pending.back();
    pending.pop_back();
    if (!open(seed.x, seed.y)) continue;
    // The run through the seed, eight pixels at a time while they are all open.
    int left = seed.x;
    while (left >= CellSize) {
      const int run =
          std::countl_one(static_cast<std::uint8_t>(openEight(left - CellSize, seed.y)));
      left -= run;
      if (run < CellSize) break;
    }
    while (left > 0 && open(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right + CellSize < ScreenWidth) {
      const int run = std::countr_one(openEight(right + 1, seed.y));
      right += run;
      if (run < CellSize) break;
    }
    while (right < ScreenWidth - 1 && open(right + 1, seed.y)) ++right;
    reach(indexOf(left, seed.y), indexOf(right, seed.y));
    setSpan(left, right, seed.y, fillColour);
    // Each run of open pixels in the rows above and below becomes a pending seed, at its
    // leftmost pixel.
    for (const int y : {seed.y - 1, seed.y + 1}) {
      if (y < 0 || y >= ScreenHeight) continue;
      unsigned inRun = 0;
      int x = left;
      for (; x + CellSize - 1 <= right && x + CellSize <= ScreenWidth; x += CellSize) {
        const unsigned eight = openEight(x, y);
        for (unsigned starts = eight & ~((eight << 1) | inRun) & 0xFFU; starts != 0;
             starts &= starts - 1) {
          pending.push_back({x + std::countr_zero(starts), y});
        }
        inRun = eight >> (CellSize - 1);
      }
      for (; x <= right; ++x) {
        const unsigned isOpen = open(x, y) ? 1U : 0U;
        if (isOpen != 0 && inRun == 0) pending.push_back({x, y});
        inRun = isOpen;
      }
    }
  }
}

Colour Screen::readPixel(Point point) const {
  assert(!redrawing_ && "a picture is drawn without reading the screen");
  if (Framebuffer::contains(point.x, point.y)) {
    const int cell = cellIndexOfPixel(point.x, point.y);
    const unsigned bit = static_cast<unsigned>(point.y % CellSize * CellSize + point.x % CellSize);
    if (clearing_.contains(cell) &&
        (!drawnOver_.contains(cell) ||
         ((drawnPixels_[static_cast<std::size_t>(cell)] >> bit) & 1U) == 0)) {
      return BackgroundColour;
    }
  }
  return frame_.at(point);
}

void Screen::plot(Colour colour) {
  colour_ = colour;
  setPixel(point_.x, point_.y, colour);
}

// Every pen move is straight or at 45 degrees, so a line is a run of equal steps.
void Screen::drawLine(Point from, Point to) {
  const int dx = (to.x > from.x) - (to.x < from.x);
  const int dy = (to.y > from.y) - (to.y < from.y);
  if (dy == 0) {
    setSpan(std::min(from.x, to.x), std::max(from.x, to.x), from.y, colour_);
    return;
  }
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
  finishClearing();
  if (frame_.touched().empty()) return false;
  const CellSet changed = presented_.changed(frame_, frame_.touched());
  // Cells written back as they were need no second look, here or in a front end.
  frame_.keepTouched(changed);
  return !changed.empty();
}

void Screen::markPresented() {
  finishClearing();
  frame_.touched().forEach([&](int cell) { presented_.take(frame_, cell); });
  frame_.forgetTouched();
}

// [SECTION] Text

void Screen::moveCursor(int row, int column) {
  assert(row >= 1 && row <= TextRows && "row out of range");
  assert(column >= 1 && column <= TextColumns && "column out of range");
  row_ = row;
  column_ = column;
}

void Screen::scrollUp() {
  assert(!redrawing_ && "a picture is drawn without scrolling");
  finishClearing();
  constexpr int scrolledRows = TextRows - 1;
  constexpr int scrolledHeight = scrolledRows * CellSize;
  frame_.moveRowsUp(CellSize, 0, scrolledHeight - CellSize);
  for (int y = scrolledHeight - CellSize; y < scrolledHeight; ++y) {
    setSpan(0, ScreenWidth - 1, y, BackgroundColour);
  }
  frame_.moveRecordRowsUp(2, 1, scrolledRows - 1);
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
  const int cell = cellIndex(row_, column_);
  const CellRows& rows = glyphCellRows(c);
  const char shown = shownCharacter(c);
  ++column_;
  if (!drawnIn(cell)) return;
  if (clearing_.contains(cell)) {
    // Printing covers the whole cell, so it is no longer left to clear; one that shows this
    // character already is left as it is.
    clearing_.remove(cell);
    drawnOver_.remove(cell);
    frame_.noteWritten(cell);
    const CellRecord& record = frame_.record(cell);
    if (record.kind == CellRecord::Kind::Printed && record.character == shown &&
        (frame_.asPrinted(cell) || frame_.cellRows(cell) == rows)) {
      return;
    }
  }
  frame_.printCell(cell, rows, shown);
}

void Screen::printText(std::string_view text, EndLine endLine) {
  const int columnsLeft = TextColumns + 1 - column_;
  if (static_cast<int>(text.size()) > columnsLeft && column_ != 1) this->endLine();
  const int length = static_cast<int>(text.size());
  if (redrawing_ && length > 0 && column_ + length <= TextColumns + 1 &&
      !clearing_.containsAnyOf(cellIndex(row_, column_), cellIndex(row_, column_ + length - 1))) {
    // Drawn over itself, a text that fits its row and reaches no cell to draw shows already.
    column_ += length;
  } else {
    for (char c : text) printCharacter(c);
  }
  if (endLine == EndLine::Yes) this->endLine();
}

void Screen::printInteger(int value, EndLine endLine) {
  printText(formatInteger(value), endLine);
}

void Screen::printNumber3(double value) {
  printText(formatNumber3(value), EndLine::No);
}

// [SECTION] Clearing as the screen is drawn again

bool Screen::reachesCellToDraw(int left, int top, int right, int bottom) const {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, ScreenWidth - 1);
  bottom = std::min(bottom, ScreenHeight - 1);
  if (left > right || top > bottom) return false;
  for (int row = top / CellSize + 1; row <= bottom / CellSize + 1; ++row) {
    if (clearing_.containsAnyOf(cellIndex(row, left / CellSize + 1),
                                cellIndex(row, right / CellSize + 1))) {
      return true;
    }
  }
  return false;
}

void Screen::clearScreen() {
  assert(!redrawing_ && "a picture is drawn without clearing it again");
  // Only the cells written since the last clear can show anything; they are cleared as they
  // are drawn over, or when the frame is next looked at.
  clearing_ |= writtenBefore_;
  clearing_ |= frame_.written();
  // What was drawn over the cells left to clear by an earlier clear is cleared as well.
  drawnOver_.clear();
  writtenBefore_.clear();
  frame_.forgetWritten();
  pictureShown_ = false;
  row_ = 1;
  column_ = 1;
}

void Screen::clearForPicture(std::string_view key) {
  if (!pictureShown_ || key != pictureKey_) {
    clearScreen();
    pictureKey_ = key;
    return;
  }
  // Every cell not written since the picture was finished shows it.
  clearing_ |= frame_.written();
  frame_.forgetWritten();
  redrawing_ = true;
  row_ = 1;
  column_ = 1;
}

void Screen::finishPicture() {
  redrawing_ = false;
  finishClearing();
  writtenBefore_ |= frame_.written();
  frame_.forgetWritten();
  pictureShown_ = true;
}

void Screen::drawOver(int cell, int y, unsigned pixels) {
  const auto at = static_cast<std::size_t>(cell);
  if (!drawnOver_.contains(cell)) {
    if (drawnPixels_.empty()) drawnPixels_.resize(CellCount);
    drawnOver_.add(cell);
    drawnPixels_[at] = 0;
  }
  drawnPixels_[at] |= std::uint64_t{pixels & 0xFFU} << (CellSize * y);
}

void Screen::finishClearing() const {
  if (clearing_.empty()) return;
  clearing_.forEach([&](int cell) {
    if (drawnOver_.contains(cell)) {
      frame_.clearUndrawn(cell, drawnPixels_[static_cast<std::size_t>(cell)]);
      frame_.noteWritten(cell);
    } else {
      frame_.clearCell(cell);
    }
  });
  clearing_.clear();
  drawnOver_.clear();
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

namespace {

// std::round, halves away from zero, worked out here: the one call of the maths library would
// otherwise load all of it at every start. A double of 2^52 or more is already whole.
double roundedHalfAway(double value) {
  if (!(std::fabs(value) < 4503599627370496.0)) return value;
  auto whole = static_cast<long long>(value);
  const double fraction = value - static_cast<double>(whole);
  if (fraction >= 0.5) ++whole;
  if (fraction <= -0.5) --whole;
  return static_cast<double>(whole);
}

}  // namespace

std::string formatNumber3(double value) {
  const double rounded = roundedHalfAway(value);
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
