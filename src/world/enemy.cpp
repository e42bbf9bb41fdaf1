// STAND-IN until the enemies land; see enemy.h.
#include "world/enemy.h"

#include "combat/hit.h"
#include "models/md2_model.h"
#include "models/model_manager.h"

#include <algorithm>
#include <cmath>

Enemy::Enemy(const char* typeKey, Vector& spawnVector)
    : model(ModelManager::instance().createModel("dragon")), spawnPosition(spawnVector), position(spawnVector),
      typeKey(typeKey)
{
    model->setPosition(position);
}

Enemy::~Enemy() { ModelManager::instance().releaseModel(model); }

void Enemy::update(float dt)
{
    advanceAnimation(dt);
    if (health <= 0.0f) finished = killed = true;
}

void Enemy::draw(float) {}

void Enemy::takeHit(float damage, const Vector& hitDirection)
{
    health -= damage;
    spawnHit(position, hitDirection);
}

void Enemy::freeze()
{
    if (freezeTime > 0.0f) return;
    speed *= 0.2f;
    freezeTime = 4.0f;
}

FacingTurn facingTurn(const Vector& forward, const Vector& direction)
{
    Vector axis;
    axis.cross(forward, direction);
    const float cosine = std::clamp(forward.dot(direction), -1.0f, 1.0f);
    if (axis.length() < 1e-6f) {
        if (cosine >= 0.0f) return {0.0f, Vector(0.0f, 0.0f, 1.0f)};
        axis.cross(forward, std::fabs(forward.x) < 0.9f ? Vector(1.0f, 0.0f, 0.0f) : Vector(0.0f, 1.0f, 0.0f));
    }
    axis.normalize();
    return {std::acos(cosine) * 180.0f / 3.14159265358979f, axis};
}
