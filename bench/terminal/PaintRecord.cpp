// syllogrid-paint-record: the bytes the terminal's painter writes, frame by frame, over a
// table of key scripts, in every colour mode, picture style and two terminal sizes, so that
// two builds can be compared: a change to how the painter works that should not change what
// it writes leaves the record the same, line for line.
//
//   scripts/snapshot-table.sh --list | syllogrid-paint-record > record.txt
//
// Each line of standard input is a name, then the snapshot tool's options (--seed N,
// --keys KEYS), separated by tabs. The tutor runs headless over the keys; each frame it
// presents goes through the pictures and the painter as the terminal front end does it
// (every frame that was written to, the pictures brought up to date from the cells the frame
// wrote), with the picture redrawn whole halfway (as after a resume) and, at the end, the
// terminal made too small and large again. Each output line gives the script's name, the
// mode, the frames that changed something on the screen, the bytes and a 64-bit FNV-1a hash
// of them.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/RunTutor.h"
#include "frontends/headless/HeadlessFrontEnd.h"
#include "frontends/headless/KeyScript.h"
#include "frontends/terminal/CellPainter.h"

namespace syllogrid {
namespace {

// A presented frame, and whether it shows anything other than the frame before it.
struct RecordedFrame {
  Framebuffer frame;
  bool changed = true;
};

class RecordingFrontEnd : public HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void present(const Framebuffer& frame) override {
    HeadlessFrontEnd::present(frame);
    const bool changed = frames.empty() || !(frames.back().frame == frame);
    frames.push_back({frame, changed});
    if (changed) ++changedFrames;
  }
  Presenting presenting() const override { return Presenting::Written; }
  std::vector<RecordedFrame> frames;
  std::size_t changedFrames = 0;
};

struct Hash {
  std::uint64_t value = 0xcbf29ce484222325;
  std::size_t bytes = 0;
  void add(const std::string& text) {
    for (const char c : text) {
      value = (value ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    bytes += text.size();
  }
};

Hash record(const RecordingFrontEnd& run, ColourMode colours, PictureStyle style, int columns,
            int rows) {
  Hash hash;
  CellPainter painter(colours);
  painter.resize(columns, rows);
  CellPictures pictures = {};
  // The redraw of everything comes with the middle one of the frames that changed something.
  std::size_t changed = 0;
  for (std::size_t i = 0; i < run.frames.size(); ++i) {
    const RecordedFrame& recorded = run.frames[i];
    if (i == 0) {
      pictures = cellPictures(recorded.frame, style);
    } else {
      updateCellPictures(pictures, recorded.frame, style);
    }
    if (recorded.changed && changed++ == run.changedFrames / 2) painter.invalidate();
    hash.add(painter.paint(pictures));
  }
  painter.resize(columns - 1, rows);
  hash.add(painter.paintTooSmall());
  painter.resize(columns, rows);
  hash.add(painter.paint(pictures));
  return hash;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

int run() {
  struct Mode {
    const char* name;
    ColourMode colours;
  };
  const Mode colourModes[] = {{"24bit", ColourMode::TrueColour},
                              {"256", ColourMode::Colours256},
                              {"16", ColourMode::Colours16},
                              {"none", ColourMode::TerminalColours}};
  struct Style {
    const char* name;
    SymbolSet symbols;
  };
  const Style styles[] = {{"braille", SymbolSet::BlocksAndBraille},
                          {"blocks", SymbolSet::ConsoleBlocks},
                          {"ascii", SymbolSet::Ascii}};
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string> fields = split(line);
    std::optional<std::uint32_t> seed = 0U;
    std::string keys;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
      if (fields[i] == "--seed") seed = static_cast<std::uint32_t>(std::stoul(fields[i + 1]));
      if (fields[i] == "--keys") keys = fields[i + 1];
    }
    auto parsed = parseKeyScript(keys);
    if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
      std::fprintf(stderr, "syllogrid-paint-record: %s: %s\n", fields[0].c_str(),
                   error->message.c_str());
      return 2;
    }
    RecordingFrontEnd frontEnd(std::get<std::deque<std::string>>(std::move(parsed)));
    runTutorOn(frontEnd, TutorOptions{seed});
    for (const Mode& mode : colourModes) {
      for (const Style& style : styles) {
        for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{84, 27}}) {
          const Hash hash = record(frontEnd, mode.colours,
                                   pictureStyleFor(style.symbols, mode.colours), columns, rows);
          std::printf("%s %s %s %dx%d frames %zu bytes %zu hash %016llx\n", fields[0].c_str(),
                      mode.name, style.name, columns, rows, frontEnd.changedFrames, hash.bytes,
                      static_cast<unsigned long long>(hash.value));
        }
      }
    }
  }
  return 0;
}

}  // namespace
}  // namespace syllogrid

int main() {
  return syllogrid::run();
}
