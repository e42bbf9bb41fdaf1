#pragma once

#include "math/vector.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <concepts>
#include <string>

// The stored fields of each record of a level, in their stored order, named as level makers see
// them. The archive reader and writer, the archive checker and the level tool's JSON all walk these
// descriptions, so a field added here reaches every form at once; reordering one changes what
// existing level files mean.
//
// A visitor offers field(const char* name, T& value) for the field types below: float, int,
// std::string, char[6], the records themselves, lists of owned record pointers and lists of strings.
// Writers walk const records, readers and the checker mutable ones.

template <class T, class Record>
concept RecordOf = std::same_as<std::remove_const_t<T>, Record>;

template <class Visitor, RecordOf<Vector> V>
void describe(Visitor& visitor, V& vector)
{
    visitor.field("x", vector.x);
    visitor.field("y", vector.y);
    visitor.field("z", vector.z);
}

template <class Visitor, RecordOf<LevelHeader> H>
void describe(Visitor& visitor, H& header)
{
    visitor.field("magic", header.magic);
    visitor.field("spawnPointCount", header.spawnPointCount);
    visitor.field("planetCount", header.planetCount);
}

template <class Visitor, RecordOf<SpawnPoint> S>
void describe(Visitor& visitor, S& point)
{
    visitor.field("position", point.position);
    visitor.field("startTime", point.startTime);
    visitor.field("interval", point.interval);
    visitor.field("count", point.count);
    visitor.field("spawned", point.spawned);
    visitor.field("enemyType", point.enemyType);
}

// Only what describes the planet; its GameObject part and its towers are not stored.
template <class Visitor, RecordOf<Planet> P>
void describe(Visitor& visitor, P& planet)
{
    visitor.field("spinSpeed", planet.spinSpeed);
    visitor.field("orbitSpeed", planet.orbitSpeed);
    visitor.field("radius", planet.radius);
    visitor.field("orbit", planet.orbit);
    visitor.field("texturePath", planet.texturePath);
    visitor.field("name", planet.name);
}

template <class Visitor, RecordOf<Level> L>
void describe(Visitor& visitor, L& level)
{
    visitor.field("header", level.header);
    visitor.field("spawnPoints", level.spawnPoints);
    visitor.field("planets", level.planets);
    visitor.field("duration", level.duration);
    visitor.field("towerTypes", level.towerTypes);
    visitor.field("maxSunHealth", level.maxSunHealth);
    visitor.field("startCredits", level.startCredits);
}

// How diagnostics name a field: "planets[2].orbit.x". `where` is empty for the level itself.
inline std::string fieldName(const std::string& where, const char* key)
{
    return where.empty() ? std::string(key) : where + "." + key;
}

inline std::string entryName(const std::string& list, std::size_t index)
{
    return list + "[" + std::to_string(index) + "]";
}
