/*
 * Draws one lit, spinning model into a rectangle of a picture that is already under way. The
 * kind's sheet gives the model, its colours and its forward direction, and the model is kept for
 * later calls. The GL attributes and both matrices are saved, replaced by a small scene of their
 * own, and put back at the end.
 */
#include "ui/alien_portraits.h"

#include "math/pi.h"
#include "math/screen.h"
#include "models/md2_model.h"
#include "platform/platform.h"
#include "render/draw_mode.h"
#include "render/shader.h"
#include "world/enemy.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float DegreesPerSecond = 40.0f;
constexpr float TiltDegrees = 20.0f;   // seen a little from above
constexpr double FieldOfView = 30.0;   // degrees, across the square

}  // namespace

// Both are defined here because destroying the map's unique_ptrs needs the complete Md2Model,
// which the header only declares.
AlienPortraits::AlienPortraits() = default;
AlienPortraits::~AlienPortraits() = default;

void AlienPortraits::draw(const std::string& kind, int x, int y, int width, int height, float seconds)
{
    const EnemyKindSheet* sheet = enemyKindSheet(kind);
    if (!sheet) return;
    // The lookup adds an empty entry for a new kind, and the reference lets the model made below
    // land in the map.
    std::unique_ptr<Md2Model>& model = models[kind];
    if (!model) {
        model = std::make_unique<Md2Model>(sheet->modelName);
        if (const GameObject* colours = sheet->colours) {
            model->setDiffuse(colours->diffuse);
            model->setAmbient(colours->ambient);
            model->setSpecular(colours->specular);
            model->setShininess(colours->shininess);
        }
    }
    // Leaves before any GL state is pushed, so there is nothing to pop.
    if (!model->data) return;

    // Layout y counts down from the top, while this call wants the lower edge counted from the
    // bottom: in a layout 768 high, y 100 and height 200 give 468.
    const PixelRect square = platform::screen().toFramebuffer(x, screenHeight - y - height, width, height);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glViewport(square.x, square.y, square.width, square.height);
    // A clear ignores the viewport but obeys the scissor; without it the depth of the whole window
    // would go.
    glScissor(square.x, square.y, square.width, square.height);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glDisable(GL_BLEND);

    // The model's largest extent fills the square's height at any size it has in play; the light
    // stands at the eye, full and without falling off, whatever the sun's light does in play.
    const float radius = std::max(model->boundingSphere().radius, 1e-3f);
    // With the model scaled to radius 1, 1 / tan(15 degrees) is about 3.73, and the factor 1.1
    // makes it 4.1, which leaves a tenth of margin around the model.
    const double distance = 1.0 / std::tan(FieldOfView / 2.0 * pi / 180.0) * 1.1;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(FieldOfView, static_cast<double>(width) / std::max(height, 1), distance * 0.2, distance * 3.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const GLfloat atTheEye[] = {0.0f, 0.0f, 0.0f, 1.0f}, full[] = {1.0f, 1.0f, 1.0f, 1.0f}, soft[] = {0.35f, 0.35f, 0.35f, 1.0f};
    // GL transforms the position by the current modelview, so this must come while that is still
    // the identity; after the turns below, the light would circle with the model.
    glLightfv(GL_LIGHT0, GL_POSITION, atTheEye);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, full);
    glLightfv(GL_LIGHT0, GL_AMBIENT, soft);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.0f);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.0f);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.0f);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180.0f);
    // The calls reach the vertices in reverse order: face the viewer, shrink, spin, tilt, move
    // away. The tilt therefore stays fixed while the model spins, one full turn in 9 seconds.
    glTranslated(0.0, 0.0, -distance);
    glRotatef(TiltDegrees, 1.0f, 0.0f, 0.0f);
    glRotatef(seconds * DegreesPerSecond, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f / radius, 1.0f / radius, 1.0f / radius);
    // Facing the viewer as it would face the sun, before the spin takes it round.
    const FacingTurn turn = facingTurn(sheet->forward, Vector(0.0f, 0.0f, 1.0f));
    glRotatef(turn.degrees, turn.axis.x, turn.axis.y, turn.axis.z);

    useProgram("phong");
    if (DrawMode::instance().mode != DrawMode::Immediate)
        model->drawFrame(0.0f);
    else
        model->drawAnimated(seconds * 10.0f);
    useProgram(nullptr);

    // The attribute stack does not hold matrices, so each one is popped from its own stack.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
