#pragma once

#include "ui/gui_state.h"

namespace gcn {
class Graphics;
}

// The price in a dark strip at the foot of a tower picture in the side panel. A picture the
// credits do not pay for is dimmed, its price turns red, and across its middle it says how many
// credits are missing: the figure tells what the red and the dimming only hint at.
void drawTowerPrice(gcn::Graphics& graphics, const GuiState& state, int typeIndex, int left, int top);
