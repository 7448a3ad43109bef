// A started tutor on the headless front end, on which a test asks the question about a form
// of its choice and reads the dialogue back off the screen.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "ScreenLines.h"
#include "app/RunTutor.h"
#include "frontends/headless/HeadlessFrontEnd.h"
#include "quiz/TestQuestion.h"
#include "screen/CellReader.h"
#include "shell/MainScreen.h"

namespace syllogrid {

class QuestionFixture : public ::testing::Test {
 protected:
  void SetUp() override { startTutor(tutor); }

  // Asks about the form at `index` on a main screen drawn in Guided mode, as every question
  // of a series after the first is asked, with `keys` waiting to be polled.
  void ask(int index, const std::deque<std::string>& keys) {
    tutor.state.tutorMode = TutorMode::Guided;
    drawMainScreen(tutor);
    frontEnd.addKeys(keys);
    tutor.state.currentForm = static_cast<std::int16_t>(index);
    askTestQuestion(tutor);
  }

  // Row 1–25 of the screen as text, without its trailing blanks.
  std::string row(int number) const { return testing::trimmedRow(tutor.screen.frame(), number); }

  HeadlessFrontEnd frontEnd;
  Tutor tutor{frontEnd, TutorOptions{1U}};
};

}  // namespace syllogrid
