#pragma once

#include "ui/gui_readings.h"
#include "world/difficulty.h"
#include "world/night_score.h"

#include <guichan/rectangle.hpp>

#include <memory>
#include <span>
#include <string>
#include <vector>

class AlienEncounters;
class ButtonActionListener;
class GuidePictures;
struct HintRow;
class GLFWInput;
class Level;
class LevelBar;
class Planet;
struct PlayerOptions;
struct DayRecord;
class TowerShop;
class WaveCaller;
class WorldView;
namespace gcn {
class Gui;
class OpenGLGraphics;
class ImageLoader;
}


// The game's 2D interface over the 3D scene on the 1024 x 768 screen: the side panel with credits,
// sun health and two tower pictures, the "Building" window with one icon per planet, the level
// bar, a timed message line, the frame-rate line, the day picture of a new level, the black fade,
// the cut-scene pictures, the help picture, the report and the options picture. The build window
// also offers the chosen planet's aim and shows what demolishing would pay back. Built once when
// the game starts.
class Mygui {
public:
    Mygui();
    virtual ~Mygui();
    Mygui(const Mygui&) = delete;
    Mygui& operator=(const Mygui&) = delete;

    // The running game, which the panel asks for prices and credits and which decides every
    // purchase and demolition. Without one the panel shows no prices and buys nothing.
    void setGame(TowerShop* game);
    // The running game, which a click on the level bar's next mark asks to call that group early.
    void setWaveCaller(WaveCaller* game);
    // The 3D view that clicks into the scene are traced through; the game keeps it current.
    void setWorldView(const WorldView* view);
    // The kinds of alien the game has met, whose card or list the GUI draws over play; none draws
    // no cards.
    void setEncounters(const AlienEncounters* encounters);
    // The first day's hint on show, beside what it points at; null for none.
    void showHint(const HintRow* hint) { hintShown = hint; }
    const HintRow* hintOnShow() const { return hintShown; }
    // Copies the level's planets (at most 10 are offered), selects the first, sizes the build window.
    void setPlanets(std::span<Planet* const> planets);
    // Copies the level's tower types (at most 5, one per picture) and enables scrolling past two.
    void setTowerTypes(const std::vector<std::string>& names);
    void setLevel(const Level* level);             // a new level bar (none for no level)
    // Drops every tie to the level the game is about to free: planets, tower types, level bar, day
    // picture and selection; the build window closes. Until the next setPlanets nothing can be picked or built.
    void forgetLevel();

    void showDay(int day);                         // day picture 1 to LastDay for five seconds
    // The panel names the difficulty while it is not Normal; the pictures after a lost day name it always.
    void showDifficulty(Difficulty difficulty);
    // The day that just ended, with the planner's record of it (null when unknown), its medals and
    // the game's: for the picture after it and the report.
    void setDayResult(const DayRecord& day, const DayRecord* planner, int medals, int medalTotal);
    void showMessage(const std::string& text, float seconds);
    // The score of the endless night just lost and the best of the game, for its picture.
    void showNightOver(const NightScore& night, const NightScore& best);
    void showFrameRate(float framesPerSecond, float worldDrawSeconds);
    void hideFrameRate();

    void update(float dt, const GuiReadings& shown);
    // fade: 0..255 black overlay, above 255 a cut-scene picture (0 lost, 1 won, NightOverScene the
    // endless night lost, with its score; else the finale), with the last day's lines over a day's
    // picture; the help picture and the last day's report over all.
    static constexpr int NightOverScene = 3;
    // With options, the options picture over all, showing them.
    void draw(int fade, int cutScene, bool showHelp, bool showReport = false, const PlayerOptions* options = nullptr);
    // The layout rectangle (origin top left) that draw starts by copying an opaque picture over,
    // whatever lay below: the side panel, as long as its picture is whole and the exact shortcuts
    // are on. Empty when draw paints nothing that way.
    gcn::Rectangle opaqueArea() const;

    // A left click at layout point (x, y) that no widget took: a tower under it in the 3D view is
    // picked and its planet chosen; else a planet under it is chosen as its icon would choose it.
    // Either way the build window opens if it is closed. Returns whether a tower or planet was hit.
    bool pickPlanetAt(int x, int y);
    // A left click at layout point (x, y) on the level bar's mark of the next spawn group calls
    // that group in now. Returns whether the click hit the mark.
    bool callFromLevelBar(int x, int y);

    // The pictures and captions again in the language chosen since (the ones drawn each frame
    // follow by themselves); the game names the difficulty again.
    void changeLanguage();

    // Shows the free slot count of the selected planet in the build window.
    static void refreshBuildWindow();

private:
    void loadFontAndPictures();
    void buildWidgets();
    void updateLabels(const GuiReadings& shown);
    // Figure lines in a framed panel, with how the chosen planet's towers aim: its right edge 20
    // left of x, or its left edge at x; from top down.
    void drawFigures(std::vector<std::string> lines, int x, int top, bool leftOfX);
    static void openBuildWindowOnPlanet();
    void drawNightOverLines();

    std::unique_ptr<gcn::Gui> widgetGui;
    std::unique_ptr<gcn::OpenGLGraphics> graphics;
    std::unique_ptr<GLFWInput> input;
    std::unique_ptr<LevelBar> levelBar;
    std::unique_ptr<gcn::ImageLoader> imageLoader;
    std::unique_ptr<ButtonActionListener> listener;
    std::unique_ptr<GuidePictures> guides;
    const HintRow* hintShown = nullptr;
    const AlienEncounters* encounters = nullptr;
};
