// syllogrid-frame-bytes: the bytes the terminal painter writes against those of a careful
// minimal writer, computed in the same run from the same two screens.
//
// The tutor runs headless over a scripted session; each frame it presents goes through the
// painter into libvterm, which stands for the terminal. The minimal writer knows only what
// the terminal showed before and must show after (read back from libvterm), and finds the
// fewest bytes with the same sequences the painter may use: absolute and forward cursor
// moves, characters (also unchanged ones, to step over them), reverse video on and off,
// erase-characters and erase-line (in normal video); for the first frame also the colours,
// set once, and the screen cleared in them. It searches every way through each row, where
// the painter decides column by column, and carries the video from one row to the next.
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <utility>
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
      const char32_t character = shown.chars[0] == 0 ? U' ' : shown.chars[0];
      grid[static_cast<std::size_t>(cell)] =
          shown.attrs.reverse != 0 ? character | ReversedCell : character;
    }
    return grid;
  }

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vterm_;
  VTermScreen* screen_ = nullptr;
};

std::size_t utf8Bytes(char32_t c) {
  std::string out;
  appendUtf8(out, codePointOf(c));
  return out.size();
}

std::size_t switchBytes(bool from, bool to) {
  return from == to ? 0 : to ? ReverseVideo.size() : NormalVideo.size();
}

// The fewest bytes that turn row `row` (1-based) of `before` into that of `after`, over every
// sequence of steps, from the video `reversed`; the cursor's place at the start of the row is
// not known. Gives the video at the end of that cheapest way too.
std::pair<std::size_t, bool> minimalRow(const Grid& before, const Grid& after, int row,
                                        bool reversed) {
  const std::size_t base = static_cast<std::size_t>((row - 1) * TextColumns);
  auto target = [&](int c) { return after[base + static_cast<std::size_t>(c)]; };
  auto changed = [&](int c) { return target(c) != before[base + static_cast<std::size_t>(c)]; };
  bool any = false;
  for (int c = 0; c < TextColumns; ++c) any = any || changed(c);
  if (!any) return {0, reversed};
  constexpr std::size_t Never = SIZE_MAX / 4;
  // cost[i][p][v]: columns before i final, the cursor at p (p = TextColumns + 1: not known),
  // in video v.
  constexpr int Unknown = TextColumns + 1;
  using Costs = std::vector<std::array<std::size_t, 2>>;
  std::vector<Costs> cost(TextColumns + 1, Costs(Unknown + 1, {Never, Never}));
  cost[0][Unknown][reversed ? 1 : 0] = 0;
  auto move = [&](int from, int to, bool video) -> std::size_t {
    if (from == to) return 0;
    std::size_t best = cursorPosition(row, to + 1).size();
    if (from != Unknown && from < to) {
      best = std::min(best, cursorForward(to - from).size());
      std::size_t rewrite = 0;
      bool now = video;
      for (int c = from; c < to; ++c) {
        rewrite += switchBytes(now, isReversed(target(c))) + utf8Bytes(target(c));
        now = isReversed(target(c));
      }
      // Rewriting leaves the video as the last cell's; only a way that ends in the same
      // video is counted here.
      if (now == video) best = std::min(best, rewrite);
    }
    return best;
  };
  std::pair<std::size_t, bool> best = {Never, reversed};
  auto better = [&](std::size_t c, bool v) {
    if (c < best.first) best = {c, v};
  };
  for (int i = 0; i <= TextColumns; ++i) {
    bool restUnchanged = true;
    bool restBlank = true;
    for (int c = i; c < TextColumns; ++c) {
      restUnchanged = restUnchanged && !changed(c);
      restBlank = restBlank && target(c) == U' ';
    }
    for (int p = 0; p <= Unknown; ++p) {
      for (const bool video : {false, true}) {
        const std::size_t here =
            cost[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)][video ? 1 : 0];
        if (here >= Never) continue;
        if (restUnchanged) {
          better(here, video);
          continue;
        }
        auto offer = [&](int to, int cursor, bool v, std::size_t c) {
          auto& slot =
              cost[static_cast<std::size_t>(to)][static_cast<std::size_t>(cursor)][v ? 1 : 0];
          slot = std::min(slot, c);
        };
        if (!changed(i)) offer(i + 1, p, video, here);
        const std::size_t there = here + move(p, i, video);
        const bool cellVideo = isReversed(target(i));
        offer(i + 1, i + 1, cellVideo,
              there + switchBytes(video, cellVideo) + utf8Bytes(target(i)));
        const std::size_t normal = there + switchBytes(video, false);
        for (int k = 1; i + k <= TextColumns && target(i + k - 1) == U' '; ++k) {
          offer(i + k, i, false, normal + eraseCharacters(k).size());
        }
        if (restBlank) better(normal + EraseLine.size(), false);
      }
    }
  }
  return best;
}

// The fewest bytes for a frame, row by row; `reversed` is the video before and after it.
std::size_t minimalWriter(const Grid& before, const Grid& after, bool& reversed) {
  std::size_t total = 0;
  for (int row = 1; row <= TextRows; ++row) {
    const auto [bytes, video] = minimalRow(before, after, row, reversed);
    total += bytes;
    reversed = video;
  }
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
  for (ColourMode mode :
       {ColourMode::TrueColour, ColourMode::Colours16, ColourMode::TerminalColours}) {
    const PictureStyle style = pictureStyleFor(SymbolSet::BlocksAndBraille, mode);
    Terminal terminal;
    CellPainter painter(mode);
    painter.resize(TextColumns, TextRows);
    Grid shown = terminal.grid();
    std::size_t firstPainter = 0;
    std::size_t firstMinimal = 0;
    std::size_t keyPainter = 0;
    std::size_t keyMinimal = 0;
    double worst = 0;
    bool reversed = false;
    for (std::size_t i = 0; i < frontEnd.frames.size(); ++i) {
      const CellPictures pictures = cellPictures(frontEnd.frames[i].frame, style);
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
        firstMinimal = colourSequence(mode).size() + ClearScreen.size() +
                       minimalWriter(blank, after, reversed);
      } else {
        const std::size_t minimal = minimalWriter(shown, after, reversed);
        keyPainter += bytes.size();
        keyMinimal += minimal;
        if (minimal > 0) worst = std::max(worst, static_cast<double>(bytes.size()) / minimal);
      }
      shown = after;
    }
    const char* name = mode == ColourMode::TrueColour  ? "24-bit"
                       : mode == ColourMode::Colours16 ? "16 colours"
                                                       : "no colour";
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
