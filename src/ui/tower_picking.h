#pragma once

#include "math/vector.h"

class Tower;

// The player picks one tower to raise a level: by a click on it in the 3D view, or on its slot in
// the build window's row of the chosen planet's six slots. The picked tower is ringed in the view;
// the build window's "Upgrade" button names the price of its next level and is dimmed while the
// credits do not pay. Everything here reads and writes guiState.

// The tower a ray through the view meets first (within a tower's reach of its firing point): its
// planet becomes the chosen one and the tower the picked one. False when it meets none.
bool pickTowerOnRay(const Vector& from, const Vector& direction);
// The slot row's button of that slot was clicked: its tower is picked, or the pick cleared for an
// empty slot.
void pickSlot(int slot);
// The Upgrade button: the shop raises the picked tower a level if the credits pay.
void upgradePickedTower();
// The slot row's captions (the tower in each slot and its level), the picked one marked, and the
// Upgrade button's price and dimming, as of now.
void updateSlotRow();
// The picked tower when the mouse rests on its slot in the build window; else null.
const Tower* pickedTowerUnderMouse();
