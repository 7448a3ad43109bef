// Tests of the diagram's regions and the shading of universal premises: where the seed and
// test points lie on the real main screen, that a fill from a seed stays inside its region,
// and that the shading of one or two premises lands region by region.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "DiagramFixture.h"
#include "diagram/Shading.h"

namespace syllogrid {
namespace {

// The pixels strictly inside one circle: those that a fill from the screen's corner cannot
// reach when that circle alone is drawn, less the circle's own line.
std::vector<bool> insideOf(Point centre) {
  // A separate screen with one circle keeps the other circles' lines from stopping the fill.
  Screen alone;
  alone.setPoint(centre);
  alone.drawCircle(DiagramCircleRadius, ForegroundColour);
  alone.setPoint({0, 0});
  // Colour 2 floods everything outside the circle and stops at its line, so afterwards the outside
  // is 2, the line is ForegroundColour and only the inside is still BackgroundColour.
  alone.fill(2, ForegroundColour);
  std::vector<bool> inside(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, false);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      // Pixels are stored row by row, so (x, y) is at y * ScreenWidth + x; the tests below use the
      // same index.
      inside[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)] =
          alone.readPixel({x, y}) == BackgroundColour;
    }
  }
  return inside;
}

// A region with the circles it lies in. All three flags must match, since RegionS means inside S
// and outside both P and M, not the whole of circle S.
struct RegionCase {
  Region region;
  const char* name;
  bool inS;
  bool inP;
  bool inM;
};

// clang-format off
const RegionCase regionCases[] = {
    {RegionS,   "RegionS",   true,  false, false},
    {RegionP,   "RegionP",   false, true,  false},
    {RegionM,   "RegionM",   false, false, true},
    {RegionSP,  "RegionSP",  true,  true,  false},
    {RegionSM,  "RegionSM",  true,  false, true},
    {RegionPM,  "RegionPM",  false, true,  true},
    {RegionSPM, "RegionSPM", true,  true,  true},
};
// clang-format on

using ShadingTest = DiagramFixture;

// Shading is read back from the test points, so a label or line on one would look like a mark or
// shading before anything was drawn.
TEST_F(ShadingTest, SeedAndTestPointsAreBackgroundOnAFreshDiagram) {
  for (const RegionCase& c : regionCases) {
    EXPECT_EQ(screen().readPixel(c.region.seed), BackgroundColour) << c.name << " seed";
    EXPECT_EQ(screen().readPixel(c.region.test), BackgroundColour) << c.name << " test point";
  }
  // The test point of RegionSPM is its lowest pixel: circle lines lie left of, right of and
  // below it.
  for (Point line : {Point{230, 47}, Point{229, 46}, Point{231, 46}}) {
    // These three pixels enclose (230, 46) from below, left and right.
    EXPECT_EQ(screen().readPixel(line), ForegroundColour) << line.x << "," << line.y;
  }
}

TEST_F(ShadingTest, FillFromEachSeedStaysInsideItsRegion) {
  const std::vector<bool> inS = insideOf(CircleSCentre);
  const std::vector<bool> inP = insideOf(CirclePCentre);
  const std::vector<bool> inM = insideOf(CircleMCentre);
  // Only one region is shaded per round, so every pixel that differs from the fresh frame was
  // changed by that region's fill.
  for (const RegionCase& c : regionCases) {
    // Each region starts again from the main screen.
    startTutor(tutor);
    Screen& s = screen();
    shadeRegion(s, record(), c.region);
    int changed = 0;
    int strays = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        if (s.readPixel({x, y}) == freshFrame.at(x, y)) continue;
        ++changed;
        const std::size_t i =
            static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
        // For RegionSM a pixel must be inside S and M and outside P. insideOf counts a circle's
        // own line as outside it, so a changed pixel on P's line could match these flags;
        // requiring it to have been background on the fresh frame rejects it.
        const bool inside = inS[i] == c.inS && inP[i] == c.inP && inM[i] == c.inM;
        if (!inside || freshFrame.at(x, y) != BackgroundColour ||
            s.readPixel({x, y}) != ShadeColour)
          ++strays;
      }
    }
    // Without this lower bound, a fill that drew nothing would pass, because it leaves no strays
    // either.
    EXPECT_GT(changed, 20) << c.name;
    EXPECT_EQ(strays, 0) << c.name << ": pixels filled outside the region";
    // The other six test points must still read as open, otherwise shading one region would later
    // be taken for shading of its neighbour.
    for (const RegionCase& other : regionCases) {
      if (other.region == c.region) continue;
      EXPECT_EQ(s.readPixel(other.region.test), BackgroundColour)
          << c.name << " reached " << other.name;
    }
  }
}

