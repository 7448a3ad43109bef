// The words of a diagram, put together from its record.
#include "diagram/DiagramDescription.h"

#include <utility>

namespace syllogrid {

namespace {

// The index is not checked: `region` must be 0 to 6, so the -1 that regionIndex gives for an
// unknown region must never get here.
std::string_view wordsOf(RegionIndex region) {
  return RegionWords[static_cast<std::size_t>(region)];
}

// A spot with a second region is a line: {2, 4} for a premise reads "An x on a line: something is
// either in M but neither S nor P, or in S and M but not P."
std::string markWords(MarkSpot spot, MarkSource source) {
  std::string words = source == MarkSource::Premise ? "An x" : "From existential import, an x";
  if (!spot.second) return words.append(" in ").append(wordsOf(spot.first)) + ".";
  return words.append(" on a line: something is either in ")
             .append(wordsOf(spot.first))
             .append(", or in ")
             .append(wordsOf(*spot.second)) +
         ".";
}

}  // namespace

std::string describeDiagram(const DiagramRecord& record) {
  if (!record.circlesShown) return "No diagram is shown.";
  std::string words;
  for (std::size_t i = 0; i < record.shaded.size(); ++i) {
    if (!record.shaded[i]) continue;
    // `words` is still empty only at the first shaded region, which therefore gets the heading;
    // later ones get a separator.
    words.append(words.empty() ? "Shaded, so empty: " : "; ")
        .append(wordsOf(static_cast<RegionIndex>(i)));
  }
  words.append(words.empty() ? "Nothing is shaded." : ".");
  // An "x" drawn for a premise is the premise's, whatever else asks for it.
  const std::uint64_t implied = record.importMarks & ~record.premiseMarks;
  if ((record.premiseMarks | implied) == 0) words.append(" There is no x.");
  for (const auto& [marks, source] : {std::pair{record.premiseMarks, MarkSource::Premise},
                                      std::pair{implied, MarkSource::ExistentialImport}}) {
    // Counting bits upward gives the order by lower region. Bit 21 is 2 * 8 + 5, which spotOfBit
    // turns back into the line {2, 4}.
    for (int bit = 0; bit < SpotBitCount; ++bit) {
      if ((marks >> bit & 1U) != 0) words.append(" ").append(markWords(spotOfBit(bit), source));
    }
  }
  return words;
}

}  // namespace syllogrid
