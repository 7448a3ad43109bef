// Premise entry. For now every key is ignored.
#include "entry/HandleKey.h"

namespace syllogrid {

void handleKey(Tutor& tutor) { (void)tutor; }

}  // namespace syllogrid
