// Tests of the diagram in words: the words of the diagrams the edge cases name, written out
// here; and, over every two-letter script, the review's 64 pairs and a test series, that two
// diagrams get the same words exactly when their pixels are the same.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagram/DiagramDescription.h"
#include "frontends/headless/ScriptedRun.h"

namespace syllogrid {
namespace {

// The words of the tutor's diagram once it has taken these keys, one character a key.
std::string wordsAfter(const std::string& keys) {
  std::deque<std::string> script;
  for (char key : keys) script.emplace_back(1, key);
  ScriptedRun run(std::move(script), 7U);
  return describeDiagram(run.tutor().diagram);
}

TEST(DiagramDescriptionTest, TellsTheShadingAndEachXWithWhatItWasDrawnFor) {
  struct Case {
    const char* keys;
    const char* words;
  };
  // clang-format off
  const Case cases[] = {
      {"",   "Nothing is shaded. There is no x."},
      {"A",  "Shaded, so empty: M but neither S nor P; S and M but not P. There is no x."},
      {"C",  "Nothing is shaded. An x on a line: something is either in P and M but not S, "
             "or in S, P and M."},
      {"AK", "Shaded, so empty: M but neither S nor P; S and M but not P. An x in S, P and M. "
             "From existential import, an x on a line: something is either in P and M but not "
             "S, or in S, P and M."},
      {"AI", "Shaded, so empty: M but neither S nor P; S and M but not P; P and M but not S. "
             "From existential import, an x in S, P and M."},
      {"EK", "Shaded, so empty: P and M but not S; S, P and M. An x in S and M but not P. "
             "From existential import, an x on a line: something is either in P but neither S "
             "nor M, or in S and P but not M. From existential import, an x on a line: "
             "something is either in M but neither S nor P, or in S and M but not P."},
      {"EM", "Shaded, so empty: S and M but not P; P and M but not S; S, P and M. "
             "From existential import, an x on a line: something is either in S but neither P "
             "nor M, or in S and P but not M. From existential import, an x on a line: "
             "something is either in P but neither S nor M, or in S and P but not M. "
             "From existential import, an x in M but neither S nor P."},
      {"JH", "Shaded, so empty: S but neither P nor M; S and P but not M. An x in P but "
             "neither S nor M. From existential import, an x on a line: something is either "
             "in S and M but not P, or in S, P and M."},
      {"BN", "Shaded, so empty: P but neither S nor M; S and P but not M; S and M but not P; "
             "S, P and M. From existential import, an x in S but neither P nor M. "
             "From existential import, an x on a line: something is either in M but neither S "
             "nor P, or in P and M but not S. From existential import, an x in P and M but "
             "not S."},
      // Starting over empties the diagram; the farewell screen has none.
      {"AKS", "Nothing is shaded. There is no x."},
      {"AKq", "No diagram is shown."},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(wordsAfter(c.keys), c.words) << "keys " << c.keys;
}

// The diagram's part of the screen: the circles, their labels and every mark, clear of the
// review's counter and the title block.
std::vector<Colour> diagramPixels(const Framebuffer& frame) {
  std::vector<Colour> pixels;
  for (int y = 4; y < 90; ++y) {
    for (int x = 128; x < 328; ++x) pixels.push_back(frame.at(x, y));
  }
  return pixels;
}

// Collects diagrams and checks that pictures and words go together one to one.
class PicturesAndWords {
 public:
  void add(const std::string& name, const Framebuffer& frame, const std::string& words) {
    const std::vector<Colour> picture = diagramPixels(frame);
    const auto [byPicture, newPicture] = wordsOfPicture_.try_emplace(picture, words);
    EXPECT_EQ(byPicture->second, words) << name << " shows the picture of " << namer_[picture];
    const auto [byWords, newWords] = pictureOfWords_.try_emplace(words, picture);
    EXPECT_TRUE(byWords->second == picture)
        << name << " has the words of another picture: " << words;
    namer_.try_emplace(picture, name);
  }
  std::size_t pictures() const { return wordsOfPicture_.size(); }
  std::size_t descriptions() const { return pictureOfWords_.size(); }

 private:
  std::map<std::vector<Colour>, std::string> wordsOfPicture_;
  std::map<std::string, std::vector<Colour>> pictureOfWords_;
  std::map<std::vector<Colour>, std::string> namer_;
};

TEST(DiagramDescriptionTest, TheReviewsPairsHaveAsManyDescriptionsAsPictures) {
  PicturesAndWords seen;
  int steps = 0;
  // Each step of the review, where it waits for the next key.
  std::deque<std::string> walk(64, " ");
  walk.push_front("R");
  ScriptedRun walked(std::move(walk), 7U, [&](const Tutor& tutor, int) {
    if (tutor.keyWait != KeyWait::ReviewStep) return;
    ++steps;
    seen.add("review step " + std::to_string(steps), tutor.screen.frame(),
             describeDiagram(tutor.diagram));
  });
  EXPECT_EQ(steps, 64);
  EXPECT_EQ(seen.pictures(), 36U);
  EXPECT_EQ(seen.descriptions(), 36U);
}

TEST(DiagramDescriptionTest, SamePictureSameWordsOverEveryTwoLetterScriptAndATestSeries) {
  PicturesAndWords seen;
  const std::string letters = "ABCDEFGHIJKLMNOPk";
  for (char first : letters) {
    for (char second : letters) {
      ScriptedRun run({std::string(1, first), std::string(1, second)}, 7U);
      seen.add(std::string{first, second}, run.frame(), describeDiagram(run.tutor().diagram));
    }
  }
  // A test series: each question's diagram while it waits for the answer.
  std::deque<std::string> series;
  for (int i = 0; i < 40; ++i) series.insert(series.end(), {"T", i % 2 == 0 ? "v" : "i"});
  ScriptedRun tested(series, 1234U, [&](const Tutor& tutor, int poll) {
    if (tutor.keyWait != KeyWait::Answer) return;
    seen.add("question at poll " + std::to_string(poll), tutor.screen.frame(),
             describeDiagram(tutor.diagram));
  });
  EXPECT_EQ(seen.pictures(), seen.descriptions());
}

}  // namespace
}  // namespace syllogrid
