/*
 * Lets the player pick a standing tower, by a ray into the 3D view or by its slot button, and
 * upgrade it. Each pick goes through one function that writes planet and slot into the shared
 * guiState; the upgrade, the slot row and the mouse test then read it from there. updateSlotRow
 * copies that state onto the widgets, so it has to run again after a pick, an upgrade or a change
 * of planet for the buttons to match.
 */
#include "ui/tower_picking.h"

#include "combat/tower.h"
#include "language/language.h"
#include "render/world_view.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"
#include "ui/palette.h"
#include "ui/tower_shop.h"
#include "world/planet.h"

#include <cctype>
#include <string>

namespace {

// How near the ray must pass a tower's firing point, in planet radii: the model is about that tall.
constexpr float PickRadius = 0.6f;

using palette::black;
using palette::white;
using palette::yellow;
const gcn::Color dimmed(110, 110, 110, 255);

void pick(int planet, int slot)
{
    // Selected and picked planet are set together, because the upgrade code combines the selected
    // planet with the picked slot. A slot of -1 means that no tower is picked.
    GuiState& s = guiState;
    s.selectedPlanet = planet;
    s.planetChosen = true;
    s.pickedPlanet = planet;
    s.pickedSlot = slot;
}

// A slot's caption: the type's first two letters in the player's language and the level, "Ba2";
// "-" for an empty slot.
std::string slotCaption(const Tower* tower)
{
    // A tower that stands but is not armed shows the same dash as an empty slot.
    if (!tower || !tower->isArmed()) return "-";
    const TowerType* type = findTowerType(tower->typeName);
    const std::string name = language::translated(type->caption);
    std::string letters = name.substr(0, 2);
    // The cast matters: std::toupper is undefined for negative values, which a plain char can hold
    // for letters outside ASCII.
    if (!letters.empty()) letters[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letters[0])));
    return letters + std::to_string(tower->level);
}

// The tower a ray meets first: its planet's place in the list and its slot; -1 for none.
struct TowerOnRay {
    int planet = -1;
    int slot = -1;
};

TowerOnRay towerOnRay(const Vector& from, const Vector& direction)
{
    const GuiState& s = guiState;
    TowerOnRay best;
    float bestDistance = 0.0f;
    for (std::size_t p = 0; p < s.planetList.size(); ++p) {
        const Planet& planet = *s.planetList[p];
        // Stops at the smaller of the two bounds, so the slots array is not read past its end.
        for (int slot = 0; slot < planet.slotCount && slot < Planet::MaxSlots; ++slot) {
            const Tower* tower = planet.slots[slot];
            if (!tower) continue;
            const float distance = rayHitsSphere(from, direction, tower->position, planet.radius * PickRadius);
            // A negative distance counts as a miss. The test on best.planet admits the first hit,
            // which could not beat the starting distance of 0; after that only a nearer one
            // replaces it, and on a tie the earlier tower stays.
            if (distance >= 0.0f && (best.planet < 0 || distance < bestDistance)) {
                best = {static_cast<int>(p), slot};
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

bool pickTowerOnRay(const Vector& from, const Vector& direction)
{
    const TowerOnRay met = towerOnRay(from, direction);
    // A miss leaves the present pick untouched.
    if (met.planet < 0) return false;
    pick(met.planet, met.slot);
    return true;
}

void pickSlot(int slot)
{
    const GuiState& s = guiState;
    const Planet* planet = s.selectedPlanetOrNull();
    if (!planet) return;
    // Choosing an empty slot clears the pick but keeps the planet selected. The slot must be a
    // valid index into the planet's slots.
    pick(s.selectedPlanet, planet->slots[slot] ? slot : -1);
}

void upgradePickedTower()
{
    GuiState& s = guiState;
    Planet* planet = s.selectedPlanetOrNull();
    if (!planet || !s.shop || !s.pickedTowerOrNull()) return;
    // Read before upgrading, while it is still the price of the level being bought; the message
    // needs it afterwards.
    const int price = s.shop->upgradePrice(*planet, s.pickedSlot);
    if (s.shop->upgrade(*planet, s.pickedSlot))
        s.showMessage(language::translated("Ausgebaut: -%s Credits", std::to_string(price)), 1.5f);
}

void updateSlotRow()
{
    GuiState& s = guiState;
    const Planet* planet = s.selectedPlanetOrNull();
    const Tower* picked = s.pickedTowerOrNull();
    for (int slot = 0; slot < Planet::MaxSlots; ++slot) {
        gcn::Button& button = *s.widgets->slotButtons[slot];
        // Without a selected planet every slot button is hidden; otherwise just those beyond the
        // planet's slot count.
        const bool usable = planet && slot < planet->slotCount;
        button.setVisible(usable);
        if (!usable) continue;
        const Tower* tower = planet->slots[slot];
        button.setCaption(slotCaption(tower));
        // Checking tower first keeps an empty slot from lighting up when nothing is picked, since
        // null would equal null.
        button.setBaseColor(tower && tower == picked ? yellow : black);
        button.setForegroundColor(tower && tower == picked ? black : white);
    }
    // The price of the picked tower's next level, dimmed while the credits fall short of it.
    gcn::Button& upgrade = *s.widgets->upgradeButton;
    // Zero stands for no picked tower or no shop, and hides the button just as a price of zero
    // from the shop does.
    const int price = picked && s.shop ? s.shop->upgradePrice(*planet, s.pickedSlot) : 0;
    upgrade.setVisible(price > 0);
    if (price <= 0) return;
    upgrade.setCaption(language::translated("Ausbau %s", std::to_string(price)));
    // Credits that exactly match the price are enough for white. This changes the colour only; the
    // button stays visible.
    upgrade.setForegroundColor(price <= s.shop->balance() ? white : dimmed);
}

const Tower* pickedTowerUnderMouse()
{
    const GuiState& s = guiState;
    const Tower* picked = s.pickedTowerOrNull();
    if (!picked || !s.buildWindowVisible) return nullptr;
    const gcn::Button& button = *s.widgets->slotButtons[s.pickedSlot];
    int x = 0, y = 0;
    button.getAbsolutePosition(x, y);
    // The slot button is tried first, since over it the mouse means the tower even if the ray
    // behind it meets nothing.
    if (gcn::Rectangle(x, y, button.getWidth(), button.getHeight()).isPointInRect(s.shown.mouseX, s.shown.mouseY))
        return picked;
    Vector from, direction;
    if (!s.worldView || !s.worldView->rayThrough(s.shown.mouseX, s.shown.mouseY, from, direction)) return nullptr;
    const TowerOnRay met = towerOnRay(from, direction);
    // The picked tower must be the nearest one on the ray; another tower in front of it gives
    // null.
    return met.planet == s.pickedPlanet && met.slot == s.pickedSlot ? picked : nullptr;
}
