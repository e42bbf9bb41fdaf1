#pragma once

#include "math/vector.h"
#include "render/game_object.h"

#include <string>
#include <vector>

class Enemy;
class Md2Model;
struct ProjectileType;

// A tower's shot. It flies in a straight line towards the place its target stood when it was
// fired and does not steer, keeping that target even when its tower turns to another; it hits
// only its own target, once that is within half a unit on every axis, and otherwise runs out of
// lifetime without effect. The type name ("StandardBullet",
// "Arrow", "SplashBomb", "FreezeBullet") picks model, size and lifetime; the firing tower gives
// speed and damage. The tower updates, draws and deletes it.
//
// A type name outside those four gives a dud: no model, finished from the start, never hits.
class Projectile : public GameObject {
public:
    Projectile(const std::string& typeName, const Vector& start, Enemy* target, float speed, float damage);
    ~Projectile() override;
    Projectile(const Projectile&) = delete;
    Projectile& operator=(const Projectile&) = delete;

    // One simulation step: strike the target if it is close enough (tested where the previous
    // step left us, before moving), else age and move on. Each kind overrides it with its own hit.
    virtual void update(float dt);
    // In world coordinates; skipped outside the view frustum. An arrow shows as two crossed copies.
    void draw() const;

    std::string typeName;
    Md2Model* model = nullptr;  // null for a dud
    Vector scale;
    Vector position;
    Vector direction;           // unit vector, fixed at firing; zero if fired at its own start point
    Enemy* target;              // not owned; the tower clears it when the enemy is finished
    float boundingRadius = 0.5f;
    float speed;                // units per second
    float damage;
    float lifetime = 0.0f;      // seconds left
    float dealt = 0.0f;         // the damage its hits took off aliens so far; the tower collects it
    bool isFinished = false;    // hit or expired; the tower then deletes it
    bool struck = false;        // finished by a direct hit on its target

protected:
    // The flight every kind shares: true when this step is a direct hit, after which the projectile
    // is finished where it stands and the caller deals the hit.
    bool flyOrHit(float dt);

private:
    // Whether the target is alive and within the hit box around its current position.
    bool reachedTarget() const;
    // One copy of the model; the second copy of an arrow is turned a quarter about the flight line.
    void drawCopy(bool quarterTurned) const;
};

// A bomb: besides its target it hurts every living enemy within splashSize units of the point of
// impact on each axis with half its damage; the target itself is inside that box, so it loses 1.5
// times the damage in all.
class SplashProjectile : public Projectile {
public:
    static constexpr float DefaultSplashSize = 2.5f;

    SplashProjectile(const std::string& typeName, const Vector& start, Enemy* target, float speed, float damage,
                     float splashSize = DefaultSplashSize);

    void update(float dt) override;
    // Hurts every living enemy in the box around the projectile with splashDamage.
    virtual void explode();

    float splashDamage;  // half the damage
    float splashSize;    // half the side of the box round the point of impact

protected:
    // Every living enemy whose model centre lies within the splash box around the projectile.
    std::vector<Enemy*> enemiesInSplash() const;
};

// A freezing shot: its direct hit damages and freezes the target, and everything living within
// the splash box around it is frozen, not damaged, for freezeSeconds.
class FrostSplashProjectile : public SplashProjectile {
public:
    static constexpr float DefaultFreezeSeconds = 4.0f;

    FrostSplashProjectile(const std::string& typeName, const Vector& start, Enemy* target, float speed,
                          float damage, float splashSize = DefaultSplashSize,
                          float freezeSeconds = DefaultFreezeSeconds);

    void update(float dt) override;
    // Freezes every living enemy in the box around the projectile.
    void explode() override;

    float freezeSeconds;
};
