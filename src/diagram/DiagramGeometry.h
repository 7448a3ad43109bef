// The fixed geometry of the Venn diagram: the three circles, the seven regions they cut the
// diagram into, and for each region the seed point it is filled from and the test point at
// which its state is read. The main screen draws the circles; the shading and the marks of
// this module use the regions. The mark routines read the shading off the screen; the
// diagram's record (DiagramRecord.h) only notes it.
#pragma once

#include <array>

#include "screen/Framebuffer.h"

namespace syllogrid {

// [SECTION] Circles

// All three circles have this radius. Their vertical offsets are scaled by 107/256, so each
// circle is 101 pixels wide and 43 high.
constexpr int DiagramCircleRadius = 50;
constexpr Point CircleSCentre = {200, 30};
constexpr Point CirclePCentre = {260, 30};
constexpr Point CircleMCentre = {230, 50};

// [SECTION] Regions

// A region is the set of background pixels reachable from its seed point by left, right, up
// and down steps without crossing a circle line. It is read at its test point: 0 open,
// 1 shaded.
struct Region {
  Point seed;
  Point test;
  friend bool operator==(const Region&, const Region&) = default;
};

// clang-format off
constexpr Region RegionS   = {{200, 30}, {200, 30}};
constexpr Region RegionP   = {{260, 30}, {260, 30}};
constexpr Region RegionM   = {{230, 50}, {230, 50}};
constexpr Region RegionSP  = {{245, 25}, {245, 25}};
constexpr Region RegionSM  = {{220, 45}, {220, 46}};
constexpr Region RegionPM  = {{240, 45}, {240, 46}};
constexpr Region RegionSPM = {{230, 45}, {230, 46}};
// clang-format on

// The seven regions, in the order S, P, M, SP, SM, PM, SPM.
constexpr std::array<Region, 7> DiagramRegions = {
    RegionS, RegionP, RegionM, RegionSP, RegionSM, RegionPM, RegionSPM,
};

// The colour a region's pixels take when it is shaded, and the colour of the circle lines
// that bound a fill.
constexpr Colour ShadeColour = 1;
constexpr Colour OpenColour = 0;

}  // namespace syllogrid
