#include "level_json.h"

#include "world/level.h"
#include "world/planet.h"
#include "world/spawn_point.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back as the same float: 1.3f shows as 1.3, not 1.2999999523.
double shortest(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

ordered_json vectorToJson(const Vector& v)
{
    return ordered_json{{"x", shortest(v.x)}, {"y", shortest(v.y)}, {"z", shortest(v.z)}};
}

std::string name(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

// `where` names the object that holds the field, empty for the level itself.
const json& field(const json& object, const char* key, const std::string& where)
{
    if (!object.is_object())
        throw std::runtime_error((where.empty() ? std::string("the level") : where) + " must be an object");
    const auto it = object.find(key);
    if (it == object.end())
        throw std::runtime_error(name(where, key) + " is missing");
    return *it;
}

float floatField(const json& object, const char* key, const std::string& where)
{
    const json& value = field(object, key, where);
    if (!value.is_number())
        throw std::runtime_error(name(where, key) + " must be a number");
    return static_cast<float>(value.get<double>());
}

int intField(const json& object, const char* key, const std::string& where)
{
    const json& value = field(object, key, where);
    if (!value.is_number_integer())
        throw std::runtime_error(name(where, key) + " must be a whole number");
    const auto n = value.get<long long>();
    if (n < INT_MIN || n > INT_MAX)
        throw std::runtime_error(name(where, key) + " does not fit an int");
    return static_cast<int>(n);
}

std::string stringValue(const json& value, const std::string& what)
{
    if (!value.is_string())
        throw std::runtime_error(what + " must be text");
    return value.get<std::string>();
}

std::string stringField(const json& object, const char* key, const std::string& where)
{
    return stringValue(field(object, key, where), name(where, key));
}

const json& arrayField(const json& object, const char* key)
{
    const json& value = field(object, key, "");
    if (!value.is_array())
        throw std::runtime_error(std::string(key) + " must be a list");
    return value;
}

Vector vectorField(const json& object, const char* key, const std::string& where)
{
    const json& value = field(object, key, where);
    const std::string inner = name(where, key);
    return Vector(floatField(value, "x", inner), floatField(value, "y", inner), floatField(value, "z", inner));
}

std::string item(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

}  // namespace

ordered_json levelToJson(const Level& level)
{
    std::size_t magicLength = sizeof level.header.magic;
    while (magicLength > 0 && level.header.magic[magicLength - 1] == '\0')
        --magicLength;

    ordered_json out;
    out["header"] = {{"magic", std::string(level.header.magic, magicLength)},
                     {"spawnPointCount", level.header.spawnPointCount},
                     {"planetCount", level.header.planetCount}};
    out["spawnPoints"] = ordered_json::array();
    for (const SpawnPoint* point : level.spawnPoints) {
        out["spawnPoints"].push_back({{"position", vectorToJson(point->position)},
                                      {"startTime", shortest(point->startTime)},
                                      {"interval", shortest(point->interval)},
                                      {"count", point->count},
                                      {"spawned", point->spawned},
                                      {"enemyType", point->enemyType}});
    }
    out["planets"] = ordered_json::array();
    for (const Planet* planet : level.planets) {
        out["planets"].push_back({{"spinSpeed", shortest(planet->spinSpeed)},
                                  {"orbitSpeed", shortest(planet->orbitSpeed)},
                                  {"radius", shortest(planet->radius)},
                                  {"orbit", vectorToJson(planet->orbit)},
                                  {"texturePath", planet->texturePath},
                                  {"name", planet->name}});
    }
    out["duration"] = level.duration;
    out["towerTypes"] = level.towerTypes;
    out["maxSunHealth"] = shortest(level.maxSunHealth);
    out["startCredits"] = level.startCredits;
    return out;
}

void levelFromJson(const json& source, Level& level)
{
    const json& header = field(source, "header", "");
    const std::string magic = stringField(header, "magic", "header");
    if (magic.size() > sizeof level.header.magic)
        throw std::runtime_error("header.magic is longer than 6 bytes");
    std::memset(level.header.magic, 0, sizeof level.header.magic);
    std::memcpy(level.header.magic, magic.data(), magic.size());
    level.header.spawnPointCount = intField(header, "spawnPointCount", "header");
    level.header.planetCount = intField(header, "planetCount", "header");

    const json& spawnPoints = arrayField(source, "spawnPoints");
    for (std::size_t i = 0; i < spawnPoints.size(); ++i) {
        const std::string where = item("spawnPoints", i);
        const json& entry = spawnPoints[i];
        auto* point = new SpawnPoint;
        level.spawnPoints.push_back(point);
        point->position = vectorField(entry, "position", where);
        point->startTime = floatField(entry, "startTime", where);
        point->interval = floatField(entry, "interval", where);
        point->count = intField(entry, "count", where);
        point->spawned = intField(entry, "spawned", where);
        point->enemyType = stringField(entry, "enemyType", where);
    }

    const json& planets = arrayField(source, "planets");
    for (std::size_t i = 0; i < planets.size(); ++i) {
        const std::string where = item("planets", i);
        const json& entry = planets[i];
        // Built without its texture: writing a level needs no OpenGL context.
        auto* planet = new Planet(floatField(entry, "radius", where), floatField(entry, "orbitSpeed", where),
                                  floatField(entry, "spinSpeed", where), vectorField(entry, "orbit", where),
                                  stringField(entry, "name", where));
        level.planets.push_back(planet);
        planet->texturePath = stringField(entry, "texturePath", where);
    }

    level.duration = intField(source, "duration", "");
    const json& towerTypes = arrayField(source, "towerTypes");
    for (std::size_t i = 0; i < towerTypes.size(); ++i)
        level.towerTypes.push_back(stringValue(towerTypes[i], item("towerTypes", i)));
    level.maxSunHealth = floatField(source, "maxSunHealth", "");
    level.startCredits = intField(source, "startCredits", "");

    if (level.header.spawnPointCount < 0 || level.header.spawnPointCount > static_cast<int>(level.spawnPoints.size()))
        throw std::runtime_error("header.spawnPointCount must lie between 0 and the number of spawn points (" +
                                 std::to_string(level.spawnPoints.size()) + ")");
    if (level.header.planetCount < 0 || level.header.planetCount > static_cast<int>(level.planets.size()))
        throw std::runtime_error("header.planetCount must lie between 0 and the number of planets (" +
                                 std::to_string(level.planets.size()) + ")");
}
