// What the diagram shows, as the routines that draw it keep it: whether the circles are on
// the screen, which regions are shaded, and where each "x" stands and why it was drawn. The
// shading and mark routines write it as they draw; the main screen empties it when it clears
// the screen, and the farewell screen takes the diagram away. Nothing reads it to draw, so the
// pixels are exactly what they would be without it; it lets the diagram be told in words
// (describeDiagram) without looking at a pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "diagram/DiagramGeometry.h"

namespace syllogrid {

// A region by its place in DiagramRegions: 0 is RegionS, 6 is RegionSPM.
using RegionIndex = int;

constexpr RegionIndex regionIndex(const Region& region) {
  for (std::size_t i = 0; i < DiagramRegions.size(); ++i) {
    if (DiagramRegions[i] == region) return static_cast<RegionIndex>(i);
  }
  return -1;
}
static_assert(regionIndex(RegionS) == 0 && regionIndex(RegionSPM) == 6);

// Where an "x" stands: inside one region, or on the line between two regions, which says
// that one of them (no telling which) holds something. `first` is the lower index.
struct MarkSpot {
  RegionIndex first = 0;
  std::optional<RegionIndex> second;
  friend bool operator==(const MarkSpot&, const MarkSpot&) = default;
};

// Why an "x" was drawn.
enum class MarkSource {
  Premise,            // for a particular premise of the entry
  ExistentialImport,  // for a universal premise, its terms taken to name something
};

// Spots as bits of a set: a region alone sorts before the lines on its higher side.
constexpr int SpotBitCount = 7 * 8;
constexpr int spotBit(MarkSpot spot) {
  return spot.first * 8 + (spot.second ? *spot.second + 1 : 0);
}
constexpr MarkSpot spotOfBit(int bit) {
  const int second = bit % 8;
  return {bit / 8, second == 0 ? std::nullopt : std::optional<RegionIndex>(second - 1)};
}
static_assert(spotOfBit(spotBit({2, 4})) == MarkSpot{2, 4} &&
              spotOfBit(spotBit({6, std::nullopt})) == MarkSpot{6, std::nullopt});

struct DiagramRecord {
  // Whether the three circles are on the screen; false before the first main screen and on
  // the farewell screen.
  bool circlesShown = false;
  // By RegionIndex.
  std::array<bool, DiagramRegions.size()> shaded = {};
  // The spots that hold an "x" drawn for a premise, and those that hold one drawn for
  // existential import, by spotBit; an "x" drawn for both shows once.
  std::uint64_t premiseMarks = 0;
  std::uint64_t importMarks = 0;

  void recordShading(const Region& region) {
    shaded[static_cast<std::size_t>(regionIndex(region))] = true;
  }

  void recordMark(MarkSpot spot, MarkSource source) {
    (source == MarkSource::Premise ? premiseMarks : importMarks) |= std::uint64_t{1}
                                                                    << spotBit(spot);
  }

  friend bool operator==(const DiagramRecord&, const DiagramRecord&) = default;
};

}  // namespace syllogrid
