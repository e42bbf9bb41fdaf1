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

// One row of the tower type table; sizes are in planet radii.
struct TowerType {
    const char* name;
    const char* modelName;
    const char* projectileTypeName;
    AttackKind attackKind;
    float scale;
    float heightOffset;
    float reloadTime;
    float projectileSpeed;
    float damage;         // per hit, or per simulation step for a laser ray
    float range;
    int price;
    const char* picture;  // the side panel's picture of the type
    const char* caption;  // the type for the player, German; translated where it is shown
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
// fired; laser rays belong to the Laser. A projectile in flight whose tower turns to another
// target flies on without one, as when its target is finished.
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
    // Draws the model in the transform the planet has pushed, pops that matrix, then draws the
    // projectiles in world coordinates.
    void draw(float dt);

    bool isArmed() const { return type != nullptr; }  // false for an unknown type name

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
    float cooldown = 0.0f;         // seconds until the next shot may leave; may fall below 0
    float damageDealt = 0.0f;      // what its shots and rays have taken off aliens since it was built
    float age = 0.0f;              // seconds of play since it was built
    int paid = 0;                  // credits the player paid for it; what an undo returns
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
    void fire();
    void forgetTarget();

    const TowerType* type = nullptr;  // null for an unknown type name
};

// The price of a tower type in credits; 0 for a name that is no tower type.
int towerCost(const std::string& typeName);
// How far a tower of that type reaches; 0 for a name that is no tower type.
float towerRange(const std::string& typeName);
