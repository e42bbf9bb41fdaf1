#pragma once

#include "core/day_tally.h"
#include "effects/effect_pool.h"
#include "effects/particle_system.h"
#include "platform/platform.h"
#include "render/world_view.h"
#include "ui/first_day_hints.h"
#include "ui/tower_shop.h"
#include "ui/health_bars.h"
#include "ui/options_picture.h"
#include "ui/wave_caller.h"
#include "world/day_record.h"
#include "world/difficulty.h"
#include "world/endless_night.h"
#include "world/ledger.h"
#include "world/night_score.h"
#include "world/planner_table.h"
#include "world/sun.h"

#include <map>
#include <optional>
#include <string>

class FrameTimer;
class Level;
class Planet;

// Actual play, from the end of the intro to the end of the program: the current level with its
// planets and towers, the sun, the explosions of finished enemies, the level progression with its
// screen fades, the simulation steps and the drawing of each frame. The state machine calls
// init, then every frame draw and update, and shutdown before deleting it. The switches that other
// parts read (pause, help, fade, level number, ...) live in core/game_state.h.
class Game : public TowerShop, public WaveCaller {
public:
    static constexpr int MaxEffects = 64;
    static constexpr float ExplosionLifetime = 2.0f;  // seconds
    // Play moves in steps of exactly this length at any frame rate: aliens that count their steps
    // (a dragon's brood, the spirals' turns) and lasers that burn per step then do the same at 30
    // or at 144 frames a second.
    static constexpr float StepSeconds = 0.02f;
    // Seconds of play after a purchase or an upgrade in which demolishing undoes it and returns its
    // price.
    static constexpr float UndoSeconds = 5.0f;
    // Credits for every second a called group skips.
    static constexpr float CallBonusPerSecond = 6.0f;
    // A call pays for this many seconds at most, whatever a level file puts between two groups.
    static constexpr float MostSecondsPaid = 3600.0f;

    Game();
    virtual ~Game() = default;  // init's resources are released by shutdown, not here
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Installs the mouse callbacks, builds the GUI, models and buffers, loads level 1 and starts its
    // music; the first level fades in from black.
    void init();
    // The same game without its screen: models, sounds and level 1 with its music, but no GUI, no
    // mouse, no off-screen buffers and no skybox, and nothing that touches OpenGL or the window.
    // For programs that only play (the autoplayer runs so without a display): such a game is
    // updated, never drawn.
    void initWithoutScreen();
    // Loads level file number levelNumber, replacing the current level. Returns true when there is
    // no such file or the number is past the campaign's last day: the game is complete.
    bool loadLevel();
    // The GUI lets go of the level's planets and tower types; then every enemy and the level are
    // deleted.
    void unloadLevel();
    // Fresh time, sun health and ledger for the level that just loaded, and its active planets and
    // tower types in the GUI.
    void startLevel();
    // The shop the panel and the autoplayer ask: the credits, the tower table's prices, and a
    // purchase only when the credits cover the price and the planet has a free slot. Demolishing
    // pays the price back within UndoSeconds of play after the purchase, nothing after that. Every
    // credit comes and goes through the ledger.
    int balance() const override { return ledger.balance(); }
    int price(const std::string& towerType) const override;
    bool buy(Planet& planet, const std::string& towerType) override;
    int upgradePrice(const Planet& planet, int slot) const override;
    bool upgrade(Planet& planet, int slot) override;
    bool demolish(Planet& planet) override;
    Refund refund(const Planet& planet) const override;
    // Calling the next group early, by the E key, the level bar or the autoplayer. Only in play:
    // not under a fade, the help or the end picture, nor in a night whose sky is full. The bonus
    // is CallBonusPerSecond for every second skipped (at most MostSecondsPaid), rounded; in the
    // night the seconds to the next wave there is, and every later wave comes as much sooner.
    float nextGroupStart() const override;
    int callNextGroup() override;
    bool positionAtNextGroup(const Planet& planet, Vector& where) const override;
    // The simulation steps until the step in which the next group appears; -1 when none waits
    // (or it lies too far ahead to count).
    int stepsUntilNextGroup() const;
    // The level time at which the day's time is up: its duration, less the seconds called early.
    float dayEnd() const;
    // Goes to day `number` the way the game goes there: day 1 fades in from black as after the
    // intro; a later day loads as after winning the one before, the "day survived" picture showing
    // until the day's song and picture come with the fade-in; an endless night under way ends
    // unscored. False when there is no such day.
    bool goToDay(int number);
    // The endless night after the campaign, which Enter starts on the end picture and again on a
    // lost night's picture: the last day's sky and credits, with waves a generator makes from
    // `seed` without end. When the sun falls the night's picture shows its score and the best of
    // the game, and updating stops until Enter. False when that day cannot be loaded.
    bool startEndlessNight(unsigned seed);
    // The day's time is up and no alien is left: the fade-out to the next day begins.
    bool levelComplete() const;
    // The difficulty the days are played at; Normal unless the intro or a lost day's picture
    // chose another. A change while a lost day's picture is up applies to the day that restarts:
    // its start credits and the aliens already on their way.
    Difficulty difficulty() const { return chosenDifficulty; }
    void setDifficulty(Difficulty difficulty);
    // What the chosen difficulty does to the day under way: the aliens' hit points, what they
    // take off the sun.
    const DayFactors& today() const;
    // The record of the day so far as if it ended now with that outcome; the game keeps the last
    // day's when a day ends, and the autoplayer takes its own at the moment a day is decided.
    DayRecord recordOfDay(DayRecord::Outcome outcome) const;
    // The last day that ended, won, lost or skipped; none before the first.
    const std::optional<DayRecord>& lastDay() const { return lastDayRecord; }
    // Days ended in this game, won, lost or skipped: a change tells a watcher that a day ended,
    // also when the same day starts again.
    int daysEnded() const { return endedDays; }
    // Medals of the won days of this game, by day (the best of a day won more than once), and their sum.
    const std::map<int, int>& medals() const { return medalsByDay; }
    int medalTotal() const;
    // The options as they stand (the volumes, H, F and the language included), and every one of
    // them put into effect at once: for the rest of the game, not written anywhere.
    PlayerOptions options() const;
    void setOptions(const PlayerOptions& options);
    // Ends what init and play started: models, GUI, render options, sky, music, sounds, off-screen
    // buffers, the level and its enemies. The texture cache stays for the next game.
    void shutdown();

