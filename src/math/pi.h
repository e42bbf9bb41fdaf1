#pragma once

#include <numbers>

// Pi in the two precisions the game's angle arithmetic is done in.
constexpr double pi = std::numbers::pi;
constexpr float piFloat = std::numbers::pi_v<float>;
