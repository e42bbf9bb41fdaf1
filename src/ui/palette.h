#pragma once

#include <guichan/color.hpp>

// The colours that the panel's pictures share, named once so that every picture draws the same.
namespace palette {

inline const gcn::Color white(255, 255, 255, 255);
inline const gcn::Color black(0, 0, 0, 255);
inline const gcn::Color yellow(255, 255, 0, 255);
// Captions and choices not chosen: quieter than white, still easy to read on the dark panel.
inline const gcn::Color grey(170, 180, 200, 255);

}  // namespace palette
