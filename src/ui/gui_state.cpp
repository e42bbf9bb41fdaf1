/*
 * Turns the GUI's stored indices into pointers, giving null where an index does not fit its list,
 * and puts up timed messages.
 */
#include "ui/gui_state.h"

#include "world/planet.h"

#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>

GuiState guiState;

Planet* GuiState::selectedPlanetOrNull() const
{
    if (selectedPlanet < 0 || selectedPlanet >= static_cast<int>(planetList.size())) return nullptr;
    return planetList[selectedPlanet];
}

const std::string* GuiState::selectedTowerTypeOrNull() const
{
    if (selectedTowerType < 0 || selectedTowerType >= static_cast<int>(towerTypeList.size())) return nullptr;
    return &towerTypeList[selectedTowerType];
}

Tower* GuiState::pickedTowerOrNull() const
{
    const Planet* planet = selectedPlanetOrNull();
    // A picked tower counts only while its planet is still the selected one, so choosing another
    // planet hides it without clearing the pick.
    if (!planet || pickedPlanet != selectedPlanet || pickedSlot < 0 || pickedSlot >= planet->slotCount) return nullptr;
    return planet->slots[pickedSlot];
}

const gcn::Image* GuiState::towerPictureAt(int typeIndex) const
{
    if (!pictures || typeIndex < 0 || typeIndex >= static_cast<int>(towerTypeList.size())) return nullptr;
    const auto found = pictures->towerPictures.find(towerTypeList[typeIndex]);
    return found == pictures->towerPictures.end() ? nullptr : found->second.get();
}

void GuiState::showMessage(const std::string& text, float seconds)
{
    widgets->messageLabel->setCaption(text);
    widgets->messageLabel->setVisible(true);
    // A new message overwrites the previous hide time, so it gets its full duration. The widgets
    // must exist before this is called.
    messageHideTime = guiClock + seconds;
}
