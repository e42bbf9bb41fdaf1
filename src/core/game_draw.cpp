// One frame of play on screen: the world left of the GUI panel, the effects, post-processing, GUI.
#include "core/game.h"

#include "effects/hit.h"
#include "combat/laser.h"
#include "core/draw_stages.h"
#include "core/frame_timer.h"
#include "core/game_phase.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "math/screen.h"
#include "render/camera.h"
#include "render/exact_shortcuts.h"
#include "render/frustum.h"
#include "render/offscreen.h"
#include "render/shader.h"
#include "render/world_projection.h"
#include "ui/mygui.h"
#include "ui/range_rings.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"
#include "world/level.h"
#include "world/planet.h"
#include "world/skybox.h"

#include <GL/glew.h>

namespace {

void stageEnded(DrawStage stage)
{
    if (drawStageEnded) drawStageEnded(stage);
}

// Clears the colour of the framebuffer outside `kept` (the GUI panel's side and any bars), one band
// per side. A software rasteriser pays for every sample a clear writes, even where the sky then
// overwrites them all.
void clearColourAround(const PixelRect& kept)
{
    const int width = platform::screen().framebufferWidth(), height = platform::screen().framebufferHeight();
    const PixelRect bands[] = {
        {0, 0, kept.x, height},
        {kept.x + kept.width, 0, width - kept.x - kept.width, height},
        {kept.x, 0, kept.width, kept.y},
        {kept.x, kept.y + kept.height, kept.width, height - kept.y - kept.height},
    };
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& band : bands) {
        if (band.width <= 0 || band.height <= 0) continue;
        glScissor(band.x, band.y, band.width, band.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glPopAttrib();
}

// The framebuffer pixels whose colour the frame replaces whatever they held: the 3D view, where the
// sky covers every sample, joined by the GUI's opaque panel when that covers whole pixels from
// the view's very edge (at some window sizes its edge cuts a pixel column, which then needs its
// clear).
PixelRect replacedByPictures(const gcn::Rectangle& area)
{
    const PixelRect view = worldViewport();
    const PixelRect panel =
        platform::screen().wholePixelsIn(area.x, screenHeight - area.y - area.height, area.width, area.height);
    if (panel.width <= 0 || panel.x != view.x + view.width || panel.y != view.y || panel.height != view.height)
        return view;
    return {view.x, view.y, view.width + panel.width, view.height};
}

}  // namespace

void Game::draw(const FrameTimer& timer)
{
    const float dt = static_cast<float>(timer.delta());
    const bool postProcessing = bloomEnabled || motionBlurEnabled;
    if (postProcessing) bindOffscreenBuffer(0);

    applyWorldProjection();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    // Motion blur keeps the colour of the earlier frames in its texture. Where the sky will replace
    // every pixel of the 3D view (and the panel's picture those beside it), only the rest of the
    // framebuffer needs its colour cleared: on a software rasteriser a clear that leaves part of
    // the framebuffer alone is drawn like any other quad.
    const bool skyReplacesView = exactShortcuts && skybox->replacesView();
    glClear(motionBlurEnabled || skyReplacesView ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (skyReplacesView && !motionBlurEnabled)
        clearColourAround(postProcessing ? worldViewport() : replacedByPictures(gui->opaqueArea()));
    stageEnded(DrawStage::Clear);

    camera.apply();
    extractFrustum();
    view.capture(worldViewWidth, screenHeight);  // in layout pixels, where the mouse reports

    skybox->draw(dt);
    stageEnded(DrawStage::Sky);
    sun.draw(dt);
    stageEnded(DrawStage::Sun);

    // Only the lit world goes through the per-pixel lighting program.
    useProgram("phong");
    // Without a level (after unloadLevel) the sky, the sun and the GUI still draw.
    const bool worldShown = level && !gameCompleted;
    if (worldShown) {
        const float t0 = static_cast<float>(platform::time());
        for (Planet* planet : level->activePlanets()) planet->draw(dt);
        stageEnded(DrawStage::PlanetsAndTowers);
        // A copy, so that whatever an enemy's draw does to the list cannot upset the walk.
        const std::vector<Enemy*> enemies = EnemyManager::instance().enemies();
        for (Enemy* enemy : enemies)
            if (!enemy->finished) enemy->draw(dt);
        // Subtracted in double: two float clock readings differ only in steps of 0.06 ms after
        // ten minutes of play.
        worldDrawTime = static_cast<float>(platform::time() - t0);
        stageEnded(DrawStage::Enemies);
    }
    useProgram(nullptr);
    if (worldShown && healthBarsVisible) healthBars.draw(EnemyManager::instance().enemies());
    if (worldShown) drawRangeRings(view);
    stageEnded(DrawStage::BarsAndRings);

    // Blended effects come after the opaque world, so they never hide what lies behind them.
    sun.drawCorona();
    stageEnded(DrawStage::Sun);
    hits().draw();
    explosions.draw();
    Laser::instance().draw();
    stageEnded(DrawStage::Effects);

    platform::setViewport(0, 0, screenWidth, screenHeight);
    // Post-processing before the GUI, so the panel is never blurred or bloomed.
    if (postProcessing) postProcess(motionBlurEnabled, bloomEnabled);
    stageEnded(DrawStage::PostProcessing);
    const std::optional<PlayerOptions> shownOptions = gamePhase.optionsShown ? std::optional(options()) : std::nullopt;
    gui->draw(fadeValue, fadeMode, helpVisible, gamePhase.reportShown, shownOptions ? &*shownOptions : nullptr);
    stageEnded(DrawStage::Gui);
    platform::swapBuffers();
    stageEnded(DrawStage::Swap);
}
