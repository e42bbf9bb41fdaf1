#include "ui/gui_state.h"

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
