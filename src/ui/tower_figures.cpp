/*
 * Builds the translated lines that describe a tower type or a standing tower. Both builders look
 * the type up by name, return an empty list when there is none, and pass their own damage, reload
 * time and range to appendFightingLines, so those three lines read alike. Numbers go through
 * figureText, except prices and levels, which are whole.
 */
#include "ui/tower_figures.h"

#include "combat/tower.h"
#include "language/language.h"

#include <sstream>

namespace {

// What a tower does to its target, in the player's words.
const char* attackKindName(AttackKind kind)
{
    // These are lookup keys, not finished text; the caller translates them. A kind without a case
    // here shows as a dash.
    switch (kind) {
    case AttackKind::Projectile: return N_("Direkttreffer");
    case AttackKind::Splash: return N_("Flaechenschaden");
    case AttackKind::FrostSplash: return N_("Frost");
    case AttackKind::Laser: return N_("Laser");
    default: return "-";
    }
}

// Damage, reload time and range, as a type's first level or a standing tower has them.
void appendFightingLines(std::vector<std::string>& lines, const TowerType& type, float damage, float reloadTime,
                         float range)
{
    // A laser ray burns its damage into the target on every step while it lasts.
    const char* damageLine = type.attackKind == AttackKind::Laser ? N_("Schaden: %s (Dauerstrahl)") : N_("Schaden: %s");
    lines.push_back(language::translated(damageLine, figureText(damage)));
    lines.push_back(language::translated("Nachladezeit: %s s", figureText(reloadTime)));
    lines.push_back(language::translated("Reichweite: %s", figureText(range)));
}

}  // namespace

std::string figureText(double value)
{
    // Default stream formatting keeps six significant digits and drops trailing zeros: the float
    // 0.8 widened to double still prints as 0.8, where std::to_string would give 0.800000. From a
    // million upwards it switches to exponent form.
    std::ostringstream text;
    text << value;
    return text.str();
}

std::vector<std::string> towerFigureLines(const std::string& typeName)
{
    const TowerType* type = findTowerType(typeName);
    if (!type) return {};
    const TowerLevel& first = type->level(1);
    std::vector<std::string> lines = {language::translated("Preis: %s Credits", std::to_string(first.price))};
    appendFightingLines(lines, *type, first.damage, first.reloadTime, first.range);
    lines.push_back(language::translated("Art: %s", language::translated(attackKindName(type->attackKind))));
    return lines;
}

std::vector<std::string> pickedTowerLines(const Tower& tower)
{
    const TowerType* type = findTowerType(tower.typeName);
    if (!type) return {};
    // Null at the highest level, which selects the closing line below.
    const TowerLevel* next = tower.nextLevel();
    std::vector<std::string> lines = {
        std::string(language::translated(type->caption)) + ": " +
        language::translated("Stufe %s", std::to_string(tower.level) + "/" + std::to_string(TowerType::MaxLevel))};
    // Takes the tower's own current figures, not those of the type's first level; the type only
    // decides the damage wording.
    appendFightingLines(lines, *type, tower.damage, tower.reloadTime, tower.range);
    lines.push_back(next ? language::translated("Ausbau: %s Credits", std::to_string(next->price))
                         : language::translated("Hoechste Stufe"));
    return lines;
}

std::string aimLine(AimMode mode)
{
    // Two lookups: the mode's word is translated first, then set into the translated sentence.
    return language::translated("Ziel: %s", language::translated(aimModeRow(mode).word));
}
