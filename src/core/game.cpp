#include "core/game.h"

#include "audio/sound.h"
#include "combat/tower.h"
#include "core/game_phase.h"
#include "core/game_state.h"
#include "language/language.h"
#include "core/render_options.h"
#include "models/model_database.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "render/offscreen.h"
#include "render/texture.h"
#include "ui/glfw_input.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/campaign.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/planet.h"
#include "world/skybox.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The fade moves by this much per simulation step (not per frame, so it lasts as long at any rate).
constexpr int FadeStep = 5;
constexpr int FadeBlack = 255;
// While above FadeBlack the GUI shows a picture; counting down from here keeps it up for 149 steps.
constexpr int FadePicture = 1000;
// The next level's music starts when the fade passes this value on its way down.
constexpr int FadeMusicStart = 260;

std::string levelPath(int number)
{
    char path[64];
    std::snprintf(path, sizeof path, "data/levels/lvl%d.lvl", number);
    return path;
}

}  // namespace

Game::Game()
{
    // A game starts from the switches a fresh process has, also the second game in one process.
    resetGameState();
}

void Game::init()
{
    platform::setMouseButtonCallback(onMouseButton);
    platform::setMousePosCallback(onMousePos);
    initTextureFilters();
    registerAllModels();
    loadModelSkins();
    gui = new Mygui();
    renderOptions = new RenderOptions(gui);
    gui->setGame(this);
    gui->setWaveCaller(this);
    gui->setWorldView(&view);
    gui->setEncounters(&gamePhase.aliens);
    initOffscreenBuffers();
    skybox = new Skybox();

    // The Space press that skipped the intro is usually still held now; only a key pressed from
    // here on counts, or the game would start paused.
    platform::restartInput();

    planner.load();
    startFirstLevel();
}

void Game::initWithoutScreen()
{
    registerAllModels();
    planner.load();
    startFirstLevel();
}

void Game::startFirstLevel()
{
    levelNumber = 1;
    const bool noFirstLevel = loadLevel();
    levelTime = 0.0f;
    // Without a readable first level there are no values to start from.
    const bool playable = !noFirstLevel && !gamePhase.levelDamaged;
    sunHealth = playable ? level->maxSunHealth : 0.0f;
    ledger.open(playable ? scaledCredits(level->startCredits, mode().startCredits) : 0);
    if (playable) tally.start(levelNumber, mode().name, *level);
    if (gui) {
        gui->showDifficulty(chosenDifficulty);
        gui->setPlanets(level->activePlanets());
        gui->setTowerTypes(level->towerTypes);
    }

    fadeValue = FadeBlack;  // the first level fades in from black
    fadeMode = FadeSunDestroyed;
    if (noFirstLevel) {
        gameCompleted = true;
        fadeValue = FadeMusicStart;
        fadeMode = FadeGameCompleted;
    } else if (gamePhase.levelDamaged) {
        fadeValue = 0;
    }

    soundSystem.playMusic("data/sound/song1.mp3", false);
    if (gui) gui->showDay(1);
    explosions.clear();
    explosionSound = soundSystem.bufferSound("data/sound/explosion2.mp3");
}

bool Game::loadLevel()
{
    const std::string path = levelPath(levelNumber);
    if (level) unloadLevel();
    level = new Level();
    gamePhase.levelDamaged = false;
    calledEarly = 0.0f;
    // Past the last day the campaign is won, whatever further files the data folder holds.
    int missing = levelNumber > LastDay ? 1 : 0;
    try {
        if (!missing) missing = loadLevelFile(path.c_str(), level);
    } catch (const LevelFileError&) {
        // A damaged file is not the end of the game (the loader has said why on standard error):
        // the player is told, and nothing goes on.
        gamePhase.levelDamaged = true;
        paused = true;
        if (gui) gui->showMessage(language::translated("Die Leveldatei %s ist beschaedigt.", "lvl" + std::to_string(levelNumber) + ".lvl"), 100000.0f);
        return false;
    }
    if (missing) {
        if (gui) gui->showMessage("Congratulations - you finished the game!", 100000.0f);
        paused = true;
        return true;
    }
    if (gui) gui->setLevel(level);
    return false;
}

