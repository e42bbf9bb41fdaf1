#pragma once

#include "math/vector.h"
#include "render/game_object.h"

#include <string>
#include <vector>

class Md2Model;
struct EnemyType;

// An alien flying from its spawn point towards the sun at the origin. Its type key ("1" to "11",
// "21", "22") picks its model, size, speed, armour, reward and the damage it does to the sun, and
// whether it flies straight or spirals in. Towers, projectiles and the laser read its position and
// finished flag and call takeHit and freeze; the game spawns, updates, draws and removes it.
class Enemy : public GameObject {
public:
    // Builds the enemy at spawnVector. For every type except the young dragons ("6" to "9") the
    // vector is first turned to a random direction at the same distance from the sun, and the
    // turned position is written back into spawnVector (so a spawn point's position drifts).
    // A key that names no type gives an enemy without model that is finished from the start and
    // neither pays nor hurts; the game refuses such keys before it gets here.
    Enemy(const char* typeKey, Vector& spawnVector);
    ~Enemy() override;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    // One simulation step: spiral, animate, arrive or die, thaw, fly towards the sun and, for the
    // big dragon, release a brood of four young dragons into the EnemyManager.
    void update(float dt);
    // Draws the model at its position, turned to face the sun; skipped outside the view frustum.
    void draw(float dt);
    // The damage is only noticed by the next update. Returns the part of it that counted: no more
    // than the health left, nothing on an enemy already down.
    float takeHit(float damage, const Vector& hitDirection);
    // Slows the enemy to a fifth and tints it blue for that long, unless it is frozen already.
    void freeze(float seconds = 4.0f);
    // The share of its full health it has left, 0 to 1; 1 for an enemy of no known type.
    float healthShare() const;
    // Starts it, and the brood it releases, with `factor` times its type's hit points (the
    // difficulty, times a night wave's toughness); on an enemy already hurt the health it has
    // left scales alike, and its share of health left counts from the new full health.
    void toughen(float factor);

    Md2Model* model = nullptr;  // created and released through the ModelManager
    float speed = 0.0f;         // units per second
    Vector spawnPosition;
    Vector position;
    Vector direction;           // unit vector towards the sun; zero before the first update
    Vector scale;
    Vector forward;             // the axis the model looks along in its own coordinates
    float health = 0.0f;
    float fullHealth = 0.0f;    // what it started with
    std::string typeKey;
    // Spherical coordinates about the sun: radius, angle in the x-y plane from +x, angle from +z.
    float orbitRadius = 0.0f;
    float azimuth = 0.0f;
    float polarAngle = 0.0f;
    float sunDamage = 0.0f;
    int reward = 0;
    bool finished = false;      // killed or arrived; waits for the game to remove it
    bool killed = false;
    float toughness = 1.0f;     // its type's hit points are multiplied by this
    float freezeTime = -1.0f;   // seconds of freeze left; -1 when not frozen
    float savedAmbient[4] = {0.0f, 0.0f, 0.0f, 0.0f};

private:
    void spiral();
    void releaseBrood() const;

    const EnemyType* type = nullptr;  // null for a key that names no type
};

// The turn that points a model's forward axis along its flight direction: a unit axis and an angle
// in degrees. Flying exactly against the forward axis gives a half turn about an axis across it;
// a zero direction (before the first update) gives no turn.
struct FacingTurn {
    float degrees;
    Vector axis;
};
FacingTurn facingTurn(const Vector& forward, const Vector& direction);

// Whether key names one of the enemy types; the game checks spawn points with it.
bool isEnemyType(const char* key);
// The hit points an enemy of that type starts with; 0 for a key that names no type.
float enemyTypeHealth(const char* key);
// The kind of alien a type key belongs to, for counting them: the young dragons of a brood are one
// kind, the armoured serpents another than the plain ones. Null for a key that names no type.
const char* enemyKind(const char* key);
// Every kind, in the table's order, once each.
const std::vector<std::string>& enemyKinds();
// The kind's name for the player (German, plural; translated where it is shown); the kind itself
// for an unknown one.
const char* enemyKindName(const std::string& kind);
// How a kind looks and what it does, from its first row in the table: for the card that
// introduces it. Null for an unknown kind.
struct EnemyKindSheet {
    const char* modelName;
    Vector forward;             // the axis the model looks along in its own coordinates
    const GameObject* colours;  // material instead of the model's own; may be null
    float health;
    float speed;                // units per second
    float sunDamage;
    int reward;
};
const EnemyKindSheet* enemyKindSheet(const std::string& kind);

// The clock, in whole seconds, that spiralling aliens reseed the C library's generator from in every
// step. It is the wall clock; a tool that needs the same game on every run (the autoplayer) sets a
// clock of its own. Null puts the wall clock back.
using SpiralClock = long (*)();
void setSpiralClock(SpiralClock clock);

// Update steps of big dragons until the next brood, shared by all of them; starts at 60 when the
// program starts and is never reset.
extern int broodCountdown;
