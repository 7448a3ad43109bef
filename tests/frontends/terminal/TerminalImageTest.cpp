// The diagram's area as an image: the sixel string read back by a small decoder and the kitty
// image unpacked, each compared pixel for pixel with the snapshot's pixels, scaled; and an
// image drawn only when one of its pixels changed.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "SixelDecoder.h"
#include "frontends/headless/ScriptedRun.h"
#include "frontends/terminal/TerminalImage.h"
#include "screen/Palette.h"

namespace syllogrid {
namespace {

// Plays scripted keys through the tutor, encodes the image area of the resulting frame as sixel or
// kitty bytes, then decodes those bytes and compares them with the frame. The keys go in as one
// string per character. The tests of ImagePainter work on its output strings instead. There the
// order matters: a painter must be updated from the frame before the frame forgets which pixels
// were touched, and it draws only when paint is called.
std::deque<std::string> keysOf(const std::string& keys) {
  std::deque<std::string> result;
  for (char key : keys) result.emplace_back(1, key);
  return result;
}

// Screens with lines, shading, marks and the review's counter.
const std::vector<std::string> Scripts = {"", "AK", "EM", "R" + std::string(39, ' ')};

// Sixel registers hold each level as a percentage, so the expected colour is rounded the same way
// before comparing: 229 is 89.8 percent and becomes 90, 238 is 93.3 and becomes 93.
SixelColour percentOf(Colour colour) {
  const Rgb& rgb = Palette[colour];
  auto percent = [](int level) { return static_cast<int>(std::lround(level * 100.0 / 255.0)); };
  return {percent(rgb.red), percent(rgb.green), percent(rgb.blue)};
}

// A whole scale maps each image pixel to exactly one pixel of the frame by integer division: at
// scale 2, columns 4 and 5 both come from column 2. Nothing has to be mixed, so the match must be
// exact.
TEST(SixelImage, AtWholeScalesEachPixelIsTheSnapshotsOwn) {
  for (const std::string& keys : Scripts) {
    ScriptedRun run(keysOf(keys));
    const Framebuffer& frame = run.frame();
    for (const int scale : {1, 2}) {
      const std::optional<SixelPicture> picture =
          decodeSixel(sixelImage(imagePixelsOf(frame), ScreenWidth * scale, ImageHeight * scale));
      // The checks that follow look into the picture, so the test has to stop here if the string
      // could not be decoded. The sizes are settled next, before the loops rely on them.
      ASSERT_TRUE(picture) << "keys \"" << keys << "\", scale " << scale;
      ASSERT_EQ(picture->width, ScreenWidth * scale);
      ASSERT_EQ(picture->height, ImageHeight * scale);
      int wrong = 0;
      for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) {
          const int colour = picture->at(x, y);
          // A negative number is a pixel that has no register. It counts as wrong, and must be
          // tested first because the number is then used as an index.
          const bool right = colour >= 0 && picture->registers[static_cast<std::size_t>(colour)] ==
                                                percentOf(frame.at(x / scale, y / scale));
          // Each wrong pixel is counted, but only the first three of a picture are reported, to
          // keep a broken image from filling the log. The count must stay to the right of the &&,
          // or right pixels would be counted too.
          if (!right && ++wrong <= 3) {
            ADD_FAILURE() << "keys \"" << keys << "\", scale " << scale << ": pixel (" << x << ", "
                          << y << ") is register " << colour;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << "keys \"" << keys << "\", scale " << scale;
    }
  }
}

// xterm's cells of 10×20: a pixel of the tutor's becomes 1.25 × 2.5 of the image's. Each
// pixel of the image has the colour of a pixel it lies over, and each block of 4×2 of the
// tutor's pixels keeps its share of ink in its 5×5 of the image.
TEST(SixelImage, ScaledToTenByTwentyEachBlockKeepsItsInk) {
  // 640 × 1.25 gives the width of 800, and 96 × 2.5 the height of 240: 80 columns of 10 and 12
  // rows of 20.
  constexpr int Width = 800;
  constexpr int Height = 240;
  for (const std::string& keys : Scripts) {
    ScriptedRun run(keysOf(keys));
    const Framebuffer& frame = run.frame();
    const std::optional<SixelPicture> picture =
        decodeSixel(sixelImage(imagePixelsOf(frame), Width, Height));
    ASSERT_TRUE(picture) << keys;
    const SixelColour ink = percentOf(ForegroundColour);
    // The register's colour is compared, not its number, so the test does not depend on the order
    // in which the encoder defines its registers. A pixel without a register is not ink.
    auto inked = [&](int x, int y) {
      const int colour = picture->at(x, y);
      return colour >= 0 && picture->registers[static_cast<std::size_t>(colour)] == ink;
    };
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        // The tutor's pixels under this one: x·0.8 to (x + 1)·0.8, y·0.4 to (y + 1)·0.4.
        bool under = false;
        // The bounds are the fractions kept in integers, rounded down at the start and compared
        // times five at the end. Image row 2 covers 0.8 to 1.2, so sy runs over 0 and 1. Image
        // column 4 covers 3.2 to 4.0, so sx is 3 alone, since 4 × 5 is not below 20.
        for (int sy = y * 2 / 5; sy * 5 < (y + 1) * 2; ++sy) {
          for (int sx = x * 4 / 5; sx * 5 < (x + 1) * 4; ++sx) {
            // Only ink or not ink is compared. One covered pixel that agrees is enough, as the
            // image pixel may take either colour where its area spans both.
            under = under || (frame.at(sx, sy) == ForegroundColour) == inked(x, y);
          }
        }
        // Stops the test at the first bad pixel, where the loop would otherwise go on to as many
        // as 192000 of them.
        ASSERT_TRUE(under) << "keys \"" << keys << "\": pixel (" << x << ", " << y << ")";
      }
    }
    double worst = 0;
    double sum = 0;
    int counted = 0;
    // A block of 5×5 in the image lies exactly over 4×2 of the frame, since 5 / 1.25 is 4 and 5 /
    // 2.5 is 2. No pixel is shared between two blocks, and 160 by 48 blocks cover the area.
    for (int by = 0; by < Height / 5; ++by) {
      for (int bx = 0; bx < Width / 5; ++bx) {
        int shown = 0;
        for (int y = 0; y < 5; ++y) {
          for (int x = 0; x < 5; ++x) shown += inked(bx * 5 + x, by * 5 + y) ? 1 : 0;
        }
        int drawn = 0;
        for (int y = 0; y < 2; ++y) {
          for (int x = 0; x < 4; ++x) drawn += frame.at(bx * 4 + x, by * 2 + y) == ForegroundColour;
        }
        // Both counts become shares, of 25 and of 8. One drawn pixel is 0.125 of its block: shown
        // as three of 25 it is 0.12, a difference of 0.005, and shown as two it is 0.08, a
        // difference of 0.045.
        const double difference = std::abs(shown / 25.0 - drawn / 8.0);
        worst = std::max(worst, difference);
        // Blocks empty on both sides are left out of the mean. They differ by 0 and would hide
        // poor scaling behind the blank parts of the screen.
        if (shown > 0 || drawn > 0) {
          sum += difference;
          ++counted;
        }
      }
    }
    // A lone pixel of the tutor's (an eighth of its block) is two to four of the block's 25.
    EXPECT_LE(worst, 0.125) << "keys \"" << keys << "\"";
    // The mean is stricter than the worst block, so single blocks may be off but not the picture
    // as a whole. A frame with no ink would make this 0 / 0, which is not a number and fails the
    // comparison.
    EXPECT_LE(sum / counted, 0.03) << "keys \"" << keys << "\": the mean over blocks with ink";
  }
}

// Collects six bits for each digit and gives out a byte as soon as eight are waiting. For four
// digits the count goes 6, 12, 10, 8, giving out a byte at each of the last three and leaving
// nothing over. The text must hold only these digits up to its padding.
std::vector<unsigned char> fromBase64(std::string_view text) {
  constexpr std::string_view Digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    // Padding ends the data. Fewer than eight bits are left then, and they are dropped.
    if (c == '=') break;
    bits = bits << 6 | static_cast<unsigned>(Digits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      // The shift leaves the bits still waiting out of this byte, and the cast drops those already
      // given out. Older bits can therefore stay in the accumulator until they fall off its top.
      bytes.push_back(static_cast<unsigned char>(bits >> count));
    }
  }
  return bytes;
}

