// Premise entry: the one place where a key text becomes an action.
//
// handleKey is called after every keyboard poll, with whatever the poll gave, and by the test
// and the review, which store premise letters in keyText. A premise letter goes through the
// entry rules of the premise table: at most one premise for each side, a universal premise
// before a particular one, nothing after the second. "R" starts the review outside Guided
// mode, "S" starts over with a zero score, "T" starts a test question. Every call ends by
// redrawing the implied marks while the entry holds two premises. The review and the test are
// reached through tutor.commands, so premise entry does not depend on them.
#pragma once

#include <string_view>

#include "entry/PremiseTable.h"
#include "shell/Tutor.h"

namespace syllogrid {

enum class KeyCommand {
  Ignore,
  Premise,
  Review,
  StartOver,
  Test,
};

// What handleKey does with a key text.
struct KeyAction {
  KeyCommand command = KeyCommand::Ignore;
  // The premise's row, for KeyCommand::Premise.
  const PremiseRow* premise = nullptr;
};

// The dispatch of a key text in the given entry state and mode, apart from its effects. Texts
// are compared whole and exactly: only one-character texts match.
constexpr KeyAction decideKey(std::string_view keyText, EntryState entryState,
                              TutorMode tutorMode) {
  if (const PremiseRow* row = findPremise(keyText)) {
    if (!row->acceptedIn.contains(entryState)) return {};
    return {KeyCommand::Premise, row};
  }
  if (keyText == "R" || keyText == "r") {
    if (tutorMode == TutorMode::Guided) return {};
    return {KeyCommand::Review, nullptr};
  }
  if (keyText == "S" || keyText == "s") return {KeyCommand::StartOver, nullptr};
  if (keyText == "T" || keyText == "t") return {KeyCommand::Test, nullptr};
  return {};
}

// Acts on tutor.state.keyText: a premise letter under the entry rules, or a command.
void handleKey(Tutor& tutor);

// Enters the premise of `row`, which the current entry state accepts: draws it, records its
// kind and text, moves the entry on and rewrites the premise lines.
void enterPremise(Tutor& tutor, const PremiseRow& row);

}  // namespace syllogrid
