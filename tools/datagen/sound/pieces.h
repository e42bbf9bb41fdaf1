#pragma once

// The game's music: one piece per level, the finale and the two intro tracks.

#include "sound/score.h"

#include <vector>

namespace sound {

std::vector<Piece> pieces();

}  // namespace sound
