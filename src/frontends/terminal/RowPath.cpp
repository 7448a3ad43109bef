// A row's tables, its cheapest path, and the path's bytes.
#include "frontends/terminal/RowPath.h"

#include <algorithm>
#include <cstdint>

#include "frontends/terminal/CellPictures.h"

namespace syllogrid {

namespace {

constexpr int Start = -1;             // where the cursor stands when the row begins
constexpr int End = TextColumns + 1;  // the row done, the cursor wherever it is

std::size_t at(int column) {
  return static_cast<std::size_t>(column);
}

}  // namespace

// [SECTION] The row's tables

std::optional<int> firstChangedColumn(RowCells target, RowCells shown) {
  // Most rows of a frame are unchanged; they are passed over at once, by one comparison of
  // their memory.
  if (std::equal(target.begin(), target.end(), shown.begin())) return std::nullopt;
  int first = 0;
  while (target[at(first)] == shown[at(first)]) ++first;
  return first;
}

// The tables are filled backwards, from the row's end to its first changed column.
RowTables::RowTables(RowCells target, RowCells shown, int first) : first(first) {
  auto changed = [&](int column) { return target[at(column)] != shown[at(column)]; };
  lastChanged = TextColumns - 1;
  while (!changed(lastChanged)) --lastChanged;
  nextChanged[TextColumns] = TextColumns;
  blankRunEnd[TextColumns] = TextColumns;
  blankToEnd[TextColumns] = true;
  for (int column = TextColumns - 1; column >= first; --column) {
    const std::size_t c = at(column);
    nextChanged[c] = changed(column) ? column : nextChanged[c + 1];
    if (target[c] != U' ') {
      blankRunEnd[c] = column;
      blankToEnd[c] = false;
      anyReversed = anyReversed || isReversed(target[c]);
      continue;
    }
    blankToEnd[c] = blankToEnd[c + 1];
    const bool runGoesOn = blankRunEnd[c + 1] > column + 1;
    blankRunEnd[c] = runGoesOn ? blankRunEnd[c + 1] : (changed(column) ? column + 1 : column);
  }
}

// [SECTION] The cheapest path

namespace {

// The cheapest way found to reach a column in one of the two videos: its cost so far, and
// the step that got there, from which column and video.
struct Way {
  std::uint32_t cost;
  std::int16_t from;
  std::uint8_t erased;
  RowStep step;
  bool fromReversed;
};
static_assert(sizeof(Way) <= 12, "the ways of a row stay small");

constexpr std::uint32_t Never = UINT32_MAX;

// The cursor from column `from` (-1: not known) to column `to`, absolute or forward.
std::size_t moveCost(const RowPlace& place, int from, int to) {
  if (from == to) return 0;
  const std::size_t absolute = place.cursorToLength(to);
  return from < 0 || from > to ? absolute : std::min(absolute, countedLength(to - from));
}

// The bytes that switch the video from `from` to `to`.
std::size_t switchCost(bool from, bool to) {
  if (from == to) return 0;
  return to ? ReverseVideo.size() : NormalVideo.size();
}

std::size_t video(bool reversed) {
  return reversed ? 1 : 0;
}

}  // namespace

namespace {

// The pass over the row's columns, keeping the cheapest way to each column in each of the
// `Videos` videos: both, or only normal video for a row that has no reversed cell to write
// and starts in normal video.
template <std::size_t Videos>
RowPath cheapestPath(const RowTables& tables, RowCells target, const RowPlace& place,
                     RowStart start) {
  constexpr std::array<bool, 2> BothVideos = {false, true};
  const std::span<const bool> videos(BothVideos.data(), Videos);
  const int first = tables.first;
  // Only the columns from the first changed one on are ever reached; the ways start
  // unset, and only those from `first` on are filled and read.
  std::array<std::array<Way, Videos>, End + 1> ways;
  std::array<Way, Videos> unset;
  unset.fill(Way{Never, 0, 0, RowStep::Stop, false});
  std::fill(ways.begin() + first, ways.end(), unset);
  auto offer = [&](int to, bool reversed, std::size_t cost, RowStep step, int from,
                   bool fromReversed, int erased = 0) {
    Way& way = ways[at(to)][video(reversed)];
    if (cost < way.cost) {
      way = Way{static_cast<std::uint32_t>(cost), static_cast<std::int16_t>(from),
                static_cast<std::uint8_t>(erased), step, fromReversed};
    }
  };
  offer(first, start.reversed, moveCost(place, start.cursorColumn, first), RowStep::Move, Start,
        start.reversed);
  // Past the column after the last changed cell, a column is reached only by writing the
  // unchanged cells before it, which costs more than stopping there: no way from it can win.
  const int lastUseful = std::min(tables.lastChanged + 1, static_cast<int>(TextColumns));
  for (int column = first; column <= lastUseful; ++column) {
    const std::size_t c = at(column);
    for (const bool reversed : videos) {
      const std::size_t here = ways[c][video(reversed)].cost;
      if (here == Never) continue;
      const int next = tables.nextChanged[c];
      if (next == TextColumns) {
        offer(End, reversed, here, RowStep::Stop, column, reversed);
        continue;
      }
      const bool cellReversed = isReversed(target[c]);
      offer(column + 1, cellReversed,
            here + switchCost(reversed, cellReversed) + utf8Length(codePointOf(target[c])),
            RowStep::Write, column, reversed);
      if (next > column) {
        offer(next, reversed, here + moveCost(place, column, next), RowStep::Move, column,
              reversed);
      }
      // An erase fills with the background colour, which reverse video does not swap.
      const std::size_t normal = here + switchCost(reversed, false);
      const int erasedEnd = tables.blankRunEnd[c];
      if (erasedEnd > column) {
        const int count = erasedEnd - column;
        const std::size_t erase = normal + countedLength(count);
        const int after = tables.nextChanged[at(erasedEnd)];
        if (after == TextColumns) {
          offer(End, false, erase, RowStep::Erase, column, reversed, count);
        } else {
          offer(after, false, erase + moveCost(place, column, after), RowStep::Erase, column,
                reversed, count);
        }
      }
      if (place.lineErasable && tables.blankToEnd[c]) {
        offer(End, false, normal + EraseLine.size(), RowStep::EraseLine, column, reversed);
      }
    }
  }

  // The steps from the end back to the start, then turned round.
  RowPath path;
  bool reversed = Videos == 2 && ways[End][Videos - 1].cost < ways[End][0].cost;
  for (int to = End; to != Start;) {
    const Way& way = ways[at(to)][video(reversed)];
    const bool stepReversed = way.step == RowStep::Write ? reversed : way.fromReversed;
    path.moves[path.length++] = RowMove{way.step, way.from, to, way.erased, stepReversed};
    to = way.from;
    reversed = way.fromReversed;
  }
  std::reverse(path.moves.begin(), path.moves.begin() + static_cast<std::ptrdiff_t>(path.length));
  return path;
}

}  // namespace

RowPath cheapestRowPath(const RowTables& tables, RowCells target, const RowPlace& place,
                        RowStart start) {
  if (start.reversed || tables.anyReversed) return cheapestPath<2>(tables, target, place, start);
  return cheapestPath<1>(tables, target, place, start);
}

// [SECTION] Emission

bool appendRowPath(std::string& out, const RowPath& path, RowCells target, const RowPlace& place,
                   RowStart start) {
  int cursor = start.cursorColumn;
  bool reversed = start.reversed;
  auto moveTo = [&](int column) {
    if (cursor == column) return;
    if (cursor >= 0 && cursor < column &&
        countedLength(column - cursor) < place.cursorToLength(column)) {
      out += cursorForward(column - cursor);
    } else {
      out += place.cursorTo(column);
    }
    cursor = column;
  };
  auto switchTo = [&](bool wanted) {
    if (reversed != wanted) out += wanted ? ReverseVideo : NormalVideo;
    reversed = wanted;
  };
  for (std::size_t i = 0; i < path.length; ++i) {
    const RowMove& move = path.moves[i];
    switch (move.step) {
      case RowStep::Move:
        moveTo(move.to);
        break;
      case RowStep::Write:
        switchTo(move.reversed);
        appendUtf8(out, codePointOf(target[at(move.from)]));
        cursor = move.from + 1;
        break;
      case RowStep::Erase:
        switchTo(false);
        out += eraseCharacters(move.erased);
        if (move.to != End) moveTo(move.to);
        break;
      case RowStep::EraseLine:
        switchTo(false);
        out += EraseLine;
        break;
      case RowStep::Stop:
        break;
    }
  }
  return reversed;
}

}  // namespace syllogrid
