#include "ui/mygui.h"

#include "combat/tower.h"
#include "language/language.h"
#include "math/screen.h"
#include "platform/platform.h"
#include "render/exact_shortcuts.h"
#include "render/world_view.h"
#include "ui/alien_encounters.h"
#include "ui/button_action_listener.h"
#include "ui/day_report.h"
#include "ui/glfw_input.h"
#include "ui/gui_state.h"
#include "ui/guide_pictures.h"
#include "ui/image_font.h"
#include "ui/level_bar.h"
#include "ui/mapped_graphics.h"
#include "ui/night_texts.h"
#include "ui/opengl_glfw_image_loader.h"
#include "ui/palette.h"
#include "ui/tower_figures.h"
#include "ui/tower_picking.h"
#include "ui/tower_price.h"
#include "ui/tower_shop.h"
#include "ui/wave_caller.h"
#include "world/level.h"
#include "world/planet.h"

#include <GL/glew.h>
#include <guichan/exception.hpp>
#include <guichan/gui.hpp>
#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>
#include <guichan/opengl/openglgraphics.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* const fontFile = "data/font/guichan-ff.tga";
const char* const fontGlyphs =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?-+/():;%&`'*#=[]\"";

using palette::black;
using palette::white;
using palette::yellow;
const gcn::Color clear(0, 0, 0, 0);
const gcn::Color faint(0, 0, 0, 50);
const gcn::Color figuresBackground(10, 10, 30, 220);
const gcn::Color figuresFrame(150, 150, 255, 255);

// The panel's places in the layout, each written once.
constexpr int ViewWidth = 824;  // the 3D view, left of the side panel, which takes the rest
// The two tower pictures, and their click areas, which the chosen one's yellow frame fills.
constexpr int PictureLeft = 844;
constexpr int PictureTops[2] = {114, 289};
constexpr int ClickAreaLeft = 840;
constexpr int ClickAreaTops[2] = {110, 285};
constexpr int ClickAreaSize = 170;
// The build window at the top left, widening for a fourth planet; its planets stand in a row.
constexpr int BuildWindowLeft = 10;
constexpr int BuildWindowTop = 10;
constexpr int BuildWindowWidth = 340;
constexpr int BuildWindowHeight = 215;
constexpr int PlanetSpacing = 85;  // from one planet's button, ring and icon to the next one's
// The chosen planet's six slots in a row under the buttons, and the Upgrade button after them.
constexpr int SlotRowTop = 167;
constexpr int SlotSpacing = 34;
// The endless night's two lines in the panel, below the lower tower picture, and under its lost picture.
constexpr int NightLabelsLeft = 25;
constexpr int NightLabelsTop = 478;
constexpr int NightOverLinesTop = 455;

// Transparent click areas over the pictures the GUI paints itself.
void makeInvisible(gcn::Button& button)
{
    button.setBackgroundColor(clear);
    button.setForegroundColor(clear);
    button.setSelectionColor(clear);
    button.setBaseColor(clear);
}

// A button made invisible still blends its whole area, in clear colours, back to what it was:
// while all its colours stay clear and it has no caption, it skips its drawing.
class ClickArea : public gcn::Button {
public:
    void draw(gcn::Graphics* graphics) override
    {
        if (exactShortcuts && allClear()) return;
        gcn::Button::draw(graphics);
    }

private:
    bool allClear() const
    {
        return getCaption().empty() && getBaseColor().a == 0 && getForegroundColor().a == 0 &&
               getBackgroundColor().a == 0 && getSelectionColor().a == 0;
    }
};

template <typename Widget>
std::unique_ptr<Widget> placed(gcn::Container& parent, int x, int y, int width, int height, Widget* widget)
{
    widget->setDimension(gcn::Rectangle(x, y, width, height));
    parent.add(widget);
    return std::unique_ptr<Widget>(widget);
}

// Pictures with words come in the player's language.
std::unique_ptr<gcn::Image> loadPicture(const std::string& file)
{
    return std::unique_ptr<gcn::Image>(gcn::Image::load(language::picturePath(file), true));
}

// The picture when it is wholly opaque and the exact shortcuts are on: drawn in an opaque colour it
// replaces whatever lay below, so it may be copied rather than blended. Null otherwise.
const OpenGLPicture* opaqueWithShortcuts(const gcn::Image* picture)
{
    const auto* loaded = dynamic_cast<const OpenGLPicture*>(picture);
    return exactShortcuts && loaded && loaded->opaque ? loaded : nullptr;
}

void drawPicture(gcn::Graphics& graphics, const gcn::Image* picture, int x, int y)
{
    if (!picture) return;
    // Copying an opaque picture spares reading back every pixel it covers (the panel, the
    // cut-scenes). Not where the scaled picture's edge cuts a pixel: the samples it covers there
    // take the texel beyond its edge (the pixel's centre lies outside), which blending leaves unseen.
    const int width = picture->getWidth(), height = picture->getHeight();
    if (!opaqueWithShortcuts(picture) || graphics.getColor().a != 255 ||
        !platform::screen().coversWholePixelsOnly(x, screenHeight - y - height, width, height)) {
        graphics.drawImage(picture, x, y);
        return;
    }
    GLint factors[4] = {};
    glGetIntegerv(GL_BLEND_SRC_RGB, &factors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &factors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &factors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &factors[3]);
    glBlendFunc(GL_ONE, GL_ZERO);  // blending by these factors is no blending at all
    graphics.drawImage(picture, x, y);
    glBlendFuncSeparate(static_cast<GLenum>(factors[0]), static_cast<GLenum>(factors[1]),
                        static_cast<GLenum>(factors[2]), static_cast<GLenum>(factors[3]));
}

}  // namespace

Mygui::Mygui()
    : widgetGui(std::make_unique<gcn::Gui>()), graphics(std::make_unique<MappedGraphics>()),
      guides(std::make_unique<GuidePictures>())
{
    widgetGui->setGraphics(graphics.get());
    GLFWInput::clearQueues();
    input = std::make_unique<GLFWInput>();
    widgetGui->setInput(input.get());

    GuiState& s = guiState;
    s.scrollIndex = 0;
    s.selectedPlanet = 0;
    s.dayHideTime = 0.0f;
    s.dayNumber = 0;
    s.buildWindowVisible = false;
    s.planetChosen = false;
    s.dayResult.reset();
    s.difficultyCaption = language::translated(difficultyRow(Difficulty::Normal).caption);

    loadFontAndPictures();
    buildWidgets();
}

void Mygui::loadFontAndPictures()
{
    GuiState::Pictures& p = guiState.pictures.emplace();
    try {
        imageLoader = std::make_unique<OpenGLGLFWImageLoader>();
        gcn::Image::setImageLoader(imageLoader.get());
        p.font = loadImageFont(fontFile, fontGlyphs);  // none for a picture the loader refused
        p.panelPicture = loadPicture("data/textures/other/gui.tga");
        for (const TowerType& type : towerTypeTable()) p.towerPictures[type.name] = loadPicture(type.picture);
        for (int i = 0; i < LastDay; ++i) p.dayPictures[i] = loadPicture("data/levels/day" + std::to_string(i + 1) + ".tga");
        p.loserPicture = loadPicture("data/textures/other/cutscenes/loser.tga");
        p.victoryPicture = loadPicture("data/textures/other/cutscenes/victory.tga");
        p.finalPicture = loadPicture("data/textures/other/cutscenes/velmar.tga");
        p.nightOverPicture = loadPicture("data/textures/other/cutscenes/nightover.tga");
        p.selectionRing = loadPicture("data/textures/other/circle.tga");
        p.helpPicture = loadPicture("data/textures/other/help.tga");
        p.reportPicture = loadPicture("data/textures/other/report.tga");
        p.medalPicture = loadPicture("data/textures/other/medal.tga");
        p.optionsPicture = loadPicture("data/textures/other/options.tga");
        if (p.font) gcn::Widget::setGlobalFont(p.font.get());
    } catch (const gcn::Exception& e) {
        // The rest of the pictures stay unset and the widgets keep the library's default font.
        std::fprintf(stderr, "%s\n", e.getMessage().c_str());
    }
}

void Mygui::buildWidgets()
{
    GuiState::Widgets& w = guiState.widgets.emplace();
    listener = std::make_unique<ButtonActionListener>();
    auto button = [this](const char* caption) {
        auto* b = new gcn::Button(caption);
        b->addActionListener(listener.get());
        return b;
    };
    auto clickArea = [this] {
        auto* area = new ClickArea();
        makeInvisible(*area);
        area->addActionListener(listener.get());
        return area;
    };
    auto label = [](const char* caption) { return new gcn::Label(caption); };

    w.topContainer = std::make_unique<gcn::Container>();
    w.topContainer->setDimension(gcn::Rectangle(0, 0, screenWidth, screenHeight));
    w.topContainer->setOpaque(false);
    gcn::Container& top = *w.topContainer;

    w.sidePanel = placed(top, ViewWidth, 0, screenWidth, screenHeight, new gcn::Container());
    w.sidePanel->setOpaque(false);
    gcn::Container& side = *w.sidePanel;

    w.firstTowerButton = placed(top, ClickAreaLeft, ClickAreaTops[0], ClickAreaSize, ClickAreaSize, clickArea());
    w.secondTowerButton = placed(top, ClickAreaLeft, ClickAreaTops[1], ClickAreaSize, ClickAreaSize, clickArea());
    w.scrollUpButton = placed(side, 20, 90, 160, 20, button(""));
    w.scrollUpButton->setBaseColor(faint);
    w.scrollDownButton = placed(side, 20, 457, 160, 20, button(""));
    w.scrollDownButton->setBaseColor(faint);

    w.creditsCaption = placed(side, 25, 15, 75, 20, label("Credits:"));
    w.healthCaption = placed(side, 25, 40, 75, 20, label("Health:"));
    w.healthLabel = placed(side, 100, 40, 100, 20, label("health"));
    w.creditsLabel = placed(side, 100, 15, 100, 20, label("resource"));
    w.speedLabel = placed(side, 25, 65, 150, 20, label("Tempo: 1x"));
    w.speedLabel->setVisible(false);
    w.difficultyLabel = placed(side, 25, 480, 150, 20, label("Normal"));
    w.difficultyLabel->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        w.nightLabels[i] = placed(side, NightLabelsLeft, NightLabelsTop + 20 * i, 160, 20, label(""));
        w.nightLabels[i]->setVisible(false);
    }

    w.messageLabel = placed(top, 300, 550, 400, 15, label("window"));
    w.messageLabel->setBaseColor(black);
    w.messageLabel->setVisible(false);
    w.frameRateLabel = placed(top, 10, 10, 150, 15, label("fps"));
    w.frameRateLabel->setBaseColor(black);
    w.frameRateLabel->setVisible(false);

    w.buildWindow = placed(top, BuildWindowLeft, BuildWindowTop, BuildWindowWidth, BuildWindowHeight, new gcn::Window("Building"));
    w.buildWindow->setBaseColor(black);
    w.buildWindow->setMovable(false);
    w.buildWindow->setVisible(false);
    gcn::Window& window = *w.buildWindow;
    for (int i = 0; i < GuiState::MaxPlanets; ++i) {
        w.planetButtons[i] = placed(window, 8 + PlanetSpacing * i, 4, 60, 60, clickArea());
    }
    w.buildButton = placed(window, 20, 115, 80, 20, button("build"));
    w.buildButton->setBaseColor(black);
    w.hideButton = placed(window, 220, 115, 80, 20, button("hide"));
    w.hideButton->setBaseColor(black);
    w.demolishButton = placed(window, 120, 115, 80, 20, button("demolish"));
    w.demolishButton->setBaseColor(black);
    w.freeSlotsCaption = placed(window, 110, 85, 120, 20, label(language::translated("Freie Slots:")));
    w.aimButton = placed(window, 20, 140, 180, 20, button(""));
    w.aimButton->setBaseColor(black);
    w.refundLabel = placed(window, 210, 142, 125, 16, label(""));
    w.refundLabel->setVisible(false);
    for (int slot = 0; slot < Planet::MaxSlots; ++slot)
        w.slotButtons[slot] = placed(window, 20 + SlotSpacing * slot, SlotRowTop, SlotSpacing - 4, 20, button("-"));
    w.upgradeButton = placed(window, 20 + SlotSpacing * Planet::MaxSlots, SlotRowTop, 110, 20, button(""));
    w.upgradeButton->setBaseColor(black);
    w.upgradeButton->setVisible(false);

    widgetGui->setTop(w.topContainer.get());
}

Mygui::~Mygui()
{
    levelBar.reset();
    widgetGui->setTop(nullptr);
    guiState.widgets.reset();  // children before parents: see the declaration order of the widgets
    widgetGui->setInput(nullptr);
    if (guiState.pictures && guiState.pictures->font) gcn::Widget::setGlobalFont(nullptr);
    guiState.pictures.reset();
    if (gcn::Image::getImageLoader() == imageLoader.get()) gcn::Image::setImageLoader(nullptr);
    guiState.planetList.clear();
    // The state outlives this GUI: nothing in it may point at the game that made it.
    guiState.shop = nullptr;
    guiState.caller = nullptr;
    guiState.worldView = nullptr;
}

void Mygui::changeLanguage()
{
    // The widgets must not draw with the old font while it goes.
    gcn::Widget::setGlobalFont(nullptr);
    loadFontAndPictures();
    guiState.widgets->freeSlotsCaption->setCaption(language::translated("Freie Slots:"));
}

void Mygui::setGame(TowerShop* game) { guiState.shop = game; }

void Mygui::setWaveCaller(WaveCaller* game) { guiState.caller = game; }

void Mygui::setWorldView(const WorldView* view) { guiState.worldView = view; }

void Mygui::setEncounters(const AlienEncounters* met) { encounters = met; }

void Mygui::setPlanets(std::span<Planet* const> planets)
{
    GuiState& s = guiState;
    s.planetList.assign(planets.begin(), planets.end());
    if (s.planetList.size() > GuiState::MaxPlanets) {
        std::fprintf(stderr, "[warn] [gui] the level has %zu planets; the build window offers the first %d\n",
                     s.planetList.size(), GuiState::MaxPlanets);
        s.planetList.resize(GuiState::MaxPlanets);
    }
    s.selectedPlanet = 0;
    s.pickedPlanet = s.pickedSlot = -1;  // a new level's planets have no tower picked
    const int n = static_cast<int>(s.planetList.size());
    const int width = std::max(PlanetSpacing * n + 8, BuildWindowWidth);
    if (s.widgets->buildWindow)
        s.widgets->buildWindow->setDimension(gcn::Rectangle(BuildWindowLeft, BuildWindowTop, width, BuildWindowHeight));
    for (int i = 0; i < n; ++i) s.planetIcons[i].setTexture(s.planetList[i]->texturePath.c_str());
}

void Mygui::setTowerTypes(const std::vector<std::string>& names)
{
    GuiState& s = guiState;
    s.towerTypeList = names;
    if (s.towerTypeList.size() > GuiState::MaxTowerTypes) {
        std::fprintf(stderr, "[warn] [gui] the level has %zu tower types; the panel offers the first %d\n",
                     s.towerTypeList.size(), GuiState::MaxTowerTypes);
        s.towerTypeList.resize(GuiState::MaxTowerTypes);
    }
    s.towerTypeCount = static_cast<int>(s.towerTypeList.size());
    // A new list starts at its top, or a list shorter than the last would show pictures past its end.
    s.scrollIndex = 0;
    s.widgets->scrollUpButton->setBaseColor(faint);
    s.widgets->scrollDownButton->setBaseColor(s.towerTypeCount > 2 ? clear : faint);
}

void Mygui::setLevel(const Level* level) { levelBar = level ? std::make_unique<LevelBar>(*level) : nullptr; }

void Mygui::forgetLevel()
{
    GuiState& s = guiState;
    setPlanets({});
    setTowerTypes({});
    setLevel(nullptr);
    s.selectedTowerType = 0;
    s.dayHideTime = 0.0f;  // the day's picture goes with it
    s.buildWindowVisible = false;
    s.widgets->buildWindow->setVisible(false);
    s.widgets->freeSlotsLabel.reset();
}

void Mygui::showDay(int day)
{
    guiState.dayHideTime = guiState.guiClock + 5.0f;
    guiState.dayNumber = day;
}

void Mygui::showDifficulty(Difficulty difficulty)
{
    guiState.difficultyCaption = language::translated(difficultyRow(difficulty).caption);
    guiState.widgets->difficultyLabel->setCaption(guiState.difficultyCaption);
    guiState.widgets->difficultyLabel->setVisible(difficulty != Difficulty::Normal);
}

void Mygui::setDayResult(const DayRecord& day, const DayRecord* planner, int medals, int medalTotal)
{
    guiState.dayResult = GuiState::DayResult{day, planner ? std::optional<DayRecord>(*planner) : std::nullopt, medals, medalTotal};
}

void Mygui::showMessage(const std::string& text, float seconds) { guiState.showMessage(text, seconds); }

void Mygui::showFrameRate(float framesPerSecond, float worldDrawSeconds)
{
    guiState.widgets->frameRateLabel->setCaption(figureText(framesPerSecond) + " - " + figureText(worldDrawSeconds));
    guiState.widgets->frameRateLabel->setVisible(true);
}

void Mygui::hideFrameRate() { guiState.widgets->frameRateLabel->setVisible(false); }

void Mygui::update(float dt, const GuiReadings& shown)
{
    widgetGui->logic();
    if (levelBar && !shown.paused && !shown.helpShown) levelBar->update(shown.levelTime, shown.nextGroupStart);
    updateLabels(shown);
    guiState.shown = shown;
    guiState.guiClock += dt;
}

void Mygui::updateLabels(const GuiReadings& shown)
{
    GuiState& s = guiState;
    s.widgets->creditsLabel->setCaption(std::to_string(shown.credits));
    s.widgets->healthLabel->setCaption(figureText(shown.sunHealth));
    s.widgets->speedLabel->setVisible(shown.gameSpeed != 1);
    if (shown.gameSpeed != 1)
        s.widgets->speedLabel->setCaption(language::translated("Tempo: %s", std::to_string(shown.gameSpeed) + "x"));
    if (s.guiClock > s.messageHideTime) s.widgets->messageLabel->setVisible(false);

    // The choices of the chosen planet: how its towers aim, and what undoing its newest tower
    // would pay back, counting down.
    const Planet* planet = s.selectedPlanetOrNull();
    s.widgets->aimButton->setCaption(planet ? aimLine(planet->aim) : "");
    updateSlotRow();
    const TowerShop::Refund back = planet && s.shop ? s.shop->refund(*planet) : TowerShop::Refund{};
    s.widgets->refundLabel->setVisible(back.credits > 0);
    if (back.credits > 0)
        s.widgets->refundLabel->setCaption(language::translated("Zurueck: %s", std::to_string(back.credits)) + " (" +
                                           std::to_string(static_cast<int>(std::ceil(back.secondsLeft))) + " s)");

    // The endless night's time and aliens stopped, under the difficulty's name when it shows.
    const std::vector<std::string> night = shown.night ? nightPanelLines(*shown.night) : std::vector<std::string>();
    const int nightTop = NightLabelsTop + (s.widgets->difficultyLabel->isVisible() ? 22 : 0);
    for (std::size_t i = 0; i < 2; ++i) {
        s.widgets->nightLabels[i]->setY(nightTop + 20 * static_cast<int>(i));
        s.widgets->nightLabels[i]->setVisible(i < night.size());
        if (i < night.size()) s.widgets->nightLabels[i]->setCaption(night[i]);
    }
}

void Mygui::showNightOver(const NightScore& night, const NightScore& best)
{
    guiState.nightOverLines = nightOverLines(night, best);
}

bool Mygui::callFromLevelBar(int x, int y)
{
    if (!levelBar || !guiState.caller || !levelBar->nextMarkHit(x, y)) return false;
    guiState.caller->callNextGroup();
    return true;
}

gcn::Rectangle Mygui::opaqueArea() const
{
    const OpenGLPicture* panel = guiState.pictures ? opaqueWithShortcuts(guiState.pictures->panelPicture.get()) : nullptr;
    if (!panel) return {};
    // What lies off the layout is clipped away.
    return {ViewWidth, 0, std::min(panel->getWidth(), screenWidth - ViewWidth), std::min(panel->getHeight(), screenHeight)};
}

void Mygui::draw(int fade, int cutScene, bool showHelp, bool showReport, const PlayerOptions* options)
{
    const GuiState& s = guiState;
    gcn::OpenGLGraphics& g = *graphics;
    g._beginDraw();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    g.setColor(white);
    drawPicture(g, s.pictures->panelPicture.get(), ViewWidth, 0);

    // A yellow frame around the chosen tower picture.
    const gcn::Image* upper = s.towerPictureAt(s.scrollIndex);
    const gcn::Image* lower = s.towerPictureAt(s.scrollIndex + 1);
    if (s.buildWindowVisible) {
        g.setColor(yellow);
        if (s.selectedTowerType == s.scrollIndex && upper) {
            g.fillRectangle(gcn::Rectangle(ClickAreaLeft, ClickAreaTops[0], upper->getWidth() + 8, upper->getHeight() + 8));
        }
        if (s.selectedTowerType - s.scrollIndex == 1 && lower) {
            g.fillRectangle(gcn::Rectangle(ClickAreaLeft, ClickAreaTops[1], lower->getWidth() + 8, lower->getHeight() + 8));
        }
    }
    g.setColor(white);
    drawPicture(g, upper, PictureLeft, PictureTops[0]);
    drawPicture(g, lower, PictureLeft, PictureTops[1]);
    for (int shown = 0; shown < 2; ++shown) drawTowerPrice(g, s, s.scrollIndex + shown, PictureLeft, PictureTops[shown]);
    g.setColor(white);
    g._endDraw();

    widgetGui->draw();

    g._beginDraw();
    if (s.buildWindowVisible) {
        drawPicture(g, s.pictures->selectionRing.get(), PlanetSpacing * s.selectedPlanet + 17, 28);
        for (std::size_t i = 0; i < s.planetList.size(); ++i) s.planetIcons[i].draw(50 + PlanetSpacing * int(i), 60, 30, 30);
    }
    if (levelBar) levelBar->draw(g);

    if (hintShown && s.pictures->font) guides->drawHint(g, *s.pictures->font, *hintShown);
    // The figures of the tower type under the mouse, beside its picture, with how the chosen
    // planet's towers aim; or the picked tower's, under the mouse when it rests on that tower.
    for (int shown = 0; shown < 2; ++shown) {
        const gcn::Rectangle area(ClickAreaLeft, ClickAreaTops[shown], ClickAreaSize, ClickAreaSize);
        const int typeIndex = s.scrollIndex + shown;
        if (area.isPointInRect(s.shown.mouseX, s.shown.mouseY) && typeIndex < s.towerTypeCount)
            drawFigures(towerFigureLines(s.towerTypeList[typeIndex]), ClickAreaLeft - 20, PictureTops[shown], true);
    }
    if (const Tower* picked = pickedTowerUnderMouse())
        drawFigures(pickedTowerLines(*picked), s.shown.mouseX + 20, s.shown.mouseY + 20, false);

    // The day picture drops in from above, lingers near the middle and falls out at the bottom.
    if (s.dayHideTime > s.guiClock && s.dayNumber >= 1 && s.dayNumber <= LastDay) {
        const float t = s.dayHideTime - s.guiClock;
        const int y = static_cast<int>((-0.25f * t * t * t + 1.7125f * t * t - 4.1825f * t + 7.58f) * 100.0f);
        g.setColor(white);
        drawPicture(g, s.pictures->dayPictures[s.dayNumber - 1].get(), 162, y);
    }

    // A black veil of alpha 0 blends to exactly what lies below it: skip that full-screen pass.
    if (fade <= 255 && (fade != 0 || !exactShortcuts)) {
        g.setColor(gcn::Color(0, 0, 0, fade));
        g.fillRectangle(gcn::Rectangle(0, 0, screenWidth, screenHeight));
    } else if (fade > 255) {
        g.setColor(white);
        const bool nightOver = cutScene == NightOverScene;
        const auto& cutScenePicture = cutScene == 0 ? s.pictures->loserPicture : cutScene == 1 ? s.pictures->victoryPicture
                                      : nightOver ? s.pictures->nightOverPicture : s.pictures->finalPicture;
        drawPicture(g, cutScenePicture.get(), 0, 0);
        if (nightOver)
            drawNightOverLines();
        else
            drawDayNotes(g, s, cutScene);
    }
    if (encounters && encounters->holdsPlay() && s.pictures->font) {
        g._endDraw();
        guides->drawCards(g, *s.pictures->font, *encounters, s.guiClock);
        g._beginDraw();
    }
    if (showHelp) {
        g.setColor(white);
        drawPicture(g, s.pictures->helpPicture.get(), 200, 200);
    }
    if (showReport) drawDayReport(g, s);
    if (options && s.pictures->font) s.options.draw(g, *s.pictures->font, s.pictures->optionsPicture.get(), *options);
    g._endDraw();
}

void Mygui::drawFigures(std::vector<std::string> lines, int x, int top, bool leftOfX)
{
    const GuiState& s = guiState;
    if (!s.pictures || !s.pictures->font || lines.empty()) return;
    if (const Planet* planet = s.selectedPlanetOrNull()) lines.push_back(aimLine(planet->aim));
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, s.pictures->font->getWidth(line));
    const int lineHeight = s.pictures->font->getHeight() + 4;
    const int count = static_cast<int>(lines.size());
    const int height = lineHeight * count + 12;
    // Kept on the screen: beside the mouse near an edge it moves inwards.
    const int left = std::clamp(leftOfX ? x - width - 20 : x, 0, std::max(0, screenWidth - width - 20));
    const gcn::Rectangle panel(left, std::clamp(top, 0, std::max(0, screenHeight - height)), width + 20, height);

    gcn::OpenGLGraphics& g = *graphics;
    g.setFont(s.pictures->font.get());
    // The build window's planet icons leave texturing on; the panel's fill must not be textured.
    glDisable(GL_TEXTURE_2D);
    g.setColor(figuresBackground);
    g.fillRectangle(panel);
    g.setColor(figuresFrame);
    g.drawRectangle(panel);
    g.setColor(white);
    for (int i = 0; i < count; ++i) g.drawText(lines[i], panel.x + 10, panel.y + 8 + i * lineHeight);
}

void Mygui::drawNightOverLines()
{
    const GuiState& s = guiState;
    if (!s.pictures->font) return;
    gcn::OpenGLGraphics& g = *graphics;
    g.setFont(s.pictures->font.get());
    g.setColor(white);
    const int lineHeight = s.pictures->font->getHeight() + 8;
    for (std::size_t i = 0; i < s.nightOverLines.size(); ++i) {
        const std::string& line = s.nightOverLines[i];
        g.drawText(line, (screenWidth - s.pictures->font->getWidth(line)) / 2, NightOverLinesTop + lineHeight * static_cast<int>(i));
    }
}

bool Mygui::pickPlanetAt(int x, int y)
{
    GuiState& s = guiState;
    if (!s.worldView || x >= ViewWidth) return false;
    if (s.buildWindowVisible && s.widgets->buildWindow->getDimension().isPointInRect(x, y)) return false;
    Vector from, direction;
    if (!s.worldView->rayThrough(x, y, from, direction)) return false;
    if (pickTowerOnRay(from, direction)) {
        openBuildWindowOnPlanet();
        return true;
    }
    int nearest = -1;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < s.planetList.size(); ++i) {
        const Planet& planet = *s.planetList[i];
        const float distance = rayHitsSphere(from, direction, planet.position, planet.radius);
        if (distance >= 0.0f && (nearest < 0 || distance < nearestDistance)) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    if (nearest < 0) return false;
    s.selectedPlanet = nearest;
    s.planetChosen = true;
    openBuildWindowOnPlanet();
    return true;
}

void Mygui::openBuildWindowOnPlanet()
{
    // Opened as a tower picture opens it, with the tower type chosen last.
    guiState.buildWindowVisible = true;
    guiState.widgets->buildWindow->setVisible(true);
    refreshBuildWindow();
}

void Mygui::refreshBuildWindow()
{
    GuiState& s = guiState;
    s.widgets->freeSlotsLabel.reset();
    const Planet* planet = s.selectedPlanetOrNull();
    s.widgets->freeSlotsLabel = placed(*s.widgets->buildWindow, 220, 85, 10, 20,
                              new gcn::Label(std::to_string(planet ? planet->freeSlotCount() : 0)));
}
