#pragma once

#include <guichan/color.hpp>

// The colours that the panel's pictures share, named once so that every picture draws the same.
namespace palette {

inline const gcn::Color white(255, 255, 255, 255);

}  // namespace palette
