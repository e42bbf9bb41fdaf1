// The options picture's side in the game: what it shows is read from where each option lives (the
// sound system, the switches, the language), and what it sets goes back there at once.
#include "core/game.h"

#include "audio/sound.h"
#include "core/game_phase.h"
#include "core/game_state.h"
#include "language/language.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"

#include <cmath>

namespace {

int volumeStep(float volume) { return static_cast<int>(std::lround(volume * PlayerOptions::VolumeSteps)); }

float volumeOf(int step) { return static_cast<float>(step) / PlayerOptions::VolumeSteps; }

}  // namespace

PlayerOptions Game::options() const
{
    PlayerOptions now;
    now.musicStep = volumeStep(soundSystem.musicVolume());
    now.effectsStep = volumeStep(soundSystem.effectsVolume());
    now.healthBars = healthBarsVisible;
    now.gameSpeed = gameSpeed;
    now.language = language::current();
    return now;
}

void Game::setOptions(const PlayerOptions& chosen)
{
    soundSystem.setMusicVolume(volumeOf(chosen.musicStep));
    soundSystem.setEffectsVolume(volumeOf(chosen.effectsStep));
    healthBarsVisible = chosen.healthBars;
    gameSpeed = chosen.gameSpeed;
    if (chosen.language != language::current()) {
        language::selectCode(chosen.language);
        if (gui) {
            gui->changeLanguage();
            gui->showDifficulty(chosenDifficulty);
        }
    }
}

void Game::toggleOptions()
{
    gamePhase.optionsShown = !gamePhase.optionsShown;
    if (gamePhase.optionsShown) guiState.options.open();
}

void Game::chooseOptions(const FrameInput& input)
{
    PlayerOptions chosen = options();
    if (guiState.options.handle(input, chosen)) setOptions(chosen);
}
