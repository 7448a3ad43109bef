// The diagram in words, for those who cannot see it: a screen reader on the page, the
// snapshot tool's --describe, the text under a handout's pictures. The words come from the
// diagram's record, never from its pixels: which regions are shaded, where each "x" stands
// (inside a region, or on the line between two) and which of them only existential import
// asks for. Two diagrams get the same words exactly when they show the same.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "diagram/DiagramRecord.h"

namespace syllogrid {

// The seven regions in plain words, by RegionIndex.
// clang-format off
constexpr std::array<std::string_view, 7> RegionWords = {
    "S but neither P nor M",
    "P but neither S nor M",
    "M but neither S nor P",
    "S and P but not M",
    "S and M but not P",
    "P and M but not S",
    "S, P and M",
};
// clang-format on
static_assert(RegionWords.size() == DiagramRegions.size());

// One line: the shaded regions in the order of DiagramRegions, then each "x", those drawn for
// a premise first, each group in the order of their regions.
std::string describeDiagram(const DiagramRecord& record);

}  // namespace syllogrid
