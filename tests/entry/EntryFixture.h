// A started tutor on the headless front end, into which a test presses keys by calling
// handleKey as the main loop does, and whose rows it reads back as text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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
  std::string row(int number) const {
    std::string text;
    for (int column = 1; column <= TextColumns; ++column) {
      text += readCell(tutor.screen.frame(), number, column).value_or('#');
    }
    return text;
  }

  HeadlessFrontEnd frontEnd;
  Tutor tutor{frontEnd, TutorOptions{1U}};
};

// Whether two states agree in every field.
inline bool sameState(const TutorState& a, const TutorState& b) {
  return a.keyText == b.keyText && a.entryState == b.entryState &&
         a.premiseCount == b.premiseCount && a.universalKind == b.universalKind &&
         a.recordedKinds == b.recordedKinds && a.majorPremiseText == b.majorPremiseText &&
         a.minorPremiseText == b.minorPremiseText && a.tutorMode == b.tutorMode &&
         a.correctCount == b.correctCount && a.attemptCount == b.attemptCount &&
         a.firstCode == b.firstCode && a.secondCode == b.secondCode &&
         a.currentForm == b.currentForm && a.titleText == b.titleText &&
         a.releaseText == b.releaseText;
}

}  // namespace syllogrid
