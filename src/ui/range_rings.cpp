#include "ui/range_rings.h"

#include "combat/tower.h"
#include "render/world_view.h"
#include "ui/gui_state.h"
#include "ui/wave_caller.h"
#include "world/planet.h"

#include <GL/glew.h>

#include <cmath>

namespace {

constexpr int Segments = 72;
constexpr float MarkerScale = 1.3f;  // the planet's ring, in planet radii
// The chosen planet's ring is dashed and thicker, so that no eye takes it for a tower's reach,
// which is a whole thin line.
constexpr int DashOn = 4, DashOff = 2;  // segments
constexpr float MarkerWidth = 3.0f;

struct Rgba {
    float r, g, b, a;
};
const Rgba Halo = {0.0f, 0.0f, 0.0f, 0.55f};          // under every line, so it reads on the sun
const Rgba Marker = {1.0f, 1.0f, 0.0f, 1.0f};         // the panel's yellow frame
const Rgba Picked = {1.0f, 0.55f, 0.0f, 1.0f};        // the picked tower, and its reach
constexpr float PickedRing = 0.6f;                    // round the picked tower, in planet radii
const Rgba NewReach = {0.6f, 0.8f, 1.0f, 0.9f};
const Rgba NewReachFill = {0.6f, 0.8f, 1.0f, 0.12f};
const Rgba StandingReach = {1.0f, 1.0f, 1.0f, 0.25f};
const Rgba Ghost = {0.85f, 0.9f, 1.0f, 0.6f};
const Rgba GhostFill = {0.85f, 0.9f, 1.0f, 0.12f};
const Rgba GhostReach = {0.6f, 0.8f, 1.0f, 0.4f};

// The circle in which the eye sees a sphere's outline: its centre, its radius and two axes across
// the line of sight. False when the eye is inside the sphere.
struct Outline {
    Vector centre, across, up;
    float radius;
};

bool outlineOf(const Vector& eye, const Vector& centre, float radius, Outline& outline)
{
    const Vector toCentre = centre - eye;
    const float d2 = toCentre.dot(toCentre);
    if (!(d2 > radius * radius)) return false;
    const float shrink = radius * radius / d2;
    outline.centre = eye + Vector(toCentre.x * (1.0f - shrink), toCentre.y * (1.0f - shrink), toCentre.z * (1.0f - shrink));
    outline.radius = radius * std::sqrt(1.0f - shrink);
    Vector sight = toCentre;
    sight.normalize();
    // Any axis not along the line of sight will do for building the two across it.
    const Vector helper = std::fabs(sight.y) < 0.9f ? Vector(0, 1, 0) : Vector(1, 0, 0);
    outline.across.cross(sight, helper);
    outline.across.normalize();
    outline.up.cross(outline.across, sight);
    return true;
}

Vector circlePoint(const Outline& o, int i)
{
    const float angle = 2.0f * 3.14159265f * static_cast<float>(i % Segments) / Segments;
    const float c = std::cos(angle) * o.radius, s = std::sin(angle) * o.radius;
    return o.centre + Vector(c * o.across.x + s * o.up.x, c * o.across.y + s * o.up.y, c * o.across.z + s * o.up.z);
}

void emitCircle(const Outline& o)
{
    for (int i = 0; i < Segments; ++i) {
        const Vector p = circlePoint(o, i);
        glVertex3f(p.x, p.y, p.z);
    }
}

// The circle whole, or in dashes of DashOn segments with DashOff left out after each.
void strokeCircle(const Outline& o, bool dashed)
{
    if (!dashed) {
        glBegin(GL_LINE_LOOP);
        emitCircle(o);
        glEnd();
        return;
    }
    glBegin(GL_LINES);
    for (int i = 0; i < Segments; ++i) {
        if (i % (DashOn + DashOff) >= DashOn) continue;
        const Vector a = circlePoint(o, i), b = circlePoint(o, i + 1);
        glVertex3f(a.x, a.y, a.z);
        glVertex3f(b.x, b.y, b.z);
    }
    glEnd();
}

void ring(const Outline& o, const Rgba& colour, float width, bool halo, bool dashed = false)
{
    if (halo) {
        glLineWidth(width + 3.0f);
        glColor4f(Halo.r, Halo.g, Halo.b, Halo.a);
        strokeCircle(o, dashed);
    }
    glLineWidth(width);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    strokeCircle(o, dashed);
}

void disc(const Outline& o, const Rgba& colour)
{
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(o.centre.x, o.centre.y, o.centre.z);
    emitCircle(o);
    const Vector first = o.centre + Vector(o.radius * o.across.x, o.radius * o.across.y, o.radius * o.across.z);
    glVertex3f(first.x, first.y, first.z);
    glEnd();
}

}  // namespace

void drawRangeRings(const WorldView& view)
{
    const GuiState& s = guiState;
    const Planet* planet = s.selectedPlanetOrNull();
    if (!s.buildWindowVisible || !planet || !view.captured()) return;
    const Vector eye = view.eye();

    // A marking, not part of the world: nothing hides it and it hides nothing from the depth test.
    // With transparency switched off a filled reach would cover the aliens, so it is left out then.
    const bool blending = glIsEnabled(GL_BLEND);
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_LINE_SMOOTH);

    Outline o;
    for (const Tower* tower : planet->slots)
        if (tower && outlineOf(eye, tower->position, tower->range, o)) ring(o, StandingReach, 1.5f, false);

    const std::string* typeName = s.selectedTowerTypeOrNull();
    const TowerType* type = typeName ? findTowerType(*typeName) : nullptr;
    const int slot = planet->firstFreeSlot();
    if (type && slot >= 0 &&
        outlineOf(eye, planet->firingPoint(slot, planet->radius * type->heightOffset), type->level(1).range, o)) {
        if (blending) disc(o, NewReachFill);
        ring(o, NewReach, 2.0f, true);
    }

    Vector ghost;
    if (s.caller && s.caller->positionAtNextGroup(*planet, ghost)) {
        if (outlineOf(eye, ghost, planet->radius, o)) {
            if (blending) disc(o, GhostFill);
            ring(o, Ghost, 1.5f, false);
        }
        if (type && outlineOf(eye, ghost, type->level(1).range, o)) ring(o, GhostReach, 1.5f, false);
    }

    if (outlineOf(eye, planet->position, planet->radius * MarkerScale, o)) ring(o, Marker, MarkerWidth, true, true);
    if (const Tower* picked = s.pickedTowerOrNull()) {
        if (outlineOf(eye, picked->position, planet->radius * PickedRing, o)) ring(o, Picked, MarkerWidth, true);
        if (outlineOf(eye, picked->position, picked->range, o)) ring(o, Picked, 1.5f, false);
    }
    glPopAttrib();
}
