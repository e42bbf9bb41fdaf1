#include "ui/tower_figures.h"

#include "combat/tower.h"

#include <sstream>

namespace {

std::string streamed(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// What a tower does to its target, in the player's words.
const char* attackKindName(AttackKind kind)
{
    switch (kind) {
    case AttackKind::Projectile: return "Direkttreffer";
    case AttackKind::Splash: return "Flaechenschaden";
    case AttackKind::FrostSplash: return "Frost";
    case AttackKind::Laser: return "Laser";
    default: return "-";
    }
}

}  // namespace

std::vector<std::string> towerFigureLines(const std::string& typeName)
{
    const TowerType* type = findTowerType(typeName);
    if (!type) return {};
    // A laser ray burns its damage into the target on every step while it lasts.
    const char* perShot = type->attackKind == AttackKind::Laser ? " (Dauerstrahl)" : "";
    return {
        "Preis: " + std::to_string(type->price) + " Credits",
        "Schaden: " + streamed(type->damage) + perShot,
        "Nachladezeit: " + streamed(type->reloadTime) + " s",
        "Reichweite: " + streamed(type->range),
        std::string("Art: ") + attackKindName(type->attackKind),
    };
}