void Game::unloadLevel()
{
    // The GUI lets go of the planets before they are freed, whatever the next level turns out to be.
    if (gui) gui->forgetLevel();
    const std::vector<Enemy*> remaining = EnemyManager::instance().enemies();
    for (Enemy* enemy : remaining) {
        EnemyManager::instance().remove(enemy);
        delete enemy;
    }
    delete level;
    level = nullptr;
}

void Game::startLevel()
{
    levelTime = 0.0f;
    unsteppedTime = 0.0;
    levelSteps = 0;
    kills = 0;
    arrivals = 0;
    sunHealth = level->maxSunHealth;
    sun.setHealthRatio(1.0f);
    ledger.open(scaledCredits(level->startCredits, mode().startCredits));
    tally.start(levelNumber, mode().name, *level);
    if (!gui) return;
    gui->setPlanets(level->activePlanets());
    gui->setTowerTypes(level->towerTypes);
}

bool Game::goToDay(int number)
{
    night.reset();
    gamePhase.night = false;
    levelNumber = number;
    if (loadLevel() || gamePhase.levelDamaged) return false;
    startLevel();
    if (number == 1) {
        fadeMode = FadeSunDestroyed;
        fadeValue = FadeBlack;
        startLevelMusic();
    } else {
        fadeMode = FadeLevelComplete;
        fadeValue = FadePicture;
    }
    return true;
}

bool Game::startEndlessNight(unsigned seed)
{
    levelNumber = EndlessNight::Day;
    if (loadLevel() || gamePhase.levelDamaged) return false;
    night.emplace(*level, seed);
    gamePhase.night = true;
    // A night has no end for the level bar to count down to; the panel shows its time instead.
    if (gui) gui->setLevel(nullptr);
    startLevel();
    explosions.clear();
    gameCompleted = false;
    paused = false;
    skipLevelRequested = false;
    fadeMode = FadeSunDestroyed;
    fadeValue = FadeBlack;
    char song[64];
    std::snprintf(song, sizeof song, "data/sound/song%d.mp3", levelNumber);
    soundSystem.playMusic(song, true);
    if (gui) gui->showMessage(language::translated("Die endlose Nacht beginnt!"), 3.0f);
    return true;
}

static_assert(FadeNightOver == Mygui::NightOverScene, "the GUI draws the lost night's picture for its fade mode");

void Game::endEndlessNight()
{
    const NightScore score = night->score;
    if (score.beats(bestNight)) bestNight = score;
    night.reset();
    gamePhase.night = false;
    // As on the end picture: nothing moves until Enter starts another night.
    gameCompleted = true;
    paused = true;
    fadeMode = FadeNightOver;
    fadeValue = FadePicture;
    soundSystem.stopMusic();
    if (gui) gui->showNightOver(score, bestNight);
}

int Game::price(const std::string& towerType) const { return towerCost(towerType); }

bool Game::buy(Planet& planet, const std::string& towerType)
{
    const int cost = price(towerType);
    if (cost > balance()) return false;
    Tower* built = planet.addTower(towerType.c_str());
    if (!built) return false;
    built->paid = cost;
    ledger.record(Ledger::Entry::Purchase, cost);
    tally.bought(towerType, planet);
    return true;
}

int Game::upgradePrice(const Planet& planet, int slot) const
{
    const Tower* tower = slot >= 0 && slot < Planet::MaxSlots ? planet.slots[slot] : nullptr;
    const TowerLevel* next = tower ? tower->nextLevel() : nullptr;
    return next ? next->price : 0;
}

bool Game::upgrade(Planet& planet, int slot)
{
    const int cost = upgradePrice(planet, slot);
    if (cost <= 0 || cost > balance()) return false;
    Tower& tower = *planet.slots[slot];
    tower.upgrade();
    ledger.record(Ledger::Entry::Purchase, cost);
    tally.upgraded(tower, false);
    return true;
}

