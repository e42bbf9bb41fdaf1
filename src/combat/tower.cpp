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
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The panel's pictures are the data tree's, numbered in the order the first levels offered them.
// Levels go the genre's way: each upgrade dearer than the one before it and than a new tower of the
// type (about 1.5x, then 1.7x), for near twice and then near five times the damage per second and a
// tenth more reach a level. Where slots are free a new tower is still the better buy for the first
// step; where they are full a level-3 tower does what four or five new ones would.
const TowerType towerTypes[] = {
    // name           model                fires             kind                    scale    height speed
    //   picture, caption (plural)
    //   levels: price damage reload range | splash freeze ray
    {"BaseTower",   "tower_generator",   "StandardBullet", AttackKind::Projectile,  0.004f,  0.5f, 15.0f,
     "data/textures/tower_pictures/tower1.tga", N_("Basistuerme"),
     {{50,  5.0f,  0.2f,  9.0f,  0.0f, 0.0f, 0.0f},
      {75,  9.0f,  0.17f, 10.0f, 0.0f, 0.0f, 0.0f},
      {125, 16.0f, 0.14f, 11.0f, 0.0f, 0.0f, 0.0f}}},
    {"MageTower",   "tower_mage",        "Arrow",          AttackKind::Projectile,  0.004f,  1.0f, 15.0f,
     "data/textures/tower_pictures/tower2.tga", N_("Magiertuerme"),
     {{120, 35.0f,  0.6f,  15.0f, 0.0f, 0.0f, 0.0f},
      {180, 63.0f,  0.51f, 16.5f, 0.0f, 0.0f, 0.0f},
      {305, 112.0f, 0.42f, 18.0f, 0.0f, 0.0f, 0.0f}}},
    {"FrostTower",  "frost",             "FreezeBullet",   AttackKind::FrostSplash, 0.004f,  1.2f, 20.0f,
     "data/textures/tower_pictures/tower4.tga", N_("Frosttuerme"),
     {{95,  5.0f,  3.5f,  10.0f, 2.5f, 4.0f, 0.0f},
      {145, 9.0f,  3.0f,  11.0f, 3.0f, 5.0f, 0.0f},
      {245, 16.0f, 2.45f, 12.0f, 3.5f, 6.0f, 0.0f}}},
    {"SplashTower", "corruptedmoonwell", "SplashBomb",     AttackKind::Splash,      0.0045f, 1.0f, 20.0f,
     "data/textures/tower_pictures/tower3.tga", N_("Bombentuerme"),
     {{180, 10.0f, 0.6f,  15.0f, 2.5f, 0.0f, 0.0f},
      {270, 18.0f, 0.51f, 16.5f, 3.0f, 0.0f, 0.0f},
      {460, 32.0f, 0.42f, 18.0f, 3.5f, 0.0f, 0.0f}}},
    {"LaserTower",  "obelisk",           "LaserRay",       AttackKind::Laser,       0.0045f, 1.2f, 0.0f,
     "data/textures/tower_pictures/tower5.tga", N_("Lasertuerme"),
     {{100, 0.2f,  3.0f,  10.0f, 0.0f, 0.0f, 2.5f},
      {150, 0.36f, 2.55f, 11.0f, 0.0f, 0.0f, 3.0f},
      {255, 0.64f, 2.1f,  12.0f, 0.0f, 0.0f, 3.5f}}},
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
    return type ? type->level(1).price : 0;
}

float towerRange(const std::string& typeName)
{
    const TowerType* type = findTowerType(typeName);
    return type ? type->level(1).range : 0.0f;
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
    projectileSpeed = type->projectileSpeed;
    takeLevel(1);
}

void Tower::takeLevel(int number)
{
    level = number;
    const TowerLevel& figures = type->level(number);
    reloadTime = figures.reloadTime;
    damage = figures.damage;
    range = figures.range;
}

const TowerLevel* Tower::nextLevel() const
{
    return type && level < TowerType::MaxLevel ? &type->level(level + 1) : nullptr;
}

