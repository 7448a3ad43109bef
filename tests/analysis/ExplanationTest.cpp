// Tests of the analysis in words: the line for a person, the JSON object for tools, and the
// lookup of a form by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/Explanation.h"

namespace syllogrid {
namespace {

// Pins down the exact wording of the analysis output, for a person and for tools, and the names by
// which forms are looked up. The fixture's tests go from a form name to a catalogue index, from
// there to an analysis under one reading, and then to text or JSON compared with literals. The
// last test calls explainForms without the fixture, so it covers the whole path from a typed name
// to finished lines.
class Explanations : public ::testing::Test {
 protected:
  void SetUp() override { loadCatalogue(catalogue); }

  FormAnalysis analysisOf(const char* name, Reading reading) {
    const std::optional<int> index = formIndexNamed(catalogue, name);
    // A fatal assertion can't be used in a function that returns a value, so an unknown name is
    // only recorded as a failure here. The fallback to index 1 then keeps the catalogue access in
    // range, and the test goes on with AAA-1's analysis.
    EXPECT_TRUE(index) << name;
    return analyseForm(catalogue[index.value_or(1)], reading);
  }

  Catalogue catalogue;
};

TEST_F(Explanations, TheLineForAPersonGivesTheVerdictTheRulesAndAnExample) {
  struct Case {
    const char* form;
    Reading reading;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
    {"AAA-1", Reading::Traditional, "AAA-1 (Barbara) is valid."},
    {"AAI-1", Reading::Traditional, "AAI-1 (Barbari) is valid."},
    {"AAA-2", Reading::Traditional,
     "AAA-2 is invalid: undistributed middle. For example: All cats are animals. "
     "All dogs are animals. So all dogs are cats \u2014 but no dogs are cats."},
    {"AAA-2", Reading::Boolean,
     "AAA-2 is invalid: undistributed middle. For example: All cats are animals. "
     "All dogs are animals. So all dogs are cats \u2014 but no dogs are cats."},
    // Every rule broken, where the tutor names only the middle term.
    {"AIA-2", Reading::Traditional,
     "AIA-2 is invalid: undistributed middle, illicit minor. For example: All dogs are mammals. "
     "Some animals are mammals. So all animals are dogs \u2014 but some animals are not dogs."},
    {"EEA-1", Reading::Traditional,
     "EEA-1 is invalid: exclusive premises, affirmative conclusion from a negative premise. "
     "For example: No cats are birds. No dogs are cats. So all dogs are birds \u2014 but no dogs "
     "are birds."},
    {"AAI-1", Reading::Boolean,
     "AAI-1 (Barbari) is invalid: existential fallacy. For example: All mammals are animals. "
     "All unicorns are mammals. So some unicorns are animals \u2014 but there are no unicorns."},
    {"AAI-4", Reading::Boolean,
     "AAI-4 (Bramantip) is invalid: existential fallacy. For example: All unicorns are mammals. "
     "All mammals are animals. So some animals are unicorns \u2014 but there are no unicorns."},
    // Only three names for the same things refute it, and the example says so.
    {"AAO-4", Reading::Traditional,
     "AAO-4 is invalid: negative conclusion from affirmative premises. For example: All human "
     "beings are humans. All humans are people. So some people are not human beings \u2014 but "
     "all people are human beings, for the three words name the same things."},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(explanationText(analysisOf(c.form, c.reading)), c.text) << c.form;
  }
}

TEST_F(Explanations, TheJsonObjectHasEveryFieldOnOneLine) {
  // The whole string is compared, so field order and spacing count too. A valid form still carries
  // its empty rule list and a null counterexample.
  EXPECT_EQ(explanationJson(analysisOf("AAA-1", Reading::Traditional)),
            R"({"form": "AAA-1", "reading": "traditional", "valid": true, "name": "Barbara", )"
            R"("rules": [], "counterexample": null})");
  // Two broken rules fix the order of the list. The sentences run major, minor, conclusion, while
  // the classes and their members run S, M, P.
  EXPECT_EQ(explanationJson(analysisOf("AAO-4", Reading::Boolean)),
            R"({"form": "AAO-4", "reading": "boolean", "valid": false, "name": null, )"
            R"("rules": ["negative conclusion from affirmative premises", "existential fallacy"], )"
            R"("counterexample": {"S": "people", "M": "humans", "P": "human beings", )"
            R"("sentences": ["All human beings are humans", "All humans are people", )"
            R"("Some people are not human beings"], )"
            R"("members": {"people": ["Ann", "Ben"], "humans": ["Ann", "Ben"], )"
            R"("human beings": ["Ann", "Ben"]}}})");
  // A named form keeps its name when the Boolean reading makes it invalid; AAO-4 above has null
  // because it has no name at all.
  const std::string barbari = explanationJson(analysisOf("AAI-1", Reading::Boolean));
  EXPECT_NE(barbari.find(R"("valid": false, "name": "Barbari", "rules": ["existential fallacy"])"),
            std::string::npos)
      << barbari;
  // A class without members is still listed, with an empty array.
  EXPECT_NE(barbari.find(R"("members": {"unicorns": [], )"), std::string::npos) << barbari;
}

TEST_F(Explanations, AFormIsFoundByItsNameInAnyCase) {
  struct Case {
    const char* name;
    std::optional<int> index;
  };
  // Indices count from 1 with the figure fastest: OAO-3 is 3*64 + 0*16 + 3*4 + 2 + 1 = 207. Letter
  // case is ignored, but a trailing space, a missing hyphen or a traditional name such as Barbara
  // finds nothing.
  const Case cases[] = {
      {"AAA-1", 1},
      {"aaa-2", 2},
      {"OaO-3", 207},
      {"OOO-4", 256},
      {"AAA-5", std::nullopt},
      {"AAA-0", std::nullopt},
      {"AAA2", std::nullopt},
      {"AAA-1 ", std::nullopt},
      {"", std::nullopt},
      {"UAA-1", std::nullopt},
      {"AAAA-1", std::nullopt},
      {"Barbara", std::nullopt},
  };
  for (const Case& c : cases) {
    // Both sides are optionals, so one comparison covers found and not found.
    EXPECT_EQ(formIndexNamed(catalogue, c.name), c.index) << '"' << c.name << '"';
  }
}

TEST(ExplainForms, OneFormOrAllGiveOneLineEachAndABadNameNothing) {
  const std::optional<std::string> one =
      explainForms("aaa-1", Reading::Traditional, ExplanationFormat::Text);
  EXPECT_EQ(one, "AAA-1 (Barbara) is valid.\n");
  const std::optional<std::string> json =
      explainForms("EAO-3", Reading::Boolean, ExplanationFormat::Json);
  ASSERT_TRUE(json);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the counterexample open.
  EXPECT_EQ(json->rfind("{\"form\": \"EAO-3\", \"reading\": \"boolean\", \"valid\": false, "
                        "\"name\": \"Felapton\", \"rules\": [\"existential fallacy\"], ",
                        0),
            0U)
      << *json;
  EXPECT_EQ(std::count(json->begin(), json->end(), '\n'), 1);

  for (ExplanationFormat format : {ExplanationFormat::Text, ExplanationFormat::Json}) {
    const std::optional<std::string> all = explainForms("all", Reading::Traditional, format);
    EXPECT_EQ(explainForms("All", Reading::Traditional, format), all);
    // Two empty optionals would compare equal above, so this makes sure there is a result before
    // it is dereferenced.
    ASSERT_TRUE(all);
    EXPECT_EQ(std::count(all->begin(), all->end(), '\n'), 256);
    // With 256 newlines counted, a newline at the very end means that no unfinished line follows
    // the last form.
    EXPECT_EQ(all->back(), '\n');
  }
  // Near misses of "all" and of a form name are refused outright: the result is no value, not an
  // empty string.
  for (const char* bad : {"", "al", "AAA-5", "Barbara", "AAA-1\n", "all "}) {
    EXPECT_FALSE(explainForms(bad, Reading::Traditional, ExplanationFormat::Text)) << bad;
  }
}

}  // namespace
}  // namespace syllogrid
