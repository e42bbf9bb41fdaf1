#pragma once

// STAND-IN until the enemies land: only what towers, projectiles and the laser touch, with the
// names and signatures of the real Enemy. The enemy work replaces this file.

#include "world/game_object.h"
#include "world/vector.h"

#include <string>

class Md2Model;

class Enemy : public GameObject {
public:
    Enemy(const char* typeKey, Vector& spawnVector);
    ~Enemy() override;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    void update(float dt);
    void draw(float dt);
    void takeHit(float damage, const Vector& hitDirection);
    void freeze();

    Md2Model* model = nullptr;
    float speed = 1.0f;
    Vector spawnPosition;
    Vector position;
    Vector direction;
    float health = 10.0f;
    std::string typeKey;
    int reward = 0;
    bool finished = false;
    bool killed = false;
    float freezeTime = -1.0f;
};

struct FacingTurn {
    float degrees;
    Vector axis;
};
FacingTurn facingTurn(const Vector& forward, const Vector& direction);
