#pragma once

#include "combat/aim_mode.h"
#include "math/vector.h"
#include "render/game_object.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class Enemy;
class Md2Model;
class Projectile;

// How a tower hurts its target: which projectile class it fires, or a laser ray.
enum class AttackKind { None = 0, Projectile = 1, Splash = 2, Laser = 3, FrostSplash = 4 };

// One level of a tower type: what it costs (for level 1 the tower, above that the upgrade from
// the level below) and what it does. Splash, frost and laser have figures of their own; the
// others leave them 0.
struct TowerLevel {
    int price;
    float damage;         // per hit, or per simulation step for a laser ray
    float reloadTime;     // seconds between shots
    float range;
    float splashSize;     // half the side of the box a bomb or a freezing shot reaches round its hit
    float freezeSeconds;  // how long a freezing shot holds what it reaches
    float raySeconds;     // how long a laser ray burns
};

// One row of the tower type table; sizes are in planet radii.
struct TowerType {
    static constexpr int MaxLevel = 3;

    const char* name;
    const char* modelName;
    const char* projectileTypeName;
    AttackKind attackKind;
    float scale;
    float heightOffset;
    float projectileSpeed;
    const char* picture;  // the side panel's picture of the type
    const char* caption;  // the type for the player, German; translated where it is shown
    TowerLevel levels[MaxLevel];  // level 1 is what a new tower is

    const TowerLevel& level(int number) const { return levels[number - 1]; }
};

// The row of that type name, or null for a name that is no tower type.
const TowerType* findTowerType(const std::string& name);
// Every row, in the table's order.
std::span<const TowerType> towerTypeTable();

// A defence tower standing in one slot of a planet. Its type name ("BaseTower", "MageTower",
// "FrostTower", "SplashTower", "LaserTower") picks model, size, weapon, reload time, damage and
// range. The planet places it and calls update every simulation step and draw every frame; the
// tower picks its target among the living enemies in range as its aim mode says (by default the
// nearest, kept until it is finished) and fires on its reload time. It owns the projectiles it has
// fired; laser rays belong to the Laser. A projectile in flight keeps its target when its tower
// turns to another; it flies on without one once its target is finished.
//
// A type name that is none of the five builds an inert tower: no model, no weapon, it never picks a
// target. Level files name the tower types the player may build, so such a name can reach us.
class Tower : public GameObject {
public:
    // position is where the tower stands until its planet's first update; scale and firing height
    // are proportional to the planet's radius.
    Tower(const std::string& typeName, const Vector& position, float planetRadius, int slotIndex);
    ~Tower() override;  // deletes projectiles in flight and discards this tower's laser rays
    Tower(const Tower&) = delete;
    Tower& operator=(const Tower&) = delete;

    // The world position of the firing point; the planet sets it every step before update.
    void setPosition(const Vector& p) { position = p; }
    // One simulation step: search or count down and fire, then move the projectiles in flight.
    void update(float dt);
    // Draws the model in the transform the planet has pushed, larger and banded by its level, pops
    // that matrix, then draws the projectiles in world coordinates.
    void draw(float dt);

    bool isArmed() const { return type != nullptr; }  // false for an unknown type name
    // The level the next upgrade gives, or null at the top level and for an unknown type.
    const TowerLevel* nextLevel() const;
    // Takes on the next level's figures, remembering what it cost for an undo; false when there is
    // no next level.
    bool upgrade();
    // Back to the level below, as an undo of the last upgrade; false at level 1.
    bool downgrade();

    std::string typeName;
    Md2Model* model = nullptr;  // null for an unknown type name
    Vector position;            // firing point, world coordinates
    Vector scale;               // uniform; the planet applies it when drawing
    float heightOffset = 0.0f;  // firing point above the planet's surface
    int slotIndex;
    AttackKind attackKind = AttackKind::None;
    std::string projectileTypeName;
    float reloadTime = 0.0f;       // seconds between shots
    float projectileSpeed = 0.0f;  // units per second; none for the laser
    float damage = 0.0f;           // per hit, or per simulation step for a laser ray
    float range = 0.0f;            // inclusive
    int level = 1;                 // 1 to TowerType::MaxLevel; its figures are that level's
    float cooldown = 0.0f;         // seconds until the next shot may leave; may fall below 0
    float damageDealt = 0.0f;      // what its shots and rays have taken off aliens since it was built
    float age = 0.0f;              // seconds of play since it was built
    int paid = 0;                  // credits the player paid for it; what an undo returns
    int shots = 0;                 // projectiles and rays fired since it was built
    int hits = 0;                  // of those, the ones that struck their target
    float sinceUpgrade = 0.0f;     // seconds of play since its last upgrade; its age when it has none
    int upgradePaid = 0;           // what its last upgrade cost; what an undo of it returns
    AimMode aim = AimMode::Hold;   // set by its planet before every update
    Enemy* target = nullptr;       // not owned; dropped in the first update that sees it finished
    std::vector<std::unique_ptr<Projectile>> projectiles;  // in flight, in firing order

private:
    // The living enemy within range that the aim mode ranks first; of equal ranks the later one in
    // the enemy list. Null when none is in range.
    Enemy* bestInRange() const;
    // How the aim mode ranks an enemy: the higher, the sooner it is aimed at.
    float rankOf(const Enemy& enemy) const;
    void selectTarget();
    // Every step a target is held: the modes other than Hold may turn to a better one in range.
    void reconsiderTarget();
    // Whether a challenger is worth turning to from the held target in range: "strongest" and
    // "nearest sun" ask for a clear lead, so a target does not change after every hit.
    bool clearlyAhead(const Enemy& challenger, const Enemy& held) const;
    void fire();
    void takeLevel(int number);
    // One golden band round the model for each level above the first.
    void drawLevelBands() const;

    // How much stronger, and how much nearer the sun (in units), an alien must be to take the place
    // of a target in range.
    static constexpr float StrongerFactor = 1.5f;
    static constexpr float NearerSunMargin = 1.0f;
    // How much taller the model stands for each level above the first.
    static constexpr float LevelGrowth = 0.2f;

    const TowerType* type = nullptr;  // null for an unknown type name
};

// The price of a tower type in credits; 0 for a name that is no tower type.
int towerCost(const std::string& typeName);
// How far a tower of that type reaches; 0 for a name that is no tower type.
float towerRange(const std::string& typeName);
