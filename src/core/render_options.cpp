/*
 * Turns function-key presses into changes of rendering state and confirms each on screen. update()
 * refreshes the frame-rate line on a countdown, then hands each pressed key to act() as its
 * distance from Escape. act() flips a flag in toggled or advances a setting kept elsewhere,
 * applies it and reports through say(). The message target is shared by the whole file and set by
 * the constructor, so an object must be built before any update.
 */
#include "core/render_options.h"

#include "core/game_state.h"
#include "language/language.h"
#include "platform/keys.h"
#include "render/draw_mode.h"
#include "render/frustum.h"
#include "render/texture.h"
#include "ui/mygui.h"

#include <GL/glew.h>

#include <cmath>

namespace {

// Not owned, and shared by all RenderOptions objects: the one constructed last decides where
// messages go.
Mygui* messages = nullptr;  // the GUI given to the constructor; every confirmation goes there

void say(const char* german) { messages->showMessage(language::translated(german), 1.5f); }

// The handled keys in the order they are checked each frame; F10 does nothing.
constexpr int handledKeys[] = {key::F2, key::F3, key::F4, key::F5, key::F6,
                               key::F7, key::F8, key::F9, key::F11, key::F12};

// Indexed by the value the matching cycle function returns. N_ only marks a text for translation;
// the lookup happens in say() when the key is pressed.
const char* const textureFilterMessages[] = {N_("Texturqualitaet: Nearest Neighbor"), N_("Texturqualitaet: Bilinear")};
const char* const mipmapFilterMessages[] = {N_("MipMapping-Qualitaet: Aus"), N_("MipMapping-Qualitaet: Nearest Neighbor"),
                                            N_("MipMapping-Qualitaet: Bilinear")};
const char* const drawModeMessages[] = {N_("Rendering: Immediate Mode"), N_("Rendering: Vertex Arrays"), N_("Rendering: VBO")};

// N comes from the table itself, so a choice outside it shows no message instead of reading past
// the end.
template <int N>
void sayChoice(const char* const (&texts)[N], int choice)
{
    if (choice >= 0 && choice < N) say(texts[choice]);
}

}  // namespace

RenderOptions::RenderOptions(Mygui* gui) { messages = gui; }

void RenderOptions::update(float dt, float fps, const FrameInput& input)
{
    frameRateTimer -= dt;
    if (frameRateTimer <= 0.0f) {
        // Restarts in full without carrying the overshoot: with frames of 0.02 s the line is
        // refreshed every 17th frame, after 0.34 s. The countdown also runs while the display is
        // off, so the line can appear up to 0.33 s after F2.
        frameRateTimer = 0.33f;
        // Whole frames per second; a frame of zero length has no rate, shown as 0.
        if (toggled[key::F2 - key::Escape]) messages->showFrameRate(std::isfinite(fps) ? std::trunc(fps) : 0.0f, worldDrawTime);
    }

    for (const int keyCode : handledKeys)
        if (input.pressed(keyCode)) act(keyCode - key::Escape);
}

// index must lie within toggled even for keys without a case, because the reference is taken
// before the switch.
void RenderOptions::act(int index)
{
    bool& on = toggled[index];
    switch (index + key::Escape) {
    case key::F2:
        on = !on;
        if (!on) messages->hideFrameRate();
        say(on ? N_("Framerateanzeige ein") : N_("Framerateanzeige aus"));
        break;
    case key::F3:
        on = !on;
        glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
        say(on ? N_("Wire Frame ein") : N_("Wire Frame aus"));
        break;
    case key::F4:
        // F4 to F7 leave toggled untouched; their current setting lives behind the functions
        // called here.
        sayChoice(textureFilterMessages, cycleTextureFilter());
        break;
    case key::F5:
        sayChoice(mipmapFilterMessages, cycleMipmapFilter());
        break;
    case key::F6:
        sayChoice(drawModeMessages, DrawMode::instance().cycleMode());
        break;
    case key::F7:
        say(DrawMode::instance().toggleDisplayLists() ? N_("Rendering: Display Lists Off") : N_("Rendering: Display Lists On"));
        break;
    case key::F8:  // on means culling is off
        on = !on;
        // toggled starts false, so the first press switches culling off.
        setFrustumCulling(!on);
        say(on ? N_("Viewfrustumculling aus") : N_("Viewfrustumculling ein"));
        break;
    case key::F9:  // on means transparency is off
        on = !on;
        // Particle drawing sets only the blend function and relies on this switch for whether
        // blending happens.
        if (on) glDisable(GL_BLEND); else glEnable(GL_BLEND);
        say(on ? N_("Transparenz aus") : N_("Transparenz ein"));
        break;
    case key::F11:
        on = !on;
        motionBlurEnabled = on;
        say(on ? N_("Motionblur ein") : N_("Motionblur aus"));
        break;
    case key::F12:
        on = !on;
        bloomEnabled = on;
        say(on ? N_("Bloom ein") : N_("Bloom aus"));
        break;
    default:
        break;
    }
}
