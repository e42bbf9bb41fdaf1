/*
 * Flies enemies from their spawn point to the origin and answers questions about their types from
 * one table. The constructor looks its key up once and keeps the row; health, speed and position
 * are copied into the enemy because play changes them. takeHit only lowers health: it is update
 * that later marks the enemy finished, moves it, ends a freeze and releases broods. The brood
 * countdown, the spiral clock and the C library's random generator are shared by all enemies.
 */
#include "world/enemy.h"

#include "effects/hit.h"
#include "language/language.h"
#include "math/pi.h"
#include "models/md2_model.h"
#include "models/model_manager.h"
#include "render/draw_mode.h"
#include "render/frustum.h"
#include "world/enemy_manager.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

// How one kind of enemy looks, flies and pays.
struct EnemyType {
    enum Movement { Straight, Spiral };

    const char* key;
    const char* modelName;
    float scale;
    float speed;
    float health;
    float sunDamage;
    int reward;
    Movement movement;
    float polarSign;      // spiralling: direction of the polar step
    float azimuthSign;    // spiralling: direction of the azimuth step
    bool randomSpawnTurn; // starts in a random direction at its spawn distance
    bool releasesBrood;
    // Must have unit length: facingTurn takes its dot product with the flight direction as a
    // cosine.
    Vector forward;
    const GameObject* colours;  // material for the model instead of its default one; may be null
    const char* kind;           // what the reports count it as
    const char* kindName;       // the kind for the player, German
};

namespace {

// The dolphin is the one enemy with colours of its own.
GameObject makeDolphinColours()
{
    GameObject colours;
    const float purple[4] = {0.3f, 0.2f, 0.3f, 1.0f};
    const float greenish[4] = {0.3f, 0.4f, 0.3f, 1.0f};
    colours.setDiffuse(purple);
    colours.setAmbient(purple);
    colours.setSpecular(greenish);
    colours.setShininess(50.0f);
    return colours;
}
// The table and the kind sheets keep only its address, so it has to live as long as they do.
const GameObject dolphinColours = makeDolphinColours();

// Stands above enemyTypes because the rows copy it while the table is initialised.
const Vector AlongZ(0.0f, 0.0f, 1.0f);

// clang-format off
const EnemyType enemyTypes[] = {
    // key   model          scale  speed health sunDmg reward movement            polar azim  turn   brood  forward          colours  kind  name
    {"1",  "caco",        0.005f, 0.9f,  8,    50,    3,   EnemyType::Straight, 1,  1,  true,  false, Vector(1, 0, 0), nullptr, "caco", N_("Glotzer")},
    {"2",  "cube",        0.05f,  1.0f,  12,   50,    5,   EnemyType::Straight, 1,  1,  true,  false, AlongZ, nullptr, "cube", N_("Wuerfeldrohnen")},
    {"3",  "windserpent", 0.01f,  0.8f,  500,  50,    25,  EnemyType::Spiral,   1,  1,  true,  false, AlongZ, nullptr, "serpent", N_("Windschlangen")},
    {"4",  "windserpent", 0.025f, 0.75f, 2000, 200,   50,  EnemyType::Spiral,   1,  1,  true,  false, AlongZ, nullptr, "armoured", N_("Panzerschlangen")},
    {"5",  "dragon",      0.05f,  0.1f,  5000, 500,   150, EnemyType::Straight, 1,  1,  true,  true,  AlongZ, nullptr, "dragon", N_("Drachen")},
    {"6",  "dragon",      0.005f, 0.9f,  5,    5,     0,   EnemyType::Spiral,   -1, -1, false, false, AlongZ, nullptr, "brood", N_("Drachenbrut")},
    {"7",  "dragon",      0.005f, 0.9f,  5,    5,     0,   EnemyType::Spiral,   1,  -1, false, false, AlongZ, nullptr, "brood", N_("Drachenbrut")},
    {"8",  "dragon",      0.005f, 0.9f,  5,    5,     0,   EnemyType::Spiral,   -1, 1,  false, false, AlongZ, nullptr, "brood", N_("Drachenbrut")},
    {"9",  "dragon",      0.005f, 0.9f,  5,    5,     0,   EnemyType::Spiral,   1,  1,  false, false, AlongZ, nullptr, "brood", N_("Drachenbrut")},
    {"10", "dolphin",     0.002f, 0.9f,  22,   5,     3,   EnemyType::Straight, 1,  1,  true,  false, AlongZ, &dolphinColours, "dolphin", N_("Delfine")},
    {"11", "fighter",     0.01f,  0.6f,  15,   8,     5,   EnemyType::Straight, 1,  1,  true,  false, AlongZ, nullptr, "fighter", N_("Jaeger")},
    {"21", "greendragon", 0.005f, 0.75f, 5,    5,     0,   EnemyType::Straight, 1,  1,  true,  false, AlongZ, nullptr, "green", N_("Gruendrachen")},
    {"22", "azuredragon", 0.01f,  0.75f, 15,   10,    0,   EnemyType::Straight, 1,  1,  true,  false, AlongZ, nullptr, "azure", N_("Azurdrachen")},
};
// clang-format on

const char* const BroodKeys[] = {"6", "7", "8", "9"};
// Counted in update calls, not seconds: 120 calls bring the countdown to 0 and the next one
// releases the brood.
constexpr int BroodInterval = 120;

// The key must not be null, as strcmp reads it; callers test that first. The result points into
// the table, so it stays valid for the whole run.
const EnemyType* findEnemyType(const char* key)
{
    for (const EnemyType& type : enemyTypes)
        if (std::strcmp(type.key, key) == 0) return &type;
    return nullptr;
}

// atan2 keeps the angle from +z defined on the z axis itself, where the plain ratio divides by 0.
float polarAngleOf(const Vector& v) { return piFloat / 2.0f - std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)); }

