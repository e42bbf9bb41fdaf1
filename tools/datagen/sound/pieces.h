#pragma once

// The game's music: one piece per day of the campaign, the finale and the two intro tracks.

#include "sound/score.h"

#include <vector>

namespace sound {

std::vector<Piece> pieces();

}  // namespace sound