// The converse of the test above: that one shows no fill goes too far, this one that the seven
// together leave no gap.
TEST_F(ShadingTest, SevenRegionsCoverTheInsideOfTheCircles) {
  const std::vector<bool> inS = insideOf(CircleSCentre);
  const std::vector<bool> inP = insideOf(CirclePCentre);
  const std::vector<bool> inM = insideOf(CircleMCentre);
  for (const Region& region : DiagramRegions) shadeRegion(screen(), record(), region);
  int open = 0;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
      // A pixel inside at least one circle counts as open unless it reads ShadeColour. That
      // includes the stretches of one circle's line that run inside another circle.
      if ((inS[i] || inP[i] || inM[i]) && screen().readPixel({x, y}) != ShadeColour) ++open;
    }
  }
  EXPECT_EQ(open, 0) << "pixels inside the circles that no region's fill reaches";
}

// A premise's drawing routine and the regions it should shade. The flags follow the order of
// DiagramRegions, because the tests compare them by index with readings taken in that order.
struct ShadingCase {
  DiagramRoutine routine;
  const char* name;
  std::array<bool, 7> shaded;  // S, P, M, SP, SM, PM, SPM
};

// clang-format off
const ShadingCase shadingCases[] = {
    {shadeMNotP, "shadeMNotP", {false, false, true,  false, true,  false, false}},
    {shadePNotM, "shadePNotM", {false, true,  false, true,  false, false, false}},
    {shadeSNotM, "shadeSNotM", {true,  false, false, true,  false, false, false}},
    {shadeMNotS, "shadeMNotS", {false, false, true,  false, false, true,  false}},
    {shadeMAndP, "shadeMAndP", {false, false, false, false, false, true,  true}},
    {shadeMAndS, "shadeMAndS", {false, false, false, false, true,  false, true}},
};
// clang-format on

std::vector<Colour> expectedReadings(const std::array<bool, 7>& shaded) {
  // Turns the flags into the colours testPointReadings should return, so a mismatch in a single
  // region fails the comparison.
  std::vector<Colour> readings;
  for (bool s : shaded) readings.push_back(s ? ShadeColour : OpenColour);
  return readings;
}

// For example, shadeMNotP empties the part of M outside P, which is RegionM and RegionSM; the
// other five must stay open.
TEST_F(ShadingTest, UniversalPremiseShadesExactlyItsTwoRegions) {
  for (const ShadingCase& c : shadingCases) {
    startTutor(tutor);
    c.routine(screen(), record());
    EXPECT_EQ(testPointReadings(), expectedReadings(c.shaded)) << c.name;
    // The seeds are read as well as the test points, since the two are separate pixels of a region
    // and testPointReadings covers only the latter.
    for (std::size_t r = 0; r < DiagramRegions.size(); ++r) {
      EXPECT_EQ(screen().readPixel(DiagramRegions[r].seed), c.shaded[r] ? ShadeColour : OpenColour)
          << c.name << " seed of " << RegionNames[r];
    }
  }
}

// Runs all 36 ordered pairs of the six routines, including each one paired with itself.
TEST_F(ShadingTest, TwoUniversalPremisesAddUpRegionByRegionInEitherOrder) {
  for (const ShadingCase& first : shadingCases) {
    for (const ShadingCase& second : shadingCases) {
      startTutor(tutor);
      first.routine(screen(), record());
      second.routine(screen(), record());
      const Framebuffer forwards = screen().frame();
      // A region is shaded if either premise shades it. shadeMNotP gives M and SM, shadeMAndS
      // gives SM and SPM, so together they give M, SM and SPM, with SM filled twice.
      std::array<bool, 7> both = {};
      for (std::size_t r = 0; r < both.size(); ++r) both[r] = first.shaded[r] || second.shaded[r];
      EXPECT_EQ(testPointReadings(), expectedReadings(both))
          << first.name << " then " << second.name;

      startTutor(tutor);
      second.routine(screen(), record());
      first.routine(screen(), record());
      // Whole frames are compared here, so a difference by order shows up even where no test point
      // lies.
      EXPECT_TRUE(screen().frame() == forwards)
          << first.name << " and " << second.name << " differ by order";
    }
  }
}

// Premises can share a region, so filling one that is already shaded must neither leak out of it
// nor alter it. The repeat is tried through the whole routine and then directly on RegionSM, one
// of its two regions.
TEST_F(ShadingTest, ShadingAnAlreadyShadedRegionChangesNothing) {
  shadeMNotP(screen(), record());
  const Framebuffer once = screen().frame();
  shadeMNotP(screen(), record());
  shadeRegion(screen(), record(), RegionSM);
  EXPECT_TRUE(screen().frame() == once);
}

}  // namespace
}  // namespace syllogrid
