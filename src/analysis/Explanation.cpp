// The analysis of a form, and its words.
#include "analysis/Explanation.h"

namespace syllogrid {
namespace {

// Turns a catalogue record into a FormAnalysis, and that analysis into one line of text or JSON.
// explainForms drives the rest: it loads a catalogue under the reading, settles on one index or
// the whole range, and sends each form through analyseForm and then through one of the two
// writers. The writers read only the analysis and judge nothing themselves, and no state is kept
// between calls.
char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// [SECTION] JSON

// A JSON string. The analysis's texts are plain, but a quote, a backslash or a control
// character would still come out escaped.
void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xE2 is negative and would pass the test below as
    // a control character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

template <typename Items, typename AppendItem>
void appendJsonArray(std::string& out, const Items& items, AppendItem appendItem) {
  out += '[';
  bool first = true;
  for (const auto& item : items) {
    // The separator goes before each item but the first, so an empty list gives "[]".
    if (!first) out += ", ";
    first = false;
    appendItem(item);
  }
  out += ']';
}

}  // namespace

FormAnalysis analyseForm(const SyllogismForm& form, Reading reading) {
  FormAnalysis analysis;
  // The analysis holds a view, so the name's characters must outlive it.
  analysis.formName = form.formName;
  analysis.reading = reading;
  analysis.shape = formShape(form);
  analysis.rules = brokenRules(analysis.shape, reading);
  analysis.valid = analysis.rules.empty();
  analysis.classicalName = classicalName(form.formName);
  // A valid form leaves the optional empty, and the writers test that rather than `valid`.
  if (!analysis.valid) analysis.counterexample = findCounterexample(analysis.shape, reading);
  return analysis;
}

std::optional<int> formIndexNamed(const Catalogue& catalogue, std::string_view name) {
  for (int index = 1; index <= CatalogueSize; ++index) {
    const std::string_view formName = catalogue[index].formName;
    if (formName.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) {
      // Only the name asked for is raised, so a match needs capitals in the catalogue: "aaa-2"
      // finds "AAA-2", its digit and hyphen unchanged. The size test above keeps both indexes in
      // range.
      same = upperCase(name[i]) == formName[i];
    }
    if (same) return index;
  }
  return std::nullopt;
}

std::string verdictText(const FormAnalysis& analysis) {
  std::string text(analysis.formName);
  if (!analysis.classicalName.empty()) {
    text += " (";
    text += analysis.classicalName;
    text += ')';
  }
  if (analysis.valid) return text + " is valid.";
  // An invalid form has at least one broken rule, since `valid` is set from the empty list, so
  // words always follow the colon.
  return text + " is invalid: " + rulesInWords(analysis.rules) + ".";
}

std::string counterexampleText(const FormAnalysis& analysis, TextCharacters characters) {
  if (!analysis.counterexample) return {};
  const Counterexample& example = *analysis.counterexample;
  std::string conclusion = sentence(analysis.shape.conclusion, example);
  // The conclusion now follows "So", hence the small letter: "All dogs" becomes "all dogs". The
  // arithmetic holds only if the sentence opens with an ASCII capital.
  conclusion[0] = static_cast<char>(conclusion[0] - 'A' + 'a');
  return sentence(analysis.shape.major, example) + ". " + sentence(analysis.shape.minor, example) +
         ". So " + conclusion +
         (characters == TextCharacters::Ascii ? " -- but " : " \u2014 but ") +
         whyFalse(analysis.shape.conclusion, example) + ".";
}

std::string explanationText(const FormAnalysis& analysis, TextCharacters characters) {
  std::string text = verdictText(analysis);
  if (analysis.counterexample) {
    text += " For example: " + counterexampleText(analysis, characters);
  }
  return text;
}

std::string explanationJson(const FormAnalysis& analysis) {
  std::string out = "{\"form\": ";
  appendJsonString(out, analysis.formName);
  out += ", \"reading\": ";
  appendJsonString(out, readingName(analysis.reading));
  out += analysis.valid ? ", \"valid\": true" : ", \"valid\": false";
  out += ", \"name\": ";
  if (analysis.classicalName.empty()) {
    out += "null";
  } else {
    appendJsonString(out, analysis.classicalName);
  }
  out += ", \"rules\": ";
  appendJsonArray(out, analysis.rules, [&](Rule rule) { appendJsonString(out, ruleText(rule)); });
  out += ", \"counterexample\": ";
  if (!analysis.counterexample) {
    out += "null}";
    return out;
  }
  const Counterexample& example = *analysis.counterexample;
  // This array and termNames run in parallel, so their orders must match.
  const Term terms[] = {Term::S, Term::M, Term::P};
  const char* const termNames[] = {"S", "M", "P"};
  out += '{';
  for (std::size_t t = 0; t < 3; ++t) {
    appendJsonString(out, termNames[t]);
    out += ": ";
    appendJsonString(out, example.classFor(terms[t]).name);
    // The trailing comma is right even after the last term, because "sentences" follows.
    out += ", ";
  }
  const Proposition propositions[] = {analysis.shape.major, analysis.shape.minor,
                                      analysis.shape.conclusion};
  out += "\"sentences\": ";
  appendJsonArray(out, propositions, [&](const Proposition& proposition) {
    appendJsonString(out, sentence(proposition, example));
  });
  out += ", \"members\": {";
  for (std::size_t t = 0; t < 3; ++t) {
    if (t > 0) out += ", ";
    const WorldClass& chosen = example.classFor(terms[t]);
    appendJsonString(out, chosen.name);
    out += ": ";
    // A class without members gives an empty array here.
    appendJsonArray(out, memberNames(chosen.members),
                    [&](std::string_view member) { appendJsonString(out, member); });
  }
  // Closes the members, the counterexample and the whole object, in that order.
  out += "}}}";
  return out;
}

bool explainsAll(std::string_view name) {
  return name.size() == 3 && upperCase(name[0]) == 'A' && upperCase(name[1]) == 'L' &&
         upperCase(name[2]) == 'L';
}

std::optional<std::string> explainForms(std::string_view name, Reading reading,
                                        ExplanationFormat format, TextCharacters characters) {
  Catalogue catalogue;
  loadCatalogue(catalogue, reading);
  int first = 1;
  int last = CatalogueSize;
  if (!explainsAll(name)) {
    const std::optional<int> index = formIndexNamed(catalogue, name);
    if (!index) return std::nullopt;
    // With both ends equal, the loop below runs once.
    first = last = *index;
  }
  std::string out;
  for (int index = first; index <= last; ++index) {
    const FormAnalysis analysis = analyseForm(catalogue[index], reading);
    out += format == ExplanationFormat::Json ? explanationJson(analysis)
                                             : explanationText(analysis, characters);
    // JSON for "all" is therefore one object per line, not a single array.
    out += '\n';
  }
  return out;
}

}  // namespace syllogrid