// Turns the angles of polarAngleOf and atan2(y, x) back into a point. Radius 10, polar pi/2 and
// azimuth 0 give (10, 0, 0), up to rounding.
Vector fromSpherical(float radius, float polar, float azimuthAngle)
{
    return Vector(radius * std::sin(polar) * std::cos(azimuthAngle), radius * std::sin(polar) * std::sin(azimuthAngle),
                  radius * std::cos(polar));
}

// Radians from 0 to 7.852 in steps of 0.001, which covers the full turn of 6.283.
float randomTurn() { return static_cast<float>(std::rand() % 7853) / 1000.0f; }

}  // namespace

int broodCountdown = 60;

namespace {
long wallClock() { return static_cast<long>(std::time(nullptr)); }
// Never null, since setSpiralClock puts wallClock in for null; spiral can call it unchecked.
SpiralClock spiralClock = wallClock;
}  // namespace

void setSpiralClock(SpiralClock clock) { spiralClock = clock ? clock : wallClock; }

bool isEnemyType(const char* key) { return key && findEnemyType(key); }

const char* enemyKind(const char* key)
{
    const EnemyType* type = key ? findEnemyType(key) : nullptr;
    return type ? type->kind : nullptr;
}

const std::vector<std::string>& enemyKinds()
{
    // Built on the first call. The 13 rows give 10 kinds, because the four brood rows share one.
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> list;
        for (const EnemyType& type : enemyTypes)
            if (std::find(list.begin(), list.end(), type.kind) == list.end()) list.push_back(type.kind);
        return list;
    }();
    return kinds;
}

// For an unknown kind the result points into the caller's string and is valid only as long as that
// string is.
const char* enemyKindName(const std::string& kind)
{
    for (const EnemyType& type : enemyTypes)
        if (kind == type.kind) return type.kindName;
    return kind.c_str();
}

const EnemyKindSheet* enemyKindSheet(const std::string& kind)
{
    // Runs parallel to enemyKinds(), one sheet per kind in the same order, so an index into one
    // fits the other. The search needs no check for failure: each kind was taken from the table.
    static const std::vector<EnemyKindSheet> sheets = [] {
        std::vector<EnemyKindSheet> list;
        for (const std::string& k : enemyKinds()) {
            const EnemyType& type = *std::find_if(std::begin(enemyTypes), std::end(enemyTypes),
                                                  [&](const EnemyType& row) { return k == row.kind; });
            list.push_back({type.modelName, type.forward, type.colours, type.health, type.speed, type.sunDamage, type.reward});
        }
        return list;
    }();
    const std::vector<std::string>& kinds = enemyKinds();
    const auto at = std::find(kinds.begin(), kinds.end(), kind);
    return at == kinds.end() ? nullptr : &sheets[static_cast<std::size_t>(at - kinds.begin())];
}

