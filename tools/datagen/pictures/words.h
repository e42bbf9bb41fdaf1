#pragma once

#include <vector>

// The words the pictures carry, one set per language the game speaks. German is the game's own:
// its pictures lie in the data tree's usual places; another language's lie below locale/<code>/,
// where the game looks for them first.
struct PictureWords {
    const char* code;  // the language's catalogue folder; "" for German

    struct KeyRow {
        const char* key;
        const char* action;
    };
    struct CutScene {
        const char* headline;
        const char* line;
        const char* hint = nullptr;  // a key the picture offers, at its foot
    };

    const char* panelHint;  // under the emblem of the side panel
    const char* day;        // "Tag 1": the day's number follows a blank
    const char* help;
    const char* controlsHeading;
    const char* graphicsHeading;
    std::vector<KeyRow> controls;
    std::vector<KeyRow> graphics;
    const char* choicesHeading;  // the choices while the aliens come, across the foot of the help
    std::vector<KeyRow> choices;
    CutScene sunDestroyed, dayWon, gameWon;
    CutScene nightOver;  // the endless night lost; the GUI writes its score above the headline
    const char* towerSheet;  // the heading of the tower drawing in the story
    // The difficulties in the order of their keys 1 to 3, the report's heading, and the help
    // picture's section on what brings a player back: their keys, the report's, the endless night's.
    const char* difficulties[3];
    const char* report;
    const char* options;  // the options picture's heading
    const char* againHeading;
    std::vector<KeyRow> again;
};

// Every language with pictures, German first.
extern const PictureWords* const pictureLanguages[];
extern const int pictureLanguageCount;