Tower* Game::undoableUpgrade(const Planet& planet) const
{
    Tower* latest = nullptr;
    for (Tower* tower : planet.slots) {
        if (tower && tower->upgradePaid > 0 && tower->sinceUpgrade < UndoSeconds &&
            (!latest || tower->sinceUpgrade < latest->sinceUpgrade))
            latest = tower;
    }
    // A tower bought after the upgrade is the later step, and the undo takes that first.
    const Tower* newest = planet.lastTower();
    if (latest && newest && newest->age < latest->sinceUpgrade) return nullptr;
    return latest;
}

bool Game::demolish(Planet& planet)
{
    const Refund back = refund(planet);
    if (Tower* upgraded = undoableUpgrade(planet)) {
        tally.upgraded(*upgraded, true);
        upgraded->downgrade();
        ledger.record(Ledger::Entry::Refund, back.credits);
        return true;
    }
    const Tower* newest = planet.lastTower();
    if (!newest) return false;
    tally.demolishing(*newest, planet, back.credits > 0);
    planet.removeLastTower();
    if (back.credits > 0) ledger.record(Ledger::Entry::Refund, back.credits);
    return true;
}

TowerShop::Refund Game::refund(const Planet& planet) const
{
    if (const Tower* upgraded = undoableUpgrade(planet))
        return {upgraded->upgradePaid, UndoSeconds - upgraded->sinceUpgrade};
    const Tower* newest = planet.lastTower();
    if (!newest || !(newest->age < UndoSeconds)) return {};
    return {newest->paid, UndoSeconds - newest->age};
}

const DayFactors& Game::today() const { return dayFactors(mode(), levelNumber); }

void Game::setDifficulty(Difficulty difficulty)
{
    if (difficulty == chosenDifficulty) return;
    const float before = today().alienHealth;
    chosenDifficulty = difficulty;
    // An alien keeps its wave's own toughness; only the difficulty's share of it changes.
    for (Enemy* enemy : EnemyManager::instance().enemies()) enemy->toughen(enemy->toughness / before * today().alienHealth);
    // The new start credits replace the old; what was earned, called, bought and refunded stays.
    if (level && !gamePhase.levelDamaged) {
        ledger.changeStart(scaledCredits(level->startCredits, mode().startCredits));
        tally.restart(mode().name);
    }
    if (gui) gui->showDifficulty(difficulty);
}

DayRecord Game::recordOfDay(DayRecord::Outcome outcome) const
{
    return tally.close(outcome, sunHealth, levelTime, *level, EnemyManager::instance().enemies(), ledger);
}

int Game::medalTotal() const
{
    int sum = 0;
    for (const auto& [day, count] : medalsByDay) sum += count;
    return sum;
}

void Game::endDay(DayRecord::Outcome outcome)
{
    DayRecord record = recordOfDay(outcome);
    const DayRecord* planned = planner.find(record.day, record.difficulty);
    const int medals = medalsFor(record, planned);
    if (medals > 0) medalsByDay[record.day] = std::max(medalsByDay[record.day], medals);
    lastDayRecord = std::move(record);
    ++endedDays;
    if (gui) gui->setDayResult(*lastDayRecord, planned, medals, medalTotal());
}

void Game::shutdown()
{
    deleteAllModels();
    delete skybox;
    skybox = nullptr;
    // The options panel points into the GUI, so it goes first.
    delete renderOptions;
    renderOptions = nullptr;
    delete gui;
    gui = nullptr;
    // The music's thread ends here, with the game that started it, not when the program's last
    // destructors run.
    soundSystem.stopMusic();
    // OpenAL keeps a buffer that a source still plays, and says so: the last explosion goes first.
    soundSystem.stopAllSounds();
    soundSystem.deleteBufferedSound(explosionSound);
    explosionSound = 0;
    explosions.clear();
    releaseOffscreenBuffers();
    unloadLevel();
}