// The plain table value, before any toughen factor.
float enemyTypeHealth(const char* key)
{
    const EnemyType* type = key ? findEnemyType(key) : nullptr;
    return type ? type->health : 0.0f;
}

Enemy::Enemy(const char* key, Vector& v) : typeKey(key ? key : ""), type(key ? findEnemyType(key) : nullptr)
{
    // Radius and angles come from the vector as passed in. After a random turn they still describe
    // the old direction; spiral works them out again from position before using them.
    orbitRadius = v.length();
    azimuth = std::atan2(v.y, v.x);
    polarAngle = polarAngleOf(v);

    if (!type) {
        // Nothing to fly: leave at once, without reward or damage.
        finished = true;
        return;
    }
    if (type->randomSpawnTurn) {
        const float d = randomTurn();
        const float f = randomTurn();
        v = fromSpherical(orbitRadius, polarAngle + d, azimuth + f);
    }

    model = ModelManager::instance().createModel(type->modelName);
    scale = Vector(type->scale, type->scale, type->scale);
    model->setScale(scale);
    forward = type->forward;
    speed = type->speed;
    // Kept apart from position, which moves on: releaseBrood starts the young dragons here.
    spawnPosition = v;
    position = v;
    health = type->health;
    fullHealth = health;
    sunDamage = type->sunDamage;
    reward = type->reward;
    if (type->colours) {
        model->setDiffuse(type->colours->diffuse);
        model->setAmbient(type->colours->ambient);
        model->setSpecular(type->colours->specular);
        model->setShininess(type->colours->shininess);
    }
    model->setPosition(position);
}

// Health can lie below 0 between a deadly hit and the next update, hence the clamp.
float Enemy::healthShare() const
{
    if (!type || fullHealth <= 0.0f) return 1.0f;
    return std::clamp(health / fullHealth, 0.0f, 1.0f);
}

// Divides the previous factor out first, so calls replace each other instead of multiplying. With
// 500 hit points, a factor of 2 gives 1000; after a hit of 250, a factor of 3 gives 750 / 2 * 3 =
// 1125 of 1500, still three quarters. The factor must not be 0, as the next call divides by it.
void Enemy::toughen(float factor)
{
    health = health / toughness * factor;
    fullHealth = fullHealth / toughness * factor;
    toughness = factor;
}

Enemy::~Enemy()
{
    if (model) ModelManager::instance().releaseModel(model);
}

// Moves the enemy sideways on the sphere it is on now; only the flight in update brings it closer.
// The angles are taken afresh because that flight has changed the position since the last call.
void Enemy::spiral()
{
    orbitRadius = position.length();
    azimuth = std::atan2(position.y, position.x);
    polarAngle = polarAngleOf(position);

    // Reseeding with the wall-clock second gives every spiralling enemy the same sideways step
    // throughout that second, so a swarm turns together.
    std::srand(static_cast<unsigned>(spiralClock()));
    // At most 1/750, about 0.0013 radians per call whatever dt is. Brood members get the same two
    // steps, and their differing signs spread them in four directions.
    const float a = static_cast<float>(static_cast<double>(std::rand()) / RAND_MAX / 750.0);
    const float b = static_cast<float>(static_cast<double>(std::rand()) / RAND_MAX / 750.0);
    polarAngle += type->polarSign * a;
    azimuth += type->azimuthSign * b;
    position = fromSpherical(orbitRadius, polarAngle, azimuth);
}

void Enemy::update(float dt)
{
    if (!type) return;
    if (type->movement == EnemyType::Spiral) spiral();
    advanceAnimation(dt);

    // Reaching the sun wins over dying in the same step.
    if (std::fabs(position.x) < 0.5f && std::fabs(position.y) < 0.5f && std::fabs(position.z) < 0.5f) {
        // killed stays false here, which tells an arrival from an enemy shot down.
        finished = true;
        return;
    }
    if (health <= 0.0f) {
        finished = true;
        killed = true;
        return;
    }
    // The -1 set on thawing keeps this block from running again and dividing the speed twice.
    // After freeze(4) with steps of 0.5 the eighth update thaws, and already flies at full speed.
    if (freezeTime >= 0.0f) {
        freezeTime -= dt;
        if (freezeTime <= 0.0f) {
            speed = speed / 0.2f;
            freezeTime = -1.0f;
            model->setAmbient(savedAmbient);
        }
    }

    // The arrival test has returned for positions close to the origin, so there is a length left
    // to normalise.
    direction = Vector(0.0f, 0.0f, 0.0f) - position;
    direction.normalize();
    position.x += direction.x * speed * dt;
    position.y += direction.y * speed * dt;
    position.z += direction.z * speed * dt;
    model->setPosition(position);

    if (type->releasesBrood) {
        // Each big dragon lowers the shared countdown in its own update, so two of them bring the
        // next brood about twice as fast.
        if (broodCountdown > 0) {
            --broodCountdown;
        } else {
            releaseBrood();
            broodCountdown = BroodInterval;
        }
    }
}

