// The handouts' content against the tutor run headless: the review's diagrams in its order
// with its premises, the worksheet's questions as test mode asks them, and the colours that
// the pictures print in.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "FormTable.h"
#include "entry/PremiseTable.h"
#include "frontends/handout/HandoutContent.h"
#include "frontends/headless/ScriptedRun.h"
#include "quiz/TestQuestion.h"

namespace syllogrid {
namespace {

// Checks handout content by replaying keys in a ScriptedRun and comparing the tutor's state and
// frame with what the handout functions return. Pictures are compared through cropDiagram, so its
// own test, the first one, underlies the others. The worksheet and the booklet are each checked
// under both readings, and the same reading must go to the handout and to the run. The last test
// leaves the tutor aside and looks only at printed colours. The helper here drops leading blanks
// and needs a text with at least one other character, since substr throws when the search finds
// nothing.
std::string trimmed(std::string_view text) {
  return std::string(text.substr(text.find_first_not_of(' ')));
}

// Each character becomes a key of its own, so "AK" is two keys; names in angle brackets are not
// understood here.
std::deque<std::string> keysOf(const std::string& script) {
  std::deque<std::string> keys;
  for (char c : script) keys.emplace_back(1, c);
  return keys;
}

TEST(HandoutContentTest, CropTakesTheDiagramAreaPixelForPixel) {
  ScriptedRun run(keysOf("AK"));
  const Picture picture = cropDiagram(run.frame());
  // The sizes are asserted first because the loops below take their bounds from the picture.
  ASSERT_EQ(picture.width, DiagramArea.width);
  ASSERT_EQ(picture.height, DiagramArea.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      ASSERT_EQ(picture.at(x, y), run.frame().at(DiagramArea.x + x, DiagramArea.y + y))
          << x << "," << y;
    }
  }
  // Everything the diagram draws lies inside the area; the frame's edges and the title block
  // lie outside it.
  for (int y = DiagramFrame.topLeft.y + 1; y < DiagramFrame.bottomRight.y; ++y) {
    // Both loops start one past the frame's top left and stop before its bottom right, so the
    // frame's own lines are left out.
    for (int x = DiagramFrame.topLeft.x + 1; x < DiagramFrame.bottomRight.x; ++x) {
      // The area is half open: with x = 10 and width = 5 it would hold columns 10 to 14.
      const bool inside = x >= DiagramArea.x && x < DiagramArea.x + DiagramArea.width &&
                          y >= DiagramArea.y && y < DiagramArea.y + DiagramArea.height;
      if (!inside) {
        // A pixel within the frame that cropping leaves out must be plain background, or the
        // handout would lose part of the drawing.
        EXPECT_EQ(run.frame().at(x, y), BackgroundColour) << x << "," << y;
      }
    }
  }
}

TEST(HandoutContentTest, ReviewGivesTheSixtyFourPairsInOrderAsTheReviewShowsThem) {
  const std::vector<ReviewDiagram> diagrams = reviewDiagrams();
  ASSERT_EQ(diagrams.size(), 64U);
  struct Case {
    int number;
    const char* major;
    const char* minor;
  };
  const Case cases[] = {
      {1, "All M are P", "All M are S"},    {8, "All M are P", "Some S are not M"},
      {17, "Some M are P", "Some M are S"}, {41, "Some M are not P", "Some M are S"},
      {49, "Some M are P", "All M are S"},  {64, "Some P are not M", "No S are M"},
  };
  for (const Case& c : cases) {
    // Diagrams count from 1 and the vector from 0, so diagram 17 is at index 16.
    const ReviewDiagram& diagram = diagrams[static_cast<std::size_t>(c.number - 1)];
    EXPECT_EQ(diagram.number, c.number);
    EXPECT_EQ(diagram.majorPremise, c.major) << c.number;
    EXPECT_EQ(diagram.minorPremise, c.minor) << c.number;
    // The snapshot tool stops at the wait of diagram n after "R" and n - 1 spaces.
    ScriptedRun run(keysOf("R" + std::string(static_cast<std::size_t>(c.number - 1), ' ')));
    // For diagram 17 the script is "R" and 16 spaces, and for diagram 1 just "R".
    EXPECT_EQ(diagram.picture.colours, cropDiagram(run.frame()).colours) << c.number;
  }
  // The table samples six diagrams; this loop makes sure that all 64 carry the number of their
  // place.
  for (int number = 1; number <= 64; ++number) {
    EXPECT_EQ(diagrams[static_cast<std::size_t>(number - 1)].number, number);
  }
}

TEST(HandoutContentTest, WorksheetAsksWhatTestModeAsksWithTheSameSeed) {
  constexpr std::uint32_t seed = 7;
  const Worksheet worksheet = makeWorksheet(seed, 12);
  ASSERT_EQ(worksheet.questions.size(), 12U);
  EXPECT_EQ(worksheet.seed, seed);
  EXPECT_EQ(worksheet.emptyDiagram.colours, cropDiagram(ScriptedRun({}).frame()).colours);
  // Holds the keys that lead past the questions already checked. The first run gets "T", the
  // second "TIT", the third "TITIT", so each ends with its question just asked.
  std::string keys;
  for (const WorksheetQuestion& question : worksheet.questions) {
    // Every question gets a fresh run from the same seed, which replays the earlier questions. The
    // draws therefore fall in the same order as in the worksheet.
    ScriptedRun asked(keysOf(keys + "T"), seed);
    const SyllogismForm& form = asked.tutor().catalogue[asked.state().currentForm];
    EXPECT_EQ(question.formName, form.formName) << question.number;
    // The catalogue keeps validity as a float in which anything but zero means valid, while the
    // worksheet has a bool.
    EXPECT_EQ(question.isValid, form.isValid != 0.0F) << question.number;
    EXPECT_EQ(question.verdict, "This " + std::string(form.formName) + " argument form is " +
                                    (question.isValid ? "VALID." : "INVALID."));
    EXPECT_EQ(question.fallacies, form.fallacies) << question.number;
    // Major premise, minor premise and conclusion, without the blanks that line them up.
    EXPECT_EQ(question.statements[0], trimmed(findPremise(form.majorCode)->text))
        << question.number;
    EXPECT_EQ(question.statements[1], trimmed(findPremise(form.minorCode)->text))
        << question.number;
    EXPECT_EQ(question.statements[2], "Therefore: " + trimmed(conclusionText(form.conclusionKind)))
        << question.number;
    EXPECT_EQ(question.diagram.colours, cropDiagram(asked.frame()).colours) << question.number;
    keys += "TI";  // the answer given does not change the questions that follow
  }
}

// Under the Boolean reading the worksheet asks the questions that test mode asks under it,
// and its answer key judges them by it: the fallacies of the reading, worked out from moods.
TEST(HandoutContentTest, WorksheetFollowsTheReading) {
  constexpr std::uint32_t seed = 5;
  const TutorOptions options{seed, Reading::Boolean};
  const Worksheet worksheet = makeWorksheet(seed, 30, Reading::Boolean);
  ASSERT_EQ(worksheet.questions.size(), 30U);
  EXPECT_EQ(worksheet.reading, Reading::Boolean);
  std::string keys;
  // Counts the questions that show the existential fallacy, so that the test can tell whether its
  // seed reached any.
  int existential = 0;
  for (const WorksheetQuestion& question : worksheet.questions) {
    ScriptedRun asked(keysOf(keys + "T"), options);
    const int index = asked.state().currentForm;
    // The expectation comes from the test's own form table and not from the tutor's catalogue, so
    // a mistake shared by the tutor and the worksheet would still show.
    const testing::ExpectedForm expected = testing::expectedForm(index, Reading::Boolean);
    EXPECT_EQ(question.formName, expected.name) << question.number;
    EXPECT_EQ(question.isValid, expected.valid) << question.number;
    EXPECT_EQ(question.fallacies, expected.fallacies) << question.number;
    EXPECT_EQ(question.diagram.colours, cropDiagram(asked.frame()).colours) << question.number;
    if (expected.fallacies.find("EXISTENTIAL FALLACY") != std::string::npos) ++existential;
    // This test answers V where the one above answers I; the questions that follow must agree with
    // the worksheet in either case.
    keys += "TV";
  }
  // Without this check, another seed or question count could leave the test passing with no such
  // form among its questions.
  EXPECT_GT(existential, 0) << "seed " << seed << " asks no form of the existential fallacy";
}

TEST(HandoutContentTest, TheAnswerKeyAddsTheAnalysisInTheTextbooksWords) {
  Catalogue catalogue;
  loadCatalogue(catalogue);
  struct Case {
    int index;
    const char* name;
    const char* rules;
    const char* counterexample;
  };
  // clang-format off
  const Case cases[] = {
    {1, "Classical name: Barbara", "", ""},
    {2, "", "Rules broken: undistributed middle",
     "Counterexample: All cats are animals. All dogs are animals. So all dogs are cats \u2014 but "
     "no dogs are cats."},
    {34, "", "Rules broken: undistributed middle, illicit minor",
     "Counterexample: All dogs are mammals. Some animals are mammals. So all animals are dogs "
     "\u2014 but some animals are not dogs."},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The catalogue is indexed by the form's number from 1, with no shift, unlike the vectors of
    // the handouts.
    const AnalysisNotes notes = analysisNotes(catalogue[c.index], Reading::Traditional);
    EXPECT_EQ(notes.name, c.name) << c.index;
    EXPECT_EQ(notes.rules, c.rules) << c.index;
    EXPECT_EQ(notes.counterexample, c.counterexample) << c.index;
  }
  // The worksheet's answers carry the notes of their forms.
  const Worksheet worksheet = makeWorksheet(7, 4);
  for (const WorksheetQuestion& question : worksheet.questions) {
    const std::string& named = question.notes.name;
    // A valid form has a classical name and neither broken rules nor a counterexample; an invalid
    // form has it the other way round. Comparing emptiness with validity checks both directions at
    // once.
    EXPECT_EQ(question.notes.rules.empty(), question.isValid) << question.formName;
    EXPECT_EQ(question.notes.counterexample.empty(), question.isValid) << question.formName;
    EXPECT_EQ(named.empty(), !question.isValid) << question.formName;
  }
}

// Every form with the diagram of its premises: the diagram the tutor draws when its two
// letters are typed, universal premise first, on a fresh main screen.
TEST(HandoutContentTest, TheBookletHasEveryFormWithTheDiagramOfItsPremises) {
  const FormsBooklet booklet = makeFormsBooklet();
  ASSERT_EQ(booklet.forms.size(), 256U);
  ASSERT_EQ(booklet.diagrams.size(), 64U);
  Catalogue catalogue;
  loadCatalogue(catalogue);
  for (int index = 1; index <= CatalogueSize; ++index) {
    // Form 1 is at index 0 of the booklet but at index 1 of the catalogue, hence the shift on this
    // side only.
    const FormEntry& entry = booklet.forms[static_cast<std::size_t>(index - 1)];
    const SyllogismForm& form = catalogue[index];
    EXPECT_EQ(entry.formName, form.formName);
    EXPECT_EQ(entry.isValid, form.isValid != 0.0F) << entry.formName;
    EXPECT_EQ(entry.fallacies, form.fallacies) << entry.formName;
    EXPECT_EQ(entry.statements[2], "Therefore: " + trimmed(conclusionText(form.conclusionKind)))
        << entry.formName;
    // An entry holds an index into the shared diagrams, not a picture: 256 forms use 64 diagrams,
    // since forms that differ only in their conclusion have the same premises. The bound is
    // asserted because the typed pairs below use the index.
    ASSERT_LT(entry.diagram, booklet.diagrams.size()) << entry.formName;
  }
  // A few pairs, typed.
  struct Case {
    int index;
    const char* keys;
  };
  const Case cases[] = {{1, "AJ"}, {2, "BJ"}, {34, "BL"}, {135, "IC"}, {207, "IG"}, {256, "HO"}};
  for (const Case& c : cases) {
    const FormEntry& entry = booklet.forms[static_cast<std::size_t>(c.index - 1)];
    ScriptedRun typed(keysOf(c.keys));
    // The run files each typed premise as major or minor, so the statements are compared by role
    // and not by the order of the keys.
    EXPECT_EQ(entry.statements[0], trimmed(typed.state().majorPremiseText)) << entry.formName;
    EXPECT_EQ(entry.statements[1], trimmed(typed.state().minorPremiseText)) << entry.formName;
    EXPECT_EQ(booklet.diagrams[entry.diagram].colours, cropDiagram(typed.frame()).colours)
        << entry.formName;
  }
}

// Under the Boolean reading the booklet judges and draws as the tutor does under it.
TEST(HandoutContentTest, TheBookletFollowsTheReading) {
  const FormsBooklet booklet = makeFormsBooklet(Reading::Boolean);
  const FormEntry& barbari = booklet.forms[9 - 1];
  // Asserted before the rest, so that a change in the catalogue's order shows as a wrong name and
  // not as a string of puzzling mismatches.
  ASSERT_EQ(barbari.formName, "AAI-1");
  EXPECT_FALSE(barbari.isValid);
  EXPECT_EQ(barbari.verdict, "This AAI-1 argument form is INVALID.");
  EXPECT_EQ(barbari.fallacies, "EXISTENTIAL FALLACY");
  EXPECT_EQ(barbari.notes.name, "Classical name: Barbari");
  EXPECT_EQ(barbari.notes.rules, "Rules broken: existential fallacy");
  EXPECT_NE(barbari.notes.counterexample.find("unicorns"), std::string::npos)
      << barbari.notes.counterexample;
  TutorOptions options;
  options.reading = Reading::Boolean;
  // "AJ" is also what the test above types for form 1: AAA-1 and AAI-1 share their premises and
  // differ only in the conclusion.
  ScriptedRun typed(keysOf("AJ"), options);
  EXPECT_EQ(booklet.diagrams[barbari.diagram].colours, cropDiagram(typed.frame()).colours);
  ScriptedRun traditional(keysOf("AJ"));
  // The same keys under the other reading must give another picture; otherwise the match above
  // would hold even if the reading never reached the drawing.
  EXPECT_NE(booklet.diagrams[barbari.diagram].colours, cropDiagram(traditional.frame()).colours)
      << "the Boolean diagram has no marks of existential import";
}

TEST(HandoutContentTest, InkPrintsTheDrawingBlackAndTheBackgroundWhite) {
  struct Case {
    Colour colour;
    Ink ink;
    Rgb light;
  };
  // Colour 0 prints like colour 7 with either ink: light grey in colour, white in black. Colour 1
  // turns from blue to black, but colour 4 stays red (170, 0, 0) even in black ink.
  const Case cases[] = {
      {0, Ink::Colour, {170, 170, 170}}, {1, Ink::Colour, {0, 0, 170}},
      {7, Ink::Colour, {170, 170, 170}}, {15, Ink::Colour, {255, 255, 255}},
      {0, Ink::Black, {255, 255, 255}},  {1, Ink::Black, {0, 0, 0}},
      {7, Ink::Black, {255, 255, 255}},  {4, Ink::Black, {170, 0, 0}},
  };
  for (const Case& c : cases) {
    const Rgb light = printedColour(c.colour, c.ink);
    EXPECT_EQ(light.red, c.light.red) << int{c.colour};
    EXPECT_EQ(light.green, c.light.green) << int{c.colour};
    EXPECT_EQ(light.blue, c.light.blue) << int{c.colour};
  }
}

}  // namespace
}  // namespace syllogrid
