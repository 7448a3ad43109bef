// A started tutor on the headless front end, into which a test presses keys by calling
// handleKey as the main loop does, and whose rows it reads back as text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ScreenLines.h"
#include "app/RunTutor.h"
#include "entry/HandleKey.h"
#include "frontends/headless/HeadlessFrontEnd.h"
#include "screen/CellReader.h"

namespace syllogrid {

class EntryFixture : public ::testing::Test {
 protected:
  void SetUp() override { startTutor(tutor); }

  void press(const std::string& key) {
    tutor.state.keyText = key;
    handleKey(tutor);
  }
  void press(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) press(key);
  }

  // Row 1–25 of the screen as its 80 characters.
  std::string row(int number) const { return testing::screenRow(tutor.screen.frame(), number); }

  HeadlessFrontEnd frontEnd;
  Tutor tutor{frontEnd, TutorOptions{1U}};
};

}  // namespace syllogrid
