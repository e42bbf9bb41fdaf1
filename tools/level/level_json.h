#pragma once

#include <nlohmann/json.hpp>

class Level;

// A level as JSON, the form level makers read and write. Keys and their order are those of the
// level's description (world/level_layout.h); `magic` is text (its bytes up to the trailing zero
// bytes), vectors are objects with x, y and z.
nlohmann::ordered_json levelToJson(const Level& level);

// Fills the stored fields of an empty level from that JSON shape. Every field is required; counts
// must fit their lists and `magic` must fit six bytes. Throws std::runtime_error naming the
// offending field as "planets[2].orbit.x".
void levelFromJson(const nlohmann::json& source, Level& level);
