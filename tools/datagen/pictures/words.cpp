/*
 * Holds the words lettered into the pictures, one constant table for each language, German and
 * English. The tables are private to this file; the array at the end hands out pointers to them,
 * and its count lets a caller loop over the languages. A new text has to be entered in both
 * tables, because a field left out still compiles and just takes its default.
 */
#include "words.h"

namespace {

// The fields must stand in the order in which PictureWords declares them, or the initialiser won't
// compile. The umlauts reach the lettering code as UTF-8, so the file has to be saved in that
// encoding.
const PictureWords germanWords = {
    .code = "",
    .panelHint = "F1: Hilfe   Leertaste: Pause",
    .day = "Tag",
    .help = "Hilfe",
    .controlsHeading = "Steuerung",
    .graphicsHeading = "Grafik",
    .controls = {{"Leertaste", "Pause ein/aus"},
                 {"F1", "Hilfe ein/aus"},
                 {"N", "Level überspringen"},
                 {"F", "Tempo 1x / 2x / 3x"},
                 {"H", "Lebensbalken ein/aus"},
                 {"M", "Ton aus/ein"},
                 {"Esc", "Spiel beenden"},
                 {"A / D", "Kamera links / rechts"},
                 {"W / S", "Kamera hoch / runter"},
                 {"Rechte Maus", "ziehen: Kamera drehen"},
                 {"Mausrad", "Zoom"},
                 {"Klick Turmbild", "Bauen-Fenster öffnen"},
                 {"Klick Planet", "Planet wählen, auch im All"},
                 {"Über Turmbild", "Werte des Turms"},
                 {"build", "Turm bauen"},
                 {"demolish", "letzten Turm abreißen"},
                 {"hide", "Bauen-Fenster schließen"}},
    .graphics = {{"F2", "Framerate"}, {"F3", "Wire Frame"}, {"F4", "Texturqualität"}, {"F5", "MipMapping"},
                 {"F6", "Rendering-Modus"}, {"F7", "Display Lists"}, {"F8", "Viewfrustumculling"},
                 {"F9", "Transparenz"}, {"F11", "Motionblur"}, {"F12", "Bloom"}},
    .sunDestroyed = {"Die Sonne ist zerstört!", "Die Aliens waren zu stark. Der Tag beginnt von vorn."},
    .dayWon = {"Tag überstanden!", "Die Sonne ist sicher. Weiter zum nächsten Tag!"},
    .gameWon = {"Geschafft!", "Alle Angriffe sind abgewehrt. Das Sonnensystem ist gerettet!"},
    .towerSheet = "ABWEHRTURM  BAUREIHE 1",
};

// Row for row the same keys and actions as in the German table, 17 controls and 10 graphics
// switches, so a change to one list belongs in the other too. The names build, demolish and hide
// are the same in both languages.
const PictureWords englishWords = {
    .code = "en",
    .panelHint = "F1: Help   Space: Pause",
    .day = "Day",
    .help = "Help",
    .controlsHeading = "Controls",
    .graphicsHeading = "Graphics",
    .controls = {{"Space", "pause on/off"},
                 {"F1", "help on/off"},
                 {"N", "skip the level"},
                 {"F", "speed 1x / 2x / 3x"},
                 {"H", "health bars on/off"},
                 {"M", "sound off/on"},
                 {"Esc", "quit the game"},
                 {"A / D", "camera left / right"},
                 {"W / S", "camera up / down"},
                 {"Right mouse", "drag: turn the camera"},
                 {"Mouse wheel", "zoom"},
                 {"Click tower", "open the build window"},
                 {"Click planet", "choose it, also in space"},
                 {"Over tower", "the tower's figures"},
                 {"build", "build the tower"},
                 {"demolish", "pull down the last tower"},
                 {"hide", "close the build window"}},
    .graphics = {{"F2", "frame rate"}, {"F3", "wire frame"}, {"F4", "texture quality"}, {"F5", "mipmapping"},
                 {"F6", "rendering mode"}, {"F7", "display lists"}, {"F8", "view frustum culling"},
                 {"F9", "transparency"}, {"F11", "motion blur"}, {"F12", "bloom"}},
    .sunDestroyed = {"The sun is destroyed!", "The aliens were too strong. The day starts again."},
    .dayWon = {"Day survived!", "The sun is safe. On to the next day!"},
    .gameWon = {"Victory!", "Every attack is beaten off. The solar system is saved!"},
    .towerSheet = "DEFENCE TOWER  SERIES 1",
};

}  // namespace

// Holds pointers, not copies, so both tables must last as long as the program, which they do as
// namespace-scope constants.
const PictureWords* const pictureLanguages[] = {&germanWords, &englishWords};
// Worked out from the array, so a further language needs only its table and an entry above; two
// pointers of 8 bytes give 16 / 8 = 2.
const int pictureLanguageCount = sizeof pictureLanguages / sizeof pictureLanguages[0];
