// Premise entry: the one place where a key text becomes an action.
#pragma once

#include "app/Tutor.h"

namespace syllogrid {

// Acts on tutor.state.keyText: a premise letter under the entry rules, or a command.
void handleKey(Tutor& tutor);

}  // namespace syllogrid
