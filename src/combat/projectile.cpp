/*
 * Carries a tower's shot from launch to impact and works out whom it hurts. The constructor takes
 * model, scale and lifetime from a table and fixes the flight direction. Each kind's update first
 * calls flyOrHit, and only when that returns true does it deal the direct hit and, for the splash
 * kinds, call explode from the spot where the shot stopped. What takeHit returns is summed in
 * dealt for the tower to collect. Drawing only reads this state.
 */
#include "combat/projectile.h"

#include "models/md2_model.h"
#include "models/model_manager.h"
#include "render/frustum.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

struct ProjectileType {
    const char* name;
    const char* modelName;
    Vector scale;
    float lifetime;  // seconds
};

namespace {

// The arrow's model looks backwards along z, hence its mirrored scale.
const ProjectileType projectileTypes[] = {
    {"StandardBullet", "bullet", {0.005f, 0.005f, 0.005f}, 4.0f},
    {"Arrow", "arrow", {0.01f, 0.01f, -0.01f}, 5.0f},
    {"SplashBomb", "missile", {0.01f, 0.01f, 0.01f}, 4.0f},
    {"FreezeBullet", "frostP", {0.008f, 0.008f, 0.008f}, 4.0f},
};

// Compares the text of the names, not pointers; the result points into the static table and stays
// valid for the whole run.
const ProjectileType* findProjectileType(const std::string& name)
{
    const auto row = std::find_if(std::begin(projectileTypes), std::end(projectileTypes),
                                  [&name](const ProjectileType& type) { return name == type.name; });
    return row == std::end(projectileTypes) ? nullptr : row;
}

// Contact is tested once per step, so a shot moving more than this box's full side of 1 unit in a
// step could jump over it: at 20 units per second, a step longer than 0.05 s.
constexpr float HitHalfSize = 0.5f;

}  // namespace

Projectile::Projectile(const std::string& typeName, const Vector& start, Enemy* target, float speed, float damage)
    : typeName(typeName), position(start), target(target), speed(speed), damage(damage)
{
    if (const ProjectileType* type = findProjectileType(typeName)) {
        model = ModelManager::instance().createModel(type->modelName);
        model->setPosition(start);
        scale = type->scale;
        lifetime = type->lifetime;
    } else {
        isFinished = true;
    }
    if (target) {
        direction = target->position - start;
        direction.normalize();
    }
}

Projectile::~Projectile()
{
    if (model) ModelManager::instance().releaseModel(model);
}

bool Projectile::reachedTarget() const
{
    return target && !target->finished && std::fabs(position.x - target->position.x) < HitHalfSize &&
           std::fabs(position.y - target->position.y) < HitHalfSize &&
           std::fabs(position.z - target->position.z) < HitHalfSize;
}

bool Projectile::flyOrHit(float dt)
{
    advanceAnimation(dt);
    // This must come before the movement below: a dud is finished from the start and has no model
    // to position.
    if (isFinished) return false;

    if (reachedTarget()) {
        isFinished = true;
        struck = true;
        return true;
    }

    lifetime -= dt;
    if (lifetime <= 0.0f) {
        isFinished = true;
        return false;
    }
    position.x += direction.x * speed * dt;
    position.y += direction.y * speed * dt;
    position.z += direction.z * speed * dt;
    model->setPosition(position);
    return false;
}

void Projectile::update(float dt)
{
    // No null check is needed: flyOrHit returns true only after reachedTarget has found a living
    // target.
    if (flyOrHit(dt)) dealt += target->takeHit(damage, direction);
}

void Projectile::draw() const
{
    if (!model) return;
    const bool arrow = typeName == "Arrow";
    // An arrow is two thin crossed planes, visible from both sides; everything else is solid.
    if (!arrow) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    drawCopy(false);
    if (arrow)
        drawCopy(true);
    else
        glDisable(GL_CULL_FACE);
}

void Projectile::drawCopy(bool quarterTurned) const
{
    const FacingTurn turn = facingTurn(Vector(0.0f, 0.0f, 1.0f), direction);
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    // OpenGL applies these calls to the model in reverse order: scale, turn towards the flight
    // line, quarter turn about that line, then move into place. A zero direction gives no axis to
    // turn about, so the quarter turn is left out.
    if (quarterTurned && direction.length() > 0.0f) glRotatef(90.0f, direction.x, direction.y, direction.z);
    glRotatef(turn.degrees, turn.axis.x, turn.axis.y, turn.axis.z);
    glScalef(scale.x, scale.y, scale.z);
    if (sphereInFrustum(position, boundingRadius) != 0.0f) {
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        model->setAmbient(white);
        model->setDiffuse(white);
        model->setSpecular(white);
        model->drawFrame(animationTime);
    }
    glPopMatrix();
}

SplashProjectile::SplashProjectile(const std::string& typeName, const Vector& start, Enemy* target, float speed,
                                   float damage, float splashSize)
    : Projectile(typeName, start, target, speed, damage), splashDamage(damage * 0.5f), splashSize(splashSize)
{
    // Widens the sphere of the visibility test, so a bomb just outside the view is still drawn.
    boundingRadius = splashSize;
}

// Collects first and leaves the hurting to the caller. The bound is inclusive, unlike the direct
// hit's, and is measured to the model's centre, or to the position for an enemy without a model.
std::vector<Enemy*> SplashProjectile::enemiesInSplash() const
{
    std::vector<Enemy*> inside;
    const std::vector<Enemy*> enemies = EnemyManager::instance().enemies();
    for (Enemy* enemy : enemies) {
        if (enemy->finished) continue;
        const Vector c = enemy->model ? enemy->model->boundingSphere().centre : enemy->position;
        if (std::fabs(c.x - position.x) <= splashSize && std::fabs(c.y - position.y) <= splashSize &&
            std::fabs(c.z - position.z) <= splashSize)
            inside.push_back(enemy);
    }
    return inside;
}

void SplashProjectile::update(float dt)
{
    if (!flyOrHit(dt)) return;
    // The direct hit goes first: if it finishes the target, the splash skips it. With damage 10, a
    // survivor in the box takes 10 and then 5.
    dealt += target->takeHit(damage, direction);
    explode();
}

void SplashProjectile::explode()
{
    for (Enemy* enemy : enemiesInSplash())
        dealt += enemy->takeHit(splashDamage, direction);
}

FrostSplashProjectile::FrostSplashProjectile(const std::string& typeName, const Vector& start, Enemy* target,
                                             float speed, float damage, float splashSize, float freezeSeconds)
    : SplashProjectile(typeName, start, target, speed, damage, splashSize), freezeSeconds(freezeSeconds)
{
}

void FrostSplashProjectile::update(float dt)
{
    if (!flyOrHit(dt)) return;
    dealt += target->takeHit(damage, direction);
    target->freeze(freezeSeconds);
    // Reaches the override below, which only freezes, so splashDamage plays no part; a surviving
    // target inside the box gets a second freeze call of the same length.
    explode();
}

void FrostSplashProjectile::explode()
{
    for (Enemy* enemy : enemiesInSplash())
        enemy->freeze(freezeSeconds);
}
