// syllogrid-frame-bytes: the bytes the terminal painter writes against those of a careful
// minimal writer, computed in the same run from the same two screens.
//
// The tutor runs headless over a scripted session; each frame it presents goes through the
// painter into libvterm, which stands for the terminal. The minimal writer knows only what
// the terminal showed before and must show after (read back from libvterm), and finds the
// fewest bytes with the same sequences the painter may use: absolute and forward cursor
// moves, characters (also unchanged ones, to step over them), erase-characters and
// erase-line; for the first frame also the colours, set once, and the screen cleared in them.
// It searches every way through each row, where the painter decides column by column.
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/RunTutor.h"
#include "frontends/headless/HeadlessFrontEnd.h"
#include "frontends/terminal/CellPainter.h"
#include "frontends/terminal/EscapeSequences.h"

namespace syllogrid {
namespace {

using Grid = std::array<char32_t, CellCount>;

class Terminal {
 public:
  Terminal() : vterm_(vterm_new(TextRows, TextColumns), vterm_free) {
    vterm_set_utf8(vterm_.get(), 1);
    screen_ = vterm_obtain_screen(vterm_.get());
    vterm_screen_reset(screen_, 1);
  }
  void feed(const std::string& bytes) {
    vterm_input_write(vterm_.get(), bytes.data(), bytes.size());
  }
  Grid grid() const {
    Grid grid = {};
    for (int cell = 0; cell < CellCount; ++cell) {
      VTermScreenCell shown = {};
      vterm_screen_get_cell(screen_, VTermPos{cell / TextColumns, cell % TextColumns}, &shown);
      grid[static_cast<std::size_t>(cell)] = shown.chars[0] == 0 ? U' ' : shown.chars[0];
    }
    return grid;
  }

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
  VTermScreen* screen_ = nullptr;
};

std::size_t utf8Bytes(char32_t c) {
  std::string out;
  appendUtf8(out, c);
  return out.size();
}

// The fewest bytes that turn row `row` (1-based) of `before` into that of `after`, over every
// sequence of steps; the cursor's place at the start of the row is not known.
std::size_t minimalRow(const Grid& before, const Grid& after, int row) {
  const std::size_t base = static_cast<std::size_t>((row - 1) * TextColumns);
  auto target = [&](int c) { return after[base + static_cast<std::size_t>(c)]; };
  auto changed = [&](int c) { return target(c) != before[base + static_cast<std::size_t>(c)]; };
  bool any = false;
  for (int c = 0; c < TextColumns; ++c) any = any || changed(c);
  if (!any) return 0;
  constexpr std::size_t Never = SIZE_MAX / 4;
  // cost[i][p]: columns before i final, the cursor at p (p = TextColumns + 1: not known).
  constexpr int Unknown = TextColumns + 1;
  std::vector<std::vector<std::size_t>> cost(TextColumns + 1,
                                             std::vector<std::size_t>(Unknown + 1, Never));
  cost[0][Unknown] = 0;
  auto move = [&](int from, int to) -> std::size_t {
    if (from == to) return 0;
    std::size_t best = cursorPosition(row, to + 1).size();
    if (from != Unknown && from < to) {
      best = std::min(best, cursorForward(to - from).size());
      std::size_t rewrite = 0;
      for (int c = from; c < to; ++c) rewrite += utf8Bytes(target(c));
      best = std::min(best, rewrite);
    }
    return best;
  };
  std::size_t best = Never;
  for (int i = 0; i <= TextColumns; ++i) {
    bool restUnchanged = true;
    bool restBlank = true;
    for (int c = i; c < TextColumns; ++c) {
      restUnchanged = restUnchanged && !changed(c);
      restBlank = restBlank && target(c) == U' ';
    }
    for (int p = 0; p <= Unknown; ++p) {
      const std::size_t here = cost[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)];
      if (here >= Never) continue;
      if (restUnchanged) {
        best = std::min(best, here);
        continue;
      }
      auto offer = [&](int to, int cursor, std::size_t c) {
        auto& slot = cost[static_cast<std::size_t>(to)][static_cast<std::size_t>(cursor)];
        slot = std::min(slot, c);
      };
      if (!changed(i)) offer(i + 1, p, here);
      const std::size_t there = here + move(p, i);
      offer(i + 1, i + 1, there + utf8Bytes(target(i)));
      for (int k = 1; i + k <= TextColumns && target(i + k - 1) == U' '; ++k) {
        offer(i + k, i, there + eraseCharacters(k).size());
      }
      if (restBlank) best = std::min(best, there + EraseLine.size());
    }
  }
  return best;
}

std::size_t minimalWriter(const Grid& before, const Grid& after) {
  std::size_t total = 0;
  for (int row = 1; row <= TextRows; ++row) total += minimalRow(before, after, row);
  return total;
}

// The frames of a session, as the tutor presents them, each with the key that led to it.
class RecordingFrontEnd : public HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void present(const Framebuffer& frame) override { frames.push_back({keysTaken, frame}); }
  std::string pollKey() override {
    std::string key = HeadlessFrontEnd::pollKey();
    ++keysTaken;
    return key;
  }
  struct Frame {
    int key = 0;
    Framebuffer frame;
  };
  std::vector<Frame> frames;
  int keysTaken = 0;
};

