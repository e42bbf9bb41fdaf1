#include "combat/tower.h"

#include "combat/laser.h"
#include "combat/projectile.h"
#include "language/language.h"
#include "models/md2_model.h"
#include "models/model_manager.h"
#include "world/enemy.h"
#include "world/enemy_manager.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// The panel's pictures are the data tree's, numbered in the order the first levels offered them.
const TowerType towerTypes[] = {
    // name           model                 fires             kind                     scale    height reload speed damage range price
    //   picture, caption (plural)
    {"BaseTower",   "tower_generator",   "StandardBullet", AttackKind::Projectile,  0.004f,  0.5f, 0.2f, 15.0f, 5.0f,  9.0f,  50,
     "data/textures/tower_pictures/tower1.tga", N_("Basistuerme")},
    {"MageTower",   "tower_mage",        "Arrow",          AttackKind::Projectile,  0.004f,  1.0f, 0.6f, 15.0f, 35.0f, 15.0f, 120,
     "data/textures/tower_pictures/tower2.tga", N_("Magiertuerme")},
    {"FrostTower",  "frost",             "FreezeBullet",   AttackKind::FrostSplash, 0.004f,  1.2f, 3.5f, 20.0f, 5.0f,  10.0f, 95,
     "data/textures/tower_pictures/tower4.tga", N_("Frosttuerme")},
    {"SplashTower", "corruptedmoonwell", "SplashBomb",     AttackKind::Splash,      0.0045f, 1.0f, 0.6f, 20.0f, 10.0f, 15.0f, 180,
     "data/textures/tower_pictures/tower3.tga", N_("Bombentuerme")},
    {"LaserTower",  "obelisk",           "LaserRay",       AttackKind::Laser,       0.0045f, 1.2f, 3.0f, 0.0f,  0.2f,  10.0f, 100,
     "data/textures/tower_pictures/tower5.tga", N_("Lasertuerme")},
};

float distance(const Vector& a, const Vector& b) { return (a - b).length(); }

}  // namespace

const TowerType* findTowerType(const std::string& name)
{
    const auto row = std::find_if(std::begin(towerTypes), std::end(towerTypes),
                                  [&name](const TowerType& type) { return name == type.name; });
    return row == std::end(towerTypes) ? nullptr : row;
}

std::span<const TowerType> towerTypeTable() { return towerTypes; }

int towerCost(const std::string& typeName)
{
    const TowerType* type = findTowerType(typeName);
    return type ? type->price : 0;
}

float towerRange(const std::string& typeName)
{
    const TowerType* type = findTowerType(typeName);
    return type ? type->range : 0.0f;
}

Tower::Tower(const std::string& typeName, const Vector& position, float planetRadius, int slotIndex)
    : typeName(typeName), position(position), slotIndex(slotIndex), type(findTowerType(typeName))
{
    if (!type) {
        std::fprintf(stderr, "[tower] unknown tower type \"%s\": built without a weapon\n", typeName.c_str());
        return;
    }
    model = ModelManager::instance().createModel(type->modelName);
    model->setPosition(position);
    const float s = planetRadius * type->scale;
    scale = Vector(s, s, s);
    heightOffset = planetRadius * type->heightOffset;
    attackKind = type->attackKind;
    projectileTypeName = type->projectileTypeName;
    reloadTime = type->reloadTime;
    projectileSpeed = type->projectileSpeed;
    damage = type->damage;
    range = type->range;
}

Tower::~Tower()
{
    projectiles.clear();
    // A ray must not outlive its tower: it reads the tower's position and target every step.
    Laser::instance().discardRaysOf(this);
    if (model) ModelManager::instance().releaseModel(model);
}

void Tower::update(float dt)
{
    advanceAnimation(dt);
    age += dt;

    if (!target || target->finished) {
        forgetTarget();
        selectTarget();
    } else {
        if (aim != AimMode::Hold) reconsiderTarget();
        cooldown -= dt;
        if (cooldown <= 0.0f && distance(target->position, position) <= range) {
            fire();
            cooldown = reloadTime;
        }
    }

    for (const auto& projectile : projectiles) {
        projectile->update(dt);
        damageDealt += projectile->dealt;
        projectile->dealt = 0.0f;
    }
    projectiles.erase(std::remove_if(projectiles.begin(), projectiles.end(),
                                     [](const auto& projectile) { return projectile->isFinished; }),
                      projectiles.end());
}

void Tower::forgetTarget()
{
    // The enemy may be deleted after this step, so nothing of ours may keep pointing at it.
    target = nullptr;
    for (const auto& projectile : projectiles)
        projectile->target = nullptr;
}

float Tower::rankOf(const Enemy& enemy) const
{
    switch (aim) {
    case AimMode::NearestSun: return -enemy.position.length();  // the sun stands at the origin
    case AimMode::Strongest: return enemy.health;
    default: return -distance(enemy.position, position);
    }
}

Enemy* Tower::bestInRange() const
{
    Enemy* best = nullptr;
    float bestRank = -std::numeric_limits<float>::infinity();
    // A copy, as every reader of the enemy list takes, so the walk cannot be disturbed.
    const std::vector<Enemy*> enemies = EnemyManager::instance().enemies();
    for (Enemy* enemy : enemies) {
        if (enemy->finished) continue;
        if (distance(enemy->position, position) > range) continue;
        const float rank = rankOf(*enemy);
        if (rank >= bestRank) {
            best = enemy;
            bestRank = rank;
        }
    }
    return best;
}

void Tower::selectTarget()
{
    if (type) target = bestInRange();
}

void Tower::reconsiderTarget()
{
    const bool inRange = distance(target->position, position) <= range;
    if (aim == AimMode::StayInRange && inRange) return;
    Enemy* better = bestInRange();
    // While the target is in range it keeps its place against an equal rank, so two alike do not
    // take turns; out of range anything in range is better.
    if (!better || better == target || (inRange && rankOf(*better) <= rankOf(*target))) return;
    forgetTarget();
    target = better;
}

void Tower::fire()
{
    switch (attackKind) {
    case AttackKind::Projectile:
        projectiles.push_back(
            std::make_unique<Projectile>(projectileTypeName, position, target, projectileSpeed, damage));
        break;
    case AttackKind::Splash:
        projectiles.push_back(
            std::make_unique<SplashProjectile>(projectileTypeName, position, target, projectileSpeed, damage));
        break;
    case AttackKind::FrostSplash:
        projectiles.push_back(
            std::make_unique<FrostSplashProjectile>(projectileTypeName, position, target, projectileSpeed, damage));
        break;
    case AttackKind::Laser:
        Laser::instance().addRay(this, target, damage);
        break;
    default:
        std::fputs("FEHLER!\n", stderr);
        break;
    }
}

void Tower::draw(float)
{
    if (model) model->drawFrame(animationTime);
    glPopMatrix();  // pushed by the planet for this tower's slot
    for (const auto& projectile : projectiles)
        projectile->draw();
}
