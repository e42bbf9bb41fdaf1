#include "world/planet.h"

#include "combat/tower.h"
#include "render/frustum.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>

namespace {

// Where each slot stands: rotations in degrees about X, then Y, then Z that turn the planet's +Y
// onto the slot's outward direction, and the world direction a new tower is placed in until the
// planet's next update.
struct SlotPose {
    float rx, ry, rz;
    int dx, dy, dz;
};

const SlotPose slotPoses[Planet::MaxSlots] = {
    {0, 0, 0, 0, 1, 0},     // +Y
    {180, 0, 0, 0, -1, 0},  // -Y
    {0, 90, 90, 0, 0, 1},   // +Z
    {0, -90, 90, 0, 0, -1}, // -Z
    {0, 0, 90, 1, 0, 0},    // -X
    {0, 0, -90, -1, 0, 0},  // +X
};

bool validSlot(int slot) { return slot >= 0 && slot < Planet::MaxSlots; }

}  // namespace

Planet::Planet() = default;

Planet::Planet(float radius, float orbitSpeed, float spinSpeed, const Vector& orbit, const std::string& texturePath,
               const std::string& name)
    : Planet(radius, orbitSpeed, spinSpeed, orbit, name)
{
    this->texturePath = texturePath;
    sphere.setTexture(texturePath.c_str());
}

Planet::Planet(float radius, float orbitSpeed, float spinSpeed, const Vector& orbit, const std::string& name)
    : spinSpeed(spinSpeed), orbitSpeed(orbitSpeed), radius(radius), orbit(orbit), position(orbit), name(name)
{
    sphere.setRadius(radius);
}

Planet::~Planet()
{
    for (int slot = 0; slot < MaxSlots; ++slot)
        removeTower(slot);
}

void Planet::finishLoading()
{
    sphere.setTexture(texturePath.c_str());
    sphere.setRadius(radius);
}

void Planet::update(float dt)
{
    advanceAnimation(dt);

    position = orbitPosition(orbitAngle);
    orbitAngle += dt * orbitSpeed;
    spinAngle += dt * spinSpeed;

    transform.makeTranslation(position.x, position.y, position.z);
    transform.postMultiply(Matrix4().makeRotation(spinAngle, 1, 1, 0));

    for (int slot = 0; slot < MaxSlots; ++slot) {
        Tower* tower = slots[slot];
        if (!tower)
            continue;
        tower->setPosition(firingPoint(slot, tower->heightOffset));
        tower->aim = aim;
        tower->update(dt);
    }
}

Vector Planet::orbitPosition(float angle) const
{
    // The cosine terms of x and y are doubled: the orbit is an ellipse stretched along x and y.
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector(2.0f * c * orbit.x + s * orbit.z, 2.0f * c * orbit.y + s * orbit.z, c * orbit.z - s * orbit.x);
}

Vector Planet::positionInSteps(int steps, float dt) const
{
    if (steps <= 0) return position;
    // The angle grows by the same additions update makes, so the prediction matches to the bit.
    float angle = orbitAngle;
    for (int i = 1; i < steps; ++i) angle += dt * orbitSpeed;
    return orbitPosition(angle);
}

Vector Planet::firingPoint(int slot, float heightOffset) const
{
    const SlotPose& pose = slotPoses[validSlot(slot) ? slot : 0];
    Matrix4 local = transform;
    if (pose.rx != 0)
        local.postMultiply(Matrix4().makeRotationX(pose.rx));
    if (pose.ry != 0)
        local.postMultiply(Matrix4().makeRotationY(pose.ry));
    if (pose.rz != 0)
        local.postMultiply(Matrix4().makeRotationZ(pose.rz));
    Vector point(0, radius + heightOffset, 0);
    local.transform(point);
    return point;
}

int Planet::firstFreeSlot() const
{
    for (int slot = 0; slot < slotCount; ++slot)
        if (!slots[slot])
            return slot;
    return -1;
}

void Planet::draw(float dt)
{
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glRotatef(spinAngle, 1, 1, 0);
    if (sphereInFrustum(position, radius) != 0) {
        applyMaterial();
        sphere.draw(dt);
    }
    glPopMatrix();

    // Towers are drawn even when the body is culled. Each tower pops the matrix pushed for it
    // once its model is drawn, and draws its projectiles in world coordinates.
    for (int slot = 0; slot < MaxSlots; ++slot) {
        Tower* tower = slots[slot];
        if (!tower)
            continue;
        const SlotPose& pose = slotPoses[slot];
        glPushMatrix();
        glTranslatef(position.x, position.y, position.z);
        glRotatef(spinAngle, 1, 1, 0);
        if (pose.rx != 0)
            glRotatef(pose.rx, 1, 0, 0);
        if (pose.ry != 0)
            glRotatef(pose.ry, 0, 1, 0);
        if (pose.rz != 0)
            glRotatef(pose.rz, 0, 0, 1);
        glTranslatef(0, radius, 0);
        glScalef(tower->scale.x, tower->scale.y, tower->scale.z);
        tower->draw(dt);
    }
}

Tower* Planet::addTower(const char* typeName)
{
    for (int slot = 0; slot < MaxSlots; ++slot) {
        const SlotPose& pose = slotPoses[slot];
        if (buildTowerInSlot(slot, pose.dx, pose.dy, pose.dz, typeName))
            return slots[slot];
    }
    std::fputs("Keine freien Slots mehr vorhanden\n", stderr);
    return nullptr;
}

bool Planet::buildTowerInSlot(int slot, int dx, int dy, int dz, const char* typeName)
{
    if (slot < 0 || slot >= slotCount || slots[slot])
        return false;
    const Vector start(position.x + radius * dx, position.y + radius * dy, position.z + radius * dz);
    slots[slot] = new Tower(typeName, start, radius, slot);
    return true;
}

void Planet::removeTower(int slot)
{
    if (!validSlot(slot))
        return;
    delete slots[slot];
    slots[slot] = nullptr;
}

int Planet::lastOccupiedSlot() const
{
    for (int slot = slotCount - 1; slot >= 0; --slot)
        if (slots[slot]) return slot;
    return -1;
}

Tower* Planet::lastTower() const
{
    const int slot = lastOccupiedSlot();
    return slot < 0 ? nullptr : slots[slot];
}

bool Planet::removeLastTower()
{
    const int slot = lastOccupiedSlot();
    if (slot < 0) return false;
    removeTower(slot);
    return true;
}

int Planet::freeSlotCount() const
{
    int free = 0;
    for (int slot = 0; slot < slotCount; ++slot)
        if (!slots[slot])
            ++free;
    return free;
}

// More than six usable slots would index past the slot array.
void Planet::setSlotCount(int n) { slotCount = n < 0 ? 0 : (n > MaxSlots ? MaxSlots : n); }

std::string Planet::towerTypeInSlot(int slot) const
{
    if (!validSlot(slot) || !slots[slot])
        return std::string();
    return slots[slot]->typeName;
}

void Planet::setTexture(const char* path) { sphere.setTexture(path); }
