#pragma once

#include "world/night_score.h"

#include <optional>

// What the GUI shows of the game, handed to Mygui::update every frame.
struct GuiReadings {
    int credits = 0;
    float sunHealth = 0.0f;
    float levelTime = 0.0f;  // where the level bar stands
    bool paused = false;     // the level bar holds still while the game is paused
    bool helpShown = false;  // or while the help picture covers the game
    int gameSpeed = 1;       // shown beside the credits when above 1x
    int mouseX = -1;         // the cursor in layout pixels: the tower figures show under it
    int mouseY = -1;
    float nextGroupStart = -1.0f;  // the level bar marks it; negative when no group waits
    std::optional<NightScore> night = std::nullopt;  // while an endless night is played: its time and aliens stopped
};
