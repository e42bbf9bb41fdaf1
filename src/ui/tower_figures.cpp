#include "ui/tower_figures.h"

#include "combat/tower.h"
#include "language/language.h"

#include <sstream>

namespace {

// What a tower does to its target, in the player's words.
const char* attackKindName(AttackKind kind)
{
    switch (kind) {
    case AttackKind::Projectile: return N_("Direkttreffer");
    case AttackKind::Splash: return N_("Flaechenschaden");
    case AttackKind::FrostSplash: return N_("Frost");
    case AttackKind::Laser: return N_("Laser");
    default: return "-";
    }
}

}  // namespace

std::string figureText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::vector<std::string> towerFigureLines(const std::string& typeName)
{
    const TowerType* type = findTowerType(typeName);
    if (!type) return {};
    // A laser ray burns its damage into the target on every step while it lasts.
    const char* damage = type->attackKind == AttackKind::Laser ? N_("Schaden: %s (Dauerstrahl)") : N_("Schaden: %s");
    return {
        language::translated("Preis: %s Credits", std::to_string(type->level(1).price)),
        language::translated(damage, figureText(type->level(1).damage)),
        language::translated("Nachladezeit: %s s", figureText(type->level(1).reloadTime)),
        language::translated("Reichweite: %s", figureText(type->level(1).range)),
        language::translated("Art: %s", language::translated(attackKindName(type->attackKind))),
    };
}

std::vector<std::string> pickedTowerLines(const Tower& tower)
{
    const TowerType* type = findTowerType(tower.typeName);
    if (!type) return {};
    const char* damage = type->attackKind == AttackKind::Laser ? N_("Schaden: %s (Dauerstrahl)") : N_("Schaden: %s");
    const TowerLevel* next = tower.nextLevel();
    return {
        std::string(language::translated(type->caption)) + ": " +
            language::translated("Stufe %s", std::to_string(tower.level) + "/" + std::to_string(TowerType::MaxLevel)),
        language::translated(damage, figureText(tower.damage)),
        language::translated("Nachladezeit: %s s", figureText(tower.reloadTime)),
        language::translated("Reichweite: %s", figureText(tower.range)),
        next ? language::translated("Ausbau: %s Credits", std::to_string(next->price))
             : language::translated("Hoechste Stufe"),
    };
}

std::string aimLine(AimMode mode)
{
    return language::translated("Ziel: %s", language::translated(aimModeRow(mode).word));
}