bool Game::levelComplete() const
{
    return levelTime >= dayEnd() && EnemyManager::instance().isEmpty();
}

Game::LevelChange Game::progressBeforeSteps()
{
    // A fade-out that begins while a picture is up (or the screen is already black) restarts from
    // just below black, so it reaches black in this frame and its level change still happens.
    const auto fadeOut = [] {
        if (fadeValue >= FadeBlack) fadeValue = FadeBlack - FadeStep;
        fadeValue += FadeStep;
    };
    if (sunHealth <= 0.0f) {
        fadeOut();
        fadeMode = FadeSunDestroyed;
        if (fadeValue == FadeBlack) {
            // A night is no day: its score has its own picture, and the last day's record stays.
            if (!gamePhase.night) endDay(DayRecord::Outcome::Lost);
            return LevelChange::Restart;
        }
    } else if (levelComplete() || skipLevelRequested) {
        fadeMode = FadeLevelComplete;
        fadeOut();
        if (fadeValue == FadeBlack) {
            endDay(levelComplete() ? DayRecord::Outcome::Won : DayRecord::Outcome::Skipped);
            ++levelNumber;
            return LevelChange::Next;
        }
    } else if (fadeValue > 0) {
        fadeValue -= FadeStep;
        if (fadeValue == FadeMusicStart) startLevelMusic();  // the day's song and picture come as the view clears
    }
    return LevelChange::None;
}

void Game::progressAfterSteps(LevelChange change)
{
    if (change == LevelChange::Restart && gamePhase.night) {
        endEndlessNight();
        return;
    }
    if (change != LevelChange::None) {
        if (loadLevel()) {
            gameCompleted = true;
            fadeValue = FadeMusicStart;
            fadeMode = FadeGameCompleted;
            skipLevelRequested = false;
            startLevelMusic();  // the finale, under the end picture
        } else if (gamePhase.levelDamaged) {
            skipLevelRequested = false;
            fadeValue = 0;
            return;
        } else {
            startLevel();
            if (skipLevelRequested) {
                skipLevelRequested = false;
                startLevelMusic();
            } else {
                fadeValue = FadePicture;
            }
        }
    }
}

void Game::startLevelMusic() const
{
    char path[64];
    std::snprintf(path, sizeof path, "data/sound/song%d.mp3", levelNumber);
    soundSystem.playMusic(path, false);
    if (gui) gui->showDay(levelNumber);
}

void onMousePos(int x, int y)
{
    if (platform::mouseButtonDown(mouse::Right)) {
        camera.rotate(static_cast<float>(x - lastMouseX) * 0.25f, static_cast<float>(y - lastMouseY) * 0.25f);
    }
    lastMouseX = x;
    lastMouseY = y;
    GLFWInput::pushMouseInput(-1, -1, x, y);
}

void onMouseButton(int button, int action)
{
    // A click that closes an alien card or the list goes no further, nor does its release.
    static int releaseTaken = -1;  // the button whose release is taken
    if (action == ::action::Press && gamePhase.takes(Input::Dismiss)) {
        gamePhase.aliens.dismiss();
        releaseTaken = button;
        return;
    }
    if (action != ::action::Press && button == releaseTaken) {
        releaseTaken = -1;
        return;
    }
    int x = 0, y = 0;
    platform::mousePos(x, y);
    GLFWInput::pushMouseInput(button, action, x, y);
    if (button != mouse::Left || action != ::action::Press || !gui) return;
    // On the options picture a click works it, and nothing below it.
    if (gamePhase.takes(Input::OptionsChoice)) {
        guiState.options.click(x, y);
        return;
    }
    // A click on the level bar's next mark calls that group, where a call may be made; anywhere
    // else in the view it chooses the planet under it.
    if (gamePhase.takes(Input::LevelBarClick) && gui->callFromLevelBar(x, y)) return;
    if (gamePhase.takes(Input::ViewClick)) gui->pickPlanetAt(x, y);
}