// The RGB pixels of a kitty image's pieces, unpacked, after checking how they are sent.
std::vector<unsigned char> kittyPixels(const std::string& bytes) {
  std::vector<unsigned char> rgb;
  EXPECT_TRUE(bytes.starts_with(kittyDelete())) << "the image shown before goes first";
  std::string payload;
  // Starts behind the delete command. From here the string must consist of pieces only, each
  // opening with ESC _G.
  std::size_t at = kittyDelete().size();
  bool first = true;
  while (at < bytes.size()) {
    EXPECT_EQ(bytes.compare(at, 3, "\x1b_G"), 0) << "at " << at;
    const std::size_t semicolon = bytes.find(';', at);
    const std::size_t end = bytes.find("\x1b\\", at);
    // A missing semicolon is caught as well, because npos is larger than any position. The
    // function returns because without an end there is no next piece to go to. The pixels are
    // still empty then, which stops the callers at their size check.
    if (semicolon >= end || end == std::string::npos) {
      ADD_FAILURE() << "a piece without its control data at " << at;
      return rgb;
    }
    // The three bytes of ESC _G are skipped, so this holds the keys between the opening and the
    // semicolon.
    const std::string control = bytes.substr(at + 3, semicolon - at - 3);
    const std::string piece = bytes.substr(semicolon + 1, end - semicolon - 1);
    // 4096 digits of encoded data is the most the kitty protocol allows in one piece.
    EXPECT_LE(piece.size(), 4096U);
    // The keys that describe the whole image are looked for in the first piece only. The later
    // ones are checked just for whether more follows.
    if (first) {
      for (const char* key :
           {"a=T", "f=24", "s=640", "v=96", "o=z", "i=1", "c=80", "r=12", "C=1", "q=2"}) {
        // Commas are put around both sides so that a key matches in full: "i=1" must not be found
        // inside "i=12". The search minds case, which keeps C=1 and c=80 apart.
        EXPECT_NE(("," + control + ",").find(std::string(",") + key + ","), std::string::npos)
            << key << " in " << control;
      }
    }
    first = false;
    payload += piece;
    at = end + 2;
    // A piece is the last when nothing follows its two-byte terminator. It has to say m=0 and the
    // others m=1, so an image of a single piece says m=0 at once.
    const bool last = at >= bytes.size();
    EXPECT_NE(control.find(last ? "m=0" : "m=1"), std::string::npos) << control;
  }
  // Decoded only after joining, as the pieces are cuts of one encoded stream and not streams of
  // their own.
  const std::vector<unsigned char> packed = fromBase64(payload);
  // The buffer gets the full size first because uncompress writes into given space and puts the
  // real length into size. Too much data fails the result check, too little the size check after
  // it.
  rgb.resize(static_cast<std::size_t>(ScreenWidth) * ImageHeight * 3);
  uLongf size = static_cast<uLongf>(rgb.size());
  EXPECT_EQ(uncompress(rgb.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  EXPECT_EQ(size, rgb.size());
  return rgb;
}

// Kitty pixels carry whole levels from 0 to 255, so they are compared with the palette directly,
// without the rounding to percent that sixel needs.
TEST(KittyImage, ItsPiecesUnpackToTheSnapshotsPixels) {
  ScriptedRun run(keysOf("AK"));
  const Framebuffer& frame = run.frame();
  const std::vector<unsigned char> rgb = kittyPixels(kittyImage(imagePixelsOf(frame)));
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(ScreenWidth) * ImageHeight * 3);
  int wrong = 0;
  for (int y = 0; y < ImageHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const Rgb& expected = Palette[frame.at(x, y)];
      // Three bytes for each pixel, row after row: the pixel at x 2, y 1 starts at 3 × (640 + 2),
      // which is 1926.
      const std::size_t i = 3 * (static_cast<std::size_t>(y) * ScreenWidth + x);
      wrong +=
          rgb[i] != expected.red || rgb[i + 1] != expected.green || rgb[i + 2] != expected.blue;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// [SECTION] The terminal's colours

// xterm's colours 4 and 7, as it answers for them.
constexpr Rgb XtermBlue = {0, 0, 238};
constexpr Rgb XtermGrey = {229, 229, 229};

// The light each colour of the tutor's is expected in, painted in xterm's colours: the ink in
// its blue, the background and colour 7 (which looks like it) in its grey.
Rgb xtermLightOf(Colour colour) {
  // Colours other than these three keep the palette's light, since the terminal is asked only
  // about the ink and the paper.
  if (colour == ForegroundColour) return XtermBlue;
  if (colour == BackgroundColour || colour == BlankingColour) return XtermGrey;
  return Palette[colour];
}

// A script whose diagram has pixels in colour 7, where a straddle mark blanks a circle line.
bool hasBlanking(const Framebuffer& frame) {
  // Only the image's area is searched: a blanked pixel further down the screen would not show that
  // the painting of colour 7 was tested.
  const ImagePixels area = imagePixelsOf(frame);
  return std::find(area.begin(), area.end(), BlankingColour) != area.end();
}

// A missing answer is filled from the palette before the two are compared. That is why an ink
// equal to the palette's paper is refused even though the terminal said nothing about its paper:
// the diagram would be drawn in its own background colour.
TEST(ImageColours, TheTerminalsAnswersGiveTheInkAndThePaper) {
  auto levels = [](const Rgb& rgb) { return std::tuple{rgb.red, rgb.green, rgb.blue}; };
  const Rgb ink = Palette[ForegroundColour];
  const Rgb paper = Palette[BackgroundColour];
  struct Case {
    const char* name;
    std::optional<Rgb> ink, paper;
    Rgb expectedInk, expectedPaper;
  };
  const Case cases[] = {
      {"no answer: the palette's", std::nullopt, std::nullopt, ink, paper},
      {"both answered", XtermBlue, XtermGrey, XtermBlue, XtermGrey},
      {"the paper only", std::nullopt, XtermGrey, ink, XtermGrey},
      {"the ink only", XtermBlue, std::nullopt, XtermBlue, paper},
      {"the two alike: the palette's", XtermGrey, XtermGrey, ink, paper},
      {"an ink like the palette's paper: the palette's", paper, std::nullopt, ink, paper},
  };
  for (const Case& c : cases) {
    // Only the two colours are set. The other answers stay at their defaults, so the result must
    // not depend on them.
    GraphicsAnswers answers;
    answers.ink = c.ink;
    answers.paper = c.paper;
    const ImageColours colours = imageColoursFor(answers);
    EXPECT_EQ(levels(colours.ink), levels(c.expectedInk)) << c.name;
    EXPECT_EQ(levels(colours.paper), levels(c.expectedPaper)) << c.name;
  }
}

TEST(SixelImage, PaintsTheInkAndThePaperInTheTerminalsColours) {
  const ImageColours xterm = {XtermBlue, XtermGrey};
  auto percent = [](const Rgb& rgb) {
    auto one = [](int level) { return static_cast<int>(std::lround(level * 100.0 / 255.0)); };
    return SixelColour{one(rgb.red), one(rgb.green), one(rgb.blue)};
  };
  // Remembers whether any script gave a pixel in colour 7. Without this the test could pass while
  // never trying the colour that has to turn into the paper.
  bool blankingSeen = false;
  for (const std::string& keys : Scripts) {
    ScriptedRun run(keysOf(keys));
    const Framebuffer& frame = run.frame();
    blankingSeen = blankingSeen || hasBlanking(frame);
    const std::optional<SixelPicture> picture =
        decodeSixel(sixelImage(imagePixelsOf(frame), ScreenWidth, ImageHeight, xterm));
    ASSERT_TRUE(picture) << "keys \"" << keys << "\"";
    int wrong = 0;
    for (int y = 0; y < ImageHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        const int colour = picture->at(x, y);
        wrong += colour < 0 || picture->registers[static_cast<std::size_t>(colour)] !=
                                   percent(xtermLightOf(frame.at(x, y)));
      }
    }
    EXPECT_EQ(wrong, 0) << "keys \"" << keys << "\"";
  }
  EXPECT_TRUE(blankingSeen) << "no script blanks a circle line";
}

TEST(KittyImage, PaintsTheInkAndThePaperInTheTerminalsColours) {
  bool blankingSeen = false;
  for (const std::string& keys : Scripts) {
    ScriptedRun run(keysOf(keys));
    const Framebuffer& frame = run.frame();
    blankingSeen = blankingSeen || hasBlanking(frame);
    // The unpacking also checks the delete command, the control keys and the piece sizes, so each
    // script tests the framing along with the colours.
    const std::vector<unsigned char> rgb =
        kittyPixels(kittyImage(imagePixelsOf(frame), ImageColours{XtermBlue, XtermGrey}));
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(ScreenWidth) * ImageHeight * 3) << keys;
    int wrong = 0;
    for (int y = 0; y < ImageHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        const Rgb expected = xtermLightOf(frame.at(x, y));
        const std::size_t i = 3 * (static_cast<std::size_t>(y) * ScreenWidth + x);
        wrong +=
            rgb[i] != expected.red || rgb[i + 1] != expected.green || rgb[i + 2] != expected.blue;
      }
    }
    EXPECT_EQ(wrong, 0) << "keys \"" << keys << "\"";
  }
  EXPECT_TRUE(blankingSeen) << "no script blanks a circle line";
}

