// STAND-IN until the hit effects land; see hit.h.
#include "combat/hit.h"

void spawnHit(const Vector&, const Vector&) {}
