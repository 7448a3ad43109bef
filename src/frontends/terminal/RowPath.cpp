// A row's tables, its cheapest path, and the path's bytes.
#include "frontends/terminal/RowPath.h"

#include <algorithm>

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
      continue;
    }
    blankToEnd[c] = blankToEnd[c + 1];
    const bool runGoesOn = blankRunEnd[c + 1] > column + 1;
    blankRunEnd[c] = runGoesOn ? blankRunEnd[c + 1] : (changed(column) ? column + 1 : column);
  }
}

// [SECTION] The cheapest path

namespace {

// The cheapest way found to reach a column: its cost so far, and the step that got there.
struct Way {
  std::size_t cost;
  RowStep step;
  int from;
  int erased;
};

// The cursor from column `from` (-1: not known) to column `to`, absolute or forward.
std::size_t moveCost(const RowPlace& place, int from, int to) {
  if (from == to) return 0;
  const std::size_t absolute = place.cursorToLength(to);
  return from < 0 || from > to ? absolute : std::min(absolute, countedLength(to - from));
}

}  // namespace

RowPath cheapestRowPath(const RowTables& tables, RowCells target, const RowPlace& place,
                        int cursorColumn) {
  const int first = tables.first;
  // Only the columns from the first changed one on are ever reached; the ways start
  // unset, and only those from `first` on are filled and read.
  std::array<Way, End + 1> ways;
  std::fill(ways.begin() + first, ways.end(), Way{SIZE_MAX, RowStep::Stop, 0, 0});
  auto offer = [&](int to, std::size_t cost, RowStep step, int from, int erased = 0) {
    Way& way = ways[at(to)];
    if (cost < way.cost) way = Way{cost, step, from, erased};
  };
  offer(first, moveCost(place, cursorColumn, first), RowStep::Move, Start);
  // Past the column after the last changed cell, a column is reached only by writing the
  // unchanged cells before it, which costs more than stopping there: no way from it can win.
  const int lastUseful = std::min(tables.lastChanged + 1, static_cast<int>(TextColumns));
  for (int column = first; column <= lastUseful; ++column) {
    const std::size_t c = at(column);
    const std::size_t here = ways[c].cost;
    if (here == SIZE_MAX) continue;
    const int next = tables.nextChanged[c];
    if (next == TextColumns) {
      offer(End, here, RowStep::Stop, column);
      continue;
    }
    offer(column + 1, here + utf8Length(target[c]), RowStep::Write, column);
    if (next > column) offer(next, here + moveCost(place, column, next), RowStep::Move, column);
    const int erasedEnd = tables.blankRunEnd[c];
    if (erasedEnd > column) {
      const int count = erasedEnd - column;
      const std::size_t erase = here + countedLength(count);
      const int after = tables.nextChanged[at(erasedEnd)];
      if (after == TextColumns) {
        offer(End, erase, RowStep::Erase, column, count);
      } else {
        offer(after, erase + moveCost(place, column, after), RowStep::Erase, column, count);
      }
    }
    if (place.lineErasable && tables.blankToEnd[c]) {
      offer(End, here + EraseLine.size(), RowStep::EraseLine, column);
    }
  }

  // The steps from the end back to the start, then turned round.
  RowPath path;
  for (int to = End; to != Start; to = ways[at(to)].from) {
    const Way& way = ways[at(to)];
    path.moves[path.length++] = RowMove{way.step, way.from, to, way.erased};
  }
  std::reverse(path.moves.begin(), path.moves.begin() + static_cast<std::ptrdiff_t>(path.length));
  return path;
}

// [SECTION] Emission

void appendRowPath(std::string& out, const RowPath& path, RowCells target, const RowPlace& place,
                   int cursorColumn) {
  int cursor = cursorColumn;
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
  for (std::size_t i = 0; i < path.length; ++i) {
    const RowMove& move = path.moves[i];
    switch (move.step) {
      case RowStep::Move:
        moveTo(move.to);
        break;
      case RowStep::Write:
        appendUtf8(out, target[at(move.from)]);
        cursor = move.from + 1;
        break;
      case RowStep::Erase:
        out += eraseCharacters(move.erased);
        if (move.to != End) moveTo(move.to);
        break;
      case RowStep::EraseLine:
        out += EraseLine;
        break;
      case RowStep::Stop:
        break;
    }
  }
}

}  // namespace syllogrid
