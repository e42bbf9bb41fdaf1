#pragma once

#include "combat/aim_mode.h"
#include "math/vector.h"
#include "render/game_object.h"
#include "render/matrix4.h"
#include "world/sphere.h"

#include <string>

class Tower;

// A textured sphere that circles the sun (at the origin) on an ellipse, spins about the tilted axis
// (1, 1, 0) and carries up to six towers, one per slot. Slot s stands on the surface in a fixed
// direction of the planet's own frame (0: +Y, 1: -Y, 2: +Z, 3: -Z, 4: -X, 5: +X), so towers turn
// with the spin. The planet owns its towers: it builds, places, updates, draws and deletes them.
class Planet : public GameObject {
public:
    static constexpr int MaxSlots = 6;

    // The level loader's planet: radius 1, speeds 1, no texture; the loader fills the stored fields
    // and calls finishLoading.
    Planet();
    // A planet built in code; position starts at `orbit`.
    Planet(float radius, float orbitSpeed, float spinSpeed, const Vector& orbit, const std::string& texturePath,
           const std::string& name);
    Planet(float radius, float orbitSpeed, float spinSpeed, const Vector& orbit, const std::string& name);
    ~Planet() override;
    Planet(const Planet&) = delete;
    Planet& operator=(const Planet&) = delete;

    // Gives the sphere the texture named by texturePath (read when first drawn) and the radius.
    void finishLoading();

    // Moves along the orbit and spins by one simulation step, then places and updates every tower.
    void update(float dt);
    // The centre at that orbit angle (radians): where update puts the planet.
    Vector orbitPosition(float angle) const;
    // Where update will have put the centre in the step `steps` steps of dt from now (the centre
    // lags one step behind the orbit angle); the current centre for 0 steps.
    Vector positionInSteps(int steps, float dt) const;
    // Draws the body (if in the view frustum), then every tower at its slot.
    void draw(float dt);

    // Builds a tower of that type in the first free slot and returns it; prints "Keine freien Slots
    // mehr vorhanden" and returns null when every usable slot is taken.
    Tower* addTower(const char* typeName);
    // Builds in one slot, placing the tower at position + radius * (dx, dy, dz) until the next
    // update; false when the slot is taken or not usable.
    bool buildTowerInSlot(int slot, int dx, int dy, int dz, const char* typeName);
    void removeTower(int slot);  // slot 0..5; deletes its tower, if any
    bool removeLastTower();      // empties the highest occupied usable slot; false when none is
    Tower* lastTower() const;    // the tower removeLastTower would remove; null when none stands
    int freeSlotCount() const;   // empty slots among the usable ones
    int firstFreeSlot() const;   // where addTower builds next; -1 when none is free
    // Where a tower in that slot fires from, heightOffset above the surface, as of the last update.
    Vector firingPoint(int slot, float heightOffset) const;
    void setSlotCount(int n);
    std::string towerTypeInSlot(int slot) const;  // slot 0..5; empty for an empty slot
    void setTexture(const char* path);

    Sphere sphere;
    Matrix4 transform;          // translation to position times the spin; rebuilt every update
    float spinSpeed = 1.0f;     // degrees per second
    float orbitSpeed = 1.0f;    // radians per second
    float radius = 1.0f;
    Vector orbit;               // shape of the orbit ellipse
    Vector position;            // current centre
    float orbitAngle = 0.0f;    // radians, never wrapped
    float spinAngle = 0.0f;     // degrees, never wrapped
    std::string texturePath;    // also the GUI's icon for this planet
    std::string name = "Planet";
    Tower* slots[MaxSlots] = {};
    int slotCount = MaxSlots;   // slots 0..slotCount-1 are usable
    AimMode aim = AimMode::Hold;  // how every tower on it picks its target; a new level's planets hold

private:
    int lastOccupiedSlot() const;  // among the usable slots; -1 when all are empty
};