bool Tower::upgrade()
{
    const TowerLevel* next = nextLevel();
    if (!next) return false;
    takeLevel(level + 1);
    upgradePaid = next->price;
    sinceUpgrade = 0.0f;
    return true;
}

bool Tower::downgrade()
{
    if (!type || level <= 1) return false;
    takeLevel(level - 1);
    upgradePaid = 0;
    sinceUpgrade = age;
    return true;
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
    sinceUpgrade += dt;

    if (!target || target->finished) {
        target = nullptr;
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
        // A finished alien is deleted at the end of this step: the shot flies on without it.
        if (projectile->target && projectile->target->finished) projectile->target = nullptr;
        projectile->update(dt);
        damageDealt += projectile->dealt;
        projectile->dealt = 0.0f;
        if (projectile->isFinished && projectile->struck) ++hits;
    }
    projectiles.erase(std::remove_if(projectiles.begin(), projectiles.end(),
                                     [](const auto& projectile) { return projectile->isFinished; }),
                      projectiles.end());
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
    // While the target is in range it keeps its place until another ranks clearly higher, so two
    // alike do not take turns and a target a hit has just weakened is not dropped at once; out of
    // range anything in range is better. Shots already fired fly on at the old target.
    if (!better || better == target || (inRange && !clearlyAhead(*better, *target))) return;
    target = better;
}

bool Tower::clearlyAhead(const Enemy& challenger, const Enemy& held) const
{
    switch (aim) {
    case AimMode::NearestSun: return rankOf(challenger) > rankOf(held) + NearerSunMargin;
    case AimMode::Strongest: return challenger.health > held.health * StrongerFactor;
    default: return rankOf(challenger) > rankOf(held);
    }
}

void Tower::fire()
{
    ++shots;
    const TowerLevel& figures = type->level(level);
    switch (attackKind) {
    case AttackKind::Projectile:
        projectiles.push_back(
            std::make_unique<Projectile>(projectileTypeName, position, target, projectileSpeed, damage));
        break;
    case AttackKind::Splash:
        projectiles.push_back(std::make_unique<SplashProjectile>(projectileTypeName, position, target, projectileSpeed,
                                                                 damage, figures.splashSize));
        break;
    case AttackKind::FrostSplash:
        projectiles.push_back(std::make_unique<FrostSplashProjectile>(
            projectileTypeName, position, target, projectileSpeed, damage, figures.splashSize, figures.freezeSeconds));
        break;
    case AttackKind::Laser:
        Laser::instance().addRay(this, target, damage, figures.raySeconds);
        break;
    default:
        std::fputs("FEHLER!\n", stderr);
        break;
    }
}

void Tower::draw(float)
{
    if (model) {
        // Each level above the first stands taller and wears one more golden band, to be told
        // apart at a glance from afar.
        const float grow = 1.0f + LevelGrowth * static_cast<float>(level - 1);
        glScalef(grow, grow, grow);
        model->drawFrame(animationTime);
        drawLevelBands();
    }
    glPopMatrix();  // pushed by the planet for this tower's slot
    for (const auto& projectile : projectiles)
        projectile->draw();
}

void Tower::drawLevelBands() const
{
    if (level <= 1) return;
    // In the slot's frame: up is +Y, and the model's largest extent is its height.
    const float height = model->boundingSphere().radius;
    constexpr int Segments = 24;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    glColor3f(1.0f, 0.82f, 0.15f);
    for (int band = 0; band < level - 1; ++band) {
        // A short open cylinder round the model, seen as a band from the side and as a ring from above.
        const float bottom = height * (0.3f + 0.2f * static_cast<float>(band));
        const float top = bottom + height * 0.09f;
        const float radius = height * 0.34f;
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= Segments; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / Segments;
            const float c = std::cos(angle) * radius, s = std::sin(angle) * radius;
            glVertex3f(c, bottom, s);
            glVertex3f(c, top, s);
        }
        glEnd();
    }
    glPopAttrib();
}
