#pragma once

#include "ui/gui_readings.h"
#include "ui/circle.h"
#include "ui/options_picture.h"
#include "world/campaign.h"
#include "world/day_record.h"
#include "world/planet.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <guichan/widgets/button.hpp>
#include <guichan/widgets/container.hpp>
#include <guichan/widgets/label.hpp>
#include <guichan/widgets/window.hpp>

class Tower;
class TowerShop;
class WaveCaller;
class WorldView;
namespace gcn {
class Image;
class ImageFont;
}

// What the in-game GUI and its button actions share: the widgets, the pictures, the level's
// planets and tower types, and the player's current choices. One set for the program.
struct GuiState {
    static constexpr int MaxPlanets = 10;     // planet buttons and icons in the build window
    static constexpr int MaxTowerTypes = 5;   // tower pictures in the side panel

    // Every widget, parents declared before their children. Members are destroyed in the reverse
    // order, so each child leaves its parent while the parent still exists; a widget declared
    // below its parent is torn down in the right place without further care.
    struct Widgets {
        std::unique_ptr<gcn::Container> topContainer;
        std::unique_ptr<gcn::Container> sidePanel;          // in topContainer
        std::unique_ptr<gcn::Button> firstTowerButton;      // in topContainer
        std::unique_ptr<gcn::Button> secondTowerButton;     // in topContainer
        std::unique_ptr<gcn::Button> scrollUpButton;        // in sidePanel, as are the five below
        std::unique_ptr<gcn::Button> scrollDownButton;
        std::unique_ptr<gcn::Label> creditsCaption;
        std::unique_ptr<gcn::Label> healthCaption;
        std::unique_ptr<gcn::Label> creditsLabel;
        std::unique_ptr<gcn::Label> healthLabel;
        std::unique_ptr<gcn::Label> speedLabel;             // shown while the game runs faster than 1x
        std::unique_ptr<gcn::Label> difficultyLabel;        // shown while the difficulty is not Normal
        std::unique_ptr<gcn::Label> nightLabels[2];         // the endless night's time and aliens stopped
        std::unique_ptr<gcn::Label> messageLabel;           // in topContainer
        std::unique_ptr<gcn::Label> frameRateLabel;         // in topContainer
        std::unique_ptr<gcn::Window> buildWindow;           // in topContainer
        std::unique_ptr<gcn::Button> planetButtons[MaxPlanets];  // in buildWindow, as are all below
        std::unique_ptr<gcn::Button> buildButton;
        std::unique_ptr<gcn::Button> hideButton;
        std::unique_ptr<gcn::Button> demolishButton;
        std::unique_ptr<gcn::Label> freeSlotsCaption;
        std::unique_ptr<gcn::Button> aimButton;             // cycles how the chosen planet's towers aim
        std::unique_ptr<gcn::Label> refundLabel;            // what demolishing pays back, while it does
        std::unique_ptr<gcn::Label> freeSlotsLabel;         // made when the build window is first opened
        std::unique_ptr<gcn::Button> slotButtons[Planet::MaxSlots];      // the chosen planet's slots: click to pick its tower
        std::unique_ptr<gcn::Button> upgradeButton;         // raises the picked tower a level, with the price
    };

    // The font and pictures. A picture stays null when its file could not be loaded; drawing skips it.
    struct Pictures {
        std::unique_ptr<gcn::ImageFont> font;
        std::unique_ptr<gcn::Image> panelPicture;
        std::map<std::string, std::unique_ptr<gcn::Image>> towerPictures;  // by tower type name
        std::unique_ptr<gcn::Image> dayPictures[LastDay];
        std::unique_ptr<gcn::Image> loserPicture;
        std::unique_ptr<gcn::Image> victoryPicture;
        std::unique_ptr<gcn::Image> finalPicture;
        std::unique_ptr<gcn::Image> nightOverPicture;
        std::unique_ptr<gcn::Image> selectionRing;
        std::unique_ptr<gcn::Image> helpPicture;
        std::unique_ptr<gcn::Image> reportPicture;          // the report's frame and heading
        std::unique_ptr<gcn::Image> medalPicture;
        std::unique_ptr<gcn::Image> optionsPicture;         // the options picture's frame and heading
    };

    // The last day that ended, as the pictures after it and the report show it.
    struct DayResult {
        DayRecord day;
        std::optional<DayRecord> planner;  // the planner's on the same day and difficulty, when known
        int medals = 0;
        int medalTotal = 0;                // of the whole game so far
    };

    std::optional<Widgets> widgets;           // made and destroyed by Mygui
    std::optional<Pictures> pictures;         // made and destroyed by Mygui
    std::optional<DayResult> dayResult;       // none before the first day ends
    std::string difficultyCaption;            // the difficulty's name for the player, translated

    Circle planetIcons[MaxPlanets];
    std::vector<Planet*> planetList;          // the level's planets, not owned
    std::vector<std::string> towerTypeList;

    int towerTypeCount = 0;
    int scrollIndex = 0;                      // tower type shown in the upper picture
    int selectedTowerType = 0;
    int selectedPlanet = 0;
    bool buildWindowVisible = false;
    bool planetChosen = false;                // the player has chosen a planet, by its icon or in the view
    // The tower picked, by a click on it in the view or on its slot in the build window: a slot of
    // the planet at pickedPlanet, which counts only while that planet is the chosen one.
    int pickedPlanet = -1;
    int pickedSlot = -1;

    GuiReadings shown;                        // as of the last update: credits dim dearer towers, the cursor shows figures
    float guiClock = 0.0f;                    // seconds of GUI updates since the program started
    float messageHideTime = 0.0f;
    float dayHideTime = 0.0f;
    int dayNumber = 0;
    OptionsPicture options;                   // its chosen row and a click waiting for the game
    std::vector<std::string> nightOverLines;  // under the picture of the last night lost

    TowerShop* shop = nullptr;                // the running game, asked for prices and purchases; not owned
    WaveCaller* caller = nullptr;             // the same game, asked to call the next group early; not owned
    const WorldView* worldView = nullptr;     // the game's 3D view as last drawn, for picking; not owned

    // The selected planet and tower type, or null / empty when the selection lies outside the level.
    Planet* selectedPlanetOrNull() const;
    const std::string* selectedTowerTypeOrNull() const;
    // The picked tower while its planet is the chosen one and it still stands; else null.
    Tower* pickedTowerOrNull() const;
    // The picture of the level's tower type at that place in its list; null past the list's end,
    // for a name that is no tower type and for a picture that did not load.
    const gcn::Image* towerPictureAt(int typeIndex) const;
    // Shows the text in the message line for that many seconds.
    void showMessage(const std::string& text, float seconds);
};

extern GuiState guiState;
