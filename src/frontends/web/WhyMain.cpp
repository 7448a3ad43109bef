// The page's "Why?": the analysis of a form, as a WebAssembly module of its own
// (syllogrid-why.wasm) without a runtime. The page loads it only once the tutor's first frame
// is drawn, so that the tutor's own code, which the first frame waits for, stays as small as
// it can be; a test's verdict, the first thing it explains, comes many keys later.
#include <emscripten/emscripten.h>

#include <string>

#include "analysis/Explanation.h"
#include "catalogue/Catalogue.h"

namespace syllogrid {
namespace {

// What the page's "Why?" shows of a form: its verdict with the rules it breaks, then, for an
// invalid form, "For example: " and its counterexample, on a second line.
std::string whyText(const SyllogismForm& form, Reading reading) {
  const FormAnalysis analysis = analyseForm(form, reading);
  std::string text = verdictText(analysis);
  if (analysis.counterexample) text += "\nFor example: " + counterexampleText(analysis);
  return text;
}

}  // namespace
}  // namespace syllogrid

// The text of the form at catalogue index `form` (1 to 256) under `reading` (1 the Boolean
// one, any other the traditional), as UTF-8 ending in a NUL; it stays until the next call.
// The empty text for an index out of range.
extern "C" EMSCRIPTEN_KEEPALIVE const char* syllogridWhy(int form, int reading) {
  using namespace syllogrid;
  static Catalogue catalogue;
  static std::string text;
  const Reading chosen =
      reading == static_cast<int>(Reading::Boolean) ? Reading::Boolean : Reading::Traditional;
  text.clear();
  if (form >= 1 && form <= CatalogueSize) {
    if (!catalogue.loaded() || catalogue.reading() != chosen) loadCatalogue(catalogue, chosen);
    text = whyText(catalogue[form], chosen);
  }
  return text.c_str();
}