    // Keys, level progression and the simulation steps of one frame; the render options and the
    // camera get the same input. A caller that runs no frames of its own (a test, a tool) leaves
    // the input out and the keys are read as they are now.
    void update(const FrameTimer& timer, const FrameInput& input = platform::readInput());
    // Draws and presents one frame.
    void draw(const FrameTimer& timer);

    Level* level = nullptr;  // owned; null before the first load and after shutdown
    Sun sun;
    float levelTime = 0.0f;  // simulated seconds since the level started
    int levelSteps = 0;      // simulation steps played since the level started, each 0.02 s
    float sunHealth = 0.0f;
    Ledger ledger;           // the credits: the day's start and everything since
    int kills = 0;           // aliens shot down since the level started
    int arrivals = 0;        // aliens that reached the sun since the level started
    float calledEarly = 0.0f;  // seconds of the level's schedule skipped by calling groups early
    EffectPool<ParticleSystem, MaxEffects> explosions{ExplosionLifetime};  // of finished enemies
    unsigned int explosionSound = 0;
    HealthBars healthBars;
    WorldView view;          // the 3D view of the last frame drawn, for picking with the mouse
    PlannerTable planner;    // the autoplayer's planner on every day and difficulty, read at init
    std::optional<EndlessNight> night;  // while an endless night is played
    NightScore bestNight;    // the best endless night of this game, kept until the game quits
    // The first day's hints, on Casual and Normal; only a game on screen teaches (the autoplayer
    // never sees them). The alien cards are the phase's (core/game_phase.h).
    FirstDayHints hints;

private:
    // Level 1 with its start values, music and day picture, and the explosions' sound.
    void startFirstLevel();
    // The earliest start of a spawn point that has not begun and has aliens to send: from this
    // very moment on, or strictly later. Negative when there is none.
    float firstWaitingStart(bool fromNow) const;
    // The level change a frame commits to when its fade reaches black; the steps in between
    // (an alien arriving late, say) cannot undo it.
    enum class LevelChange { None, Restart, Next };
    LevelChange progressBeforeSteps();
    void progressAfterSteps(LevelChange change);
    void startLevelMusic() const;
    void endEndlessNight();
    // Each key does what the phase's table says on the screen the frame began on.
    void actOnKeys(const FrameInput& input);
    // Every kind of alien in the view as last drawn is met; the first sight of a kind brings its card.
    void sightAliens();
    // The hint for what the player has done so far, while the first day teaches.
    void teach(float seconds);
    PlayerStep playerStep() const;
    // R: the last day's report shown or hidden; before the first day ends the panel says when it comes.
    void toggleReport();
    // O: the options picture shown, on its first row, or hidden.
    void toggleOptions();
    // On the options picture: the frame's keys and the click since the last frame change the options.
    void chooseOptions(const FrameInput& input);
    // The whole steps that many seconds of game time make, with what earlier frames left over; the
    // rest carries into the next frame. At most a quarter of a second: beyond that the rest is dropped.
    int wholeSteps(double seconds);
    // The sun has fallen or the day is complete: the fade-out follows.
    bool dayDecided() const;
    void step(float dt);
    void spawnEnemies();
    void removeFinishedEnemies();
    void playExplosionSound() const;
    // The planet's tower whose upgrade demolishing would undo now, or null.
    Tower* undoableUpgrade(const Planet& planet) const;
    // The day's record, medals and the GUI's pictures after it, when a day ends.
    void endDay(DayRecord::Outcome outcome);
    const DifficultyRow& mode() const { return difficultyRow(chosenDifficulty); }
    // The switches and choices confirm themselves in the panel's message line, as the render
    // options do.
    static void say(const std::string& text);

    double unsteppedTime = 0.0;        // played time a frame left short of a whole step
    Difficulty chosenDifficulty = Difficulty::Normal;
    DayTally tally;                    // the day being played
    std::optional<DayRecord> lastDayRecord;
    int endedDays = 0;
    std::map<int, int> medalsByDay;
};

// The GLFW callbacks installed by init: a right-button drag turns the camera; both feed the GUI.
void onMousePos(int x, int y);
void onMouseButton(int button, int action);
