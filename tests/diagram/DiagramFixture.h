// A started tutor on the headless front end, showing a fresh main screen, for tests that draw
// into the diagram and read it back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunTutor.h"
#include "diagram/DiagramGeometry.h"
#include "frontends/headless/HeadlessFrontEnd.h"

namespace syllogrid {

class DiagramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    startTutor(tutor);
    freshFrame = tutor.screen.frame();
  }

  Screen& screen() { return tutor.screen; }
  DiagramRecord& record() { return tutor.diagram; }

  // The colour read at each region's test point, in the order of DiagramRegions.
  std::vector<Colour> testPointReadings() const {
    std::vector<Colour> readings;
    for (const Region& region : DiagramRegions)
      readings.push_back(tutor.screen.readPixel(region.test));
    return readings;
  }

  HeadlessFrontEnd frontEnd;
  Tutor tutor{frontEnd, TutorOptions{1U}};
  Framebuffer freshFrame;
};

// The names of the regions, in the order of DiagramRegions, for messages.
inline const char* const RegionNames[] = {"RegionS",  "RegionP",  "RegionM",  "RegionSP",
                                          "RegionSM", "RegionPM", "RegionSPM"};

}  // namespace syllogrid