// Adds to the EnemyManager's vector in the middle of an update, which can reallocate it: iterators
// into that list do not survive this call.
void Enemy::releaseBrood() const
{
    for (const char* key : BroodKeys) {
        // A copy, because the constructor takes a reference it may write to. Brood types make no
        // random turn, so all four start at this very point.
        Vector at = spawnPosition;
        auto* young = new Enemy(key, at);
        young->toughen(toughness);
        EnemyManager::instance().add(young);
    }
}

// The angle is the arc cosine of the dot product, the axis the cross product. Forward (0, 0, 1)
// and direction (1, 0, 0) give 90 degrees about y.
FacingTurn facingTurn(const Vector& forward, const Vector& direction)
{
    Vector axis;
    axis.cross(forward, direction);
    // Rounding can push the dot product of two unit vectors just past 1, where acos fails.
    const float cosine = std::clamp(forward.dot(direction), -1.0f, 1.0f);
    if (axis.length() < 1e-6f) {
        // The cross product gives no axis when the two are parallel.
        if (cosine >= 0.0f) return {0.0f, AlongZ};
        // Any axis across forward will do for the half turn. Crossing with x fails when forward is
        // x itself, as for "1", so y is used there.
        axis.cross(forward, std::fabs(forward.x) < 0.9f ? Vector(1.0f, 0.0f, 0.0f) : Vector(0.0f, 1.0f, 0.0f));
    }
    axis.normalize();
    return {std::acos(cosine) * 180.0f / piFloat, axis};
}

void Enemy::draw(float)
{
    if (!model || !model->data) return;  // an unregistered model has nothing to draw

    const FacingTurn turn = facingTurn(forward, direction);
    // OpenGL applies the last call first: the model is scaled, then turned, then moved to its
    // position.
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glRotatef(turn.degrees, turn.axis.x, turn.axis.y, turn.axis.z);
    glScalef(scale.x, scale.y, scale.z);

    // The instance's radius already carries the model scale, so it is not scaled again here.
    const BoundingSphere bounds = model->boundingSphere();
    if (sphereInFrustum(position.x, position.y, position.z, bounds.radius) == 0.0f) {
        // Leaving early must also pop, or the matrix stack grows with each enemy out of view.
        glPopMatrix();
        return;
    }
    if (DrawMode::instance().mode != DrawMode::Immediate) {
        model->drawFrame(animationTime);
    } else {
        model->drawAnimated(animationTime);
    }
    glPopMatrix();
}

float Enemy::takeHit(float damage, const Vector& hitDirection)
{
    // Taken before the subtraction. With 8 health a hit of 10 counts 8 and leaves -2; another
    // before the next update counts 0. Damage must not be negative, as it is the clamp's upper
    // bound.
    const float counted = std::clamp(health, 0.0f, damage);
    health -= damage;
    spawnHit(position, hitDirection);
    return counted;
}

void Enemy::freeze(float seconds)
{
    // A second freeze would save the blue tint as the model's own colour and slow the enemy to a
    // twenty-fifth.
    if (!model || freezeTime > 0.0f) return;
    // The model's own colour, not the enemy's: some aliens are tinted, and must thaw back to it.
    std::copy(model->ambient, model->ambient + 4, savedAmbient);
    // update divides by the same 0.2 on thawing, so the two must change together: 0.9 becomes 0.18
    // and then 0.9 again.
    speed = speed * 0.2f;
    freezeTime = seconds;
    const float tint[4] = {0.3f * savedAmbient[0], 0.3f * savedAmbient[1], 1.0f, savedAmbient[3]};
    model->setAmbient(tint);
}