// One painter is taken through a series of changes, and each step builds on the state the last one
// left. An empty string from paint means that there is nothing to send.
TEST(ImagePainter, DrawsOnlyWhenAPixelOfTheAreaChanged) {
  ScriptedRun run(keysOf("AK"));
  // A copy, so that single pixels can be set without going through the tutor's keys.
  Framebuffer frame = run.frame();
  ImagePainter painter(GraphicsMode::Sixel);
  EXPECT_EQ(painter.paint(1, 1), "") << "nothing to draw before the first frame";
  painter.update(frame);
  const std::string first = painter.paint(1, 1);
  EXPECT_TRUE(first.starts_with("\x1b[H\x1bP")) << "drawn at the grid's top left";
  // The update has to come before the forgetting, since the touched marks may be what tells the
  // painter where to look. The painting then shows what this one round of changes led to.
  auto present = [&] {
    painter.update(frame);
    frame.forgetTouched();
    return painter.paint(1, 1);
  };
  // The first update was made without forgetting, so the marks it left are cleared before the
  // quiet round.
  frame.forgetTouched();
  EXPECT_EQ(present(), "") << "nothing written";
  // Row 150 is on the screen but outside the image, whose rows end at 95.
  frame.set(10, 150, ForegroundColour);
  EXPECT_EQ(present(), "") << "a pixel below the area";
  // Writing a pixel with its own value is still a write. The painter must find that the value is
  // the same and send nothing.
  frame.set(300, 40, frame.at(300, 40));
  EXPECT_EQ(present(), "") << "a pixel written again as it was";
  // The pixel is flipped between ink and background, so it changes whatever the script drew there.
  frame.set(300, 95, frame.at(300, 95) == ForegroundColour ? BackgroundColour : ForegroundColour);
  const std::string changed = present();
  EXPECT_NE(changed, "") << "a pixel of the area's last row";
  EXPECT_NE(changed, first);
  EXPECT_EQ(present(), "");
  // No update comes between this and the next painting: the painter keeps the pixels it took and
  // can send the whole image again from them.
  painter.invalidate();
  EXPECT_EQ(painter.paint(1, 1), changed) << "after the terminal lost it";
  painter.invalidate();
  // The arguments are the row and then the column. Cutting three bytes removes the ESC [ H of the
  // earlier string, and what is left, the image itself, must be the same at any place.
  EXPECT_EQ(painter.paint(3, 11), "\x1b[3;11H" + changed.substr(3)) << "elsewhere";

  // Frames taken while the image could not be drawn (a terminal too small) are all in the
  // next drawing.
  frame.set(100, 20, ForegroundColour);
  // Two updates with a forgetting after each and no painting between: the second must add to what
  // the first one found, because the marks for column 100 are gone by then.
  painter.update(frame);
  frame.forgetTouched();
  frame.set(101, 20, ForegroundColour);
  painter.update(frame);
  frame.forgetTouched();
  // Makes the painter draw even if both pixels were ink already, so that there is a full image to
  // compare.
  painter.invalidate();
  ImagePainter fresh(GraphicsMode::Sixel);
  // The frame has no touched marks left here, so a painter's first update must take in the whole
  // area without relying on them.
  fresh.update(frame);
  EXPECT_EQ(painter.paint(1, 1), fresh.paint(1, 1));

  // A new cell size alone calls for a new drawing, although no pixel changed and nothing was
  // invalidated.
  painter.setCellSize(8, 16);
  EXPECT_NE(painter.paint(1, 1), "") << "another cell size";
  // With cells as the mode a painter has no image to send, even after its first update.
  ImagePainter cells(GraphicsMode::Cells);
  cells.update(frame);
  EXPECT_EQ(cells.paint(1, 1), "");
}

// The painter's string must be the cursor move followed by exactly what the encoder gives for the
// same colours, so colours lost on the way would show.
TEST(ImagePainter, PaintsInTheColoursItWasGiven) {
  ScriptedRun run(keysOf("AK"));
  const ImageColours xterm = {XtermBlue, XtermGrey};
  for (const GraphicsMode mode : {GraphicsMode::Sixel, GraphicsMode::Kitty}) {
    ImagePainter painter(mode, xterm);
    // Cells of 8 by 8 make 80 columns and 12 rows into 640 by 96, the frame's own size. The sixel
    // call below names that size, while kitty's takes none, since the control keys leave the
    // fitting to the terminal.
    painter.setCellSize(8, 8);
    painter.update(run.frame());
    const std::string image = mode == GraphicsMode::Sixel
                                  ? sixelImage(imagePixelsOf(run.frame()), 640, 96, xterm)
                                  : kittyImage(imagePixelsOf(run.frame()), xterm);
    EXPECT_EQ(painter.paint(1, 1), "\x1b[H" + image) << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace syllogrid
