// The words of a diagram, put together from its record.
#include "diagram/DiagramDescription.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace syllogrid {

namespace {

std::string_view wordsOf(RegionIndex region) {
  return RegionWords[static_cast<std::size_t>(region)];
}

std::string markWords(const RecordedMark& mark) {
  std::string words = mark.forPremise ? "An x" : "From existential import, an x";
  if (!mark.spot.second) return words.append(" in ").append(wordsOf(mark.spot.first)) + ".";
  return words.append(" on a line: something is either in ")
             .append(wordsOf(mark.spot.first))
             .append(", or in ")
             .append(wordsOf(*mark.spot.second)) +
         ".";
}

}  // namespace

std::string describeDiagram(const DiagramRecord& record) {
  if (!record.circlesShown) return "No diagram is shown.";
  std::string words;
  for (std::size_t i = 0; i < record.shaded.size(); ++i) {
    if (!record.shaded[i]) continue;
    words.append(words.empty() ? "Shaded, so empty: " : "; ")
        .append(wordsOf(static_cast<RegionIndex>(i)));
  }
  words.append(words.empty() ? "Nothing is shaded." : ".");
  std::vector<RecordedMark> marks = record.marks;
  // A line's spot sorts after the region on its lower side.
  std::sort(marks.begin(), marks.end(), [](const RecordedMark& a, const RecordedMark& b) {
    return std::tuple{!a.forPremise, a.spot.first, a.spot.second.value_or(-1)} <
           std::tuple{!b.forPremise, b.spot.first, b.spot.second.value_or(-1)};
  });
  if (marks.empty()) words.append(" There is no x.");
  for (const RecordedMark& mark : marks) words.append(" ").append(markWords(mark));
  return words;
}

}  // namespace syllogrid