int run() {
  // The session of bench/terminal/bench.py: premises, start over, two test questions and
  // their answers, twelve review diagrams, two extended keys.
  std::deque<std::string> keys;
  for (char key : std::string("AKSCMSeiSTvTiSR")) keys.emplace_back(1, key);
  for (int i = 0; i < 12; ++i) keys.emplace_back(" ");
  for (char key : std::string("sS")) keys.emplace_back(1, key);
  keys.push_back(std::string{'\0', 72});
  keys.push_back(std::string{'\0', 59});
  for (char key : std::string("BP")) keys.emplace_back(1, key);
  RecordingFrontEnd frontEnd(keys);
  runTutorOn(frontEnd, TutorOptions{0U});

  std::printf("%-12s %10s %10s %8s\n", "frames", "painter", "minimal", "ratio");
  for (ColourMode mode : {ColourMode::TrueColour, ColourMode::Colours16}) {
    Terminal terminal;
    CellPainter painter(mode);
    painter.resize(TextColumns, TextRows);
    Grid shown = terminal.grid();
    std::size_t firstPainter = 0;
    std::size_t firstMinimal = 0;
    std::size_t keyPainter = 0;
    std::size_t keyMinimal = 0;
    double worst = 0;
    for (std::size_t i = 0; i < frontEnd.frames.size(); ++i) {
      const CellPictures pictures = cellPictures(frontEnd.frames[i].frame);
      const std::string bytes = painter.paint(pictures);
      terminal.feed(bytes);
      const Grid after = terminal.grid();
      if (!std::equal(after.begin(), after.end(), pictures.begin())) {
        std::fprintf(stderr, "frame %zu: the terminal does not show the picture\n", i);
        return 1;
      }
      if (i == 0) {
        Grid blank;
        blank.fill(U' ');
        firstPainter = bytes.size();
        firstMinimal =
            colourSequence(mode).size() + ClearScreen.size() + minimalWriter(blank, after);
      } else {
        const std::size_t minimal = minimalWriter(shown, after);
        keyPainter += bytes.size();
        keyMinimal += minimal;
        if (minimal > 0) worst = std::max(worst, static_cast<double>(bytes.size()) / minimal);
      }
      shown = after;
    }
    const char* name = mode == ColourMode::TrueColour ? "24-bit" : "16 colours";
    std::printf("first frame, %s: %zu bytes, minimal %zu, ratio %.3f\n", name, firstPainter,
                firstMinimal, static_cast<double>(firstPainter) / firstMinimal);
    std::printf("later frames (%zu), %s: %zu bytes, minimal %zu, ratio %.3f, worst frame %.3f\n",
                frontEnd.frames.size() - 1, name, keyPainter, keyMinimal,
                static_cast<double>(keyPainter) / keyMinimal, worst);
  }
  return 0;
}

}  // namespace
}  // namespace syllogrid

int main() {
  return syllogrid::run();
}
