// Review mode. Not walked yet.
#include "review/Review.h"

namespace syllogrid {

void runReview(Tutor& tutor) { (void)tutor; }

}  // namespace syllogrid
