/*
 * Keeps the list of burning laser rays, each tying a tower to an enemy for a limited time. addRay
 * appends a ray, update moves its ends and deals its damage each step, and draw shows it as a
 * line. Rays hold plain pointers that update follows, so a tower's rays must be removed with
 * discardRaysOf before that tower is destroyed.
 */
#include "combat/laser.h"

#include "combat/tower.h"
#include "world/enemy.h"

#include <GL/glew.h>

#include <algorithm>

namespace {

// Steps of a ray whose hit effects stay in place before one gets a real direction.
constexpr int StillHitSteps = 10;

}  // namespace

// Created on first use and never deleted, so it stays usable until the process ends.
Laser& Laser::instance()
{
    static Laser* const laser = new Laser();
    return *laser;
}

Laser::Laser()
{
    // Lines get their colour from the ambient term alone.
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    setDiffuse(black);
    setSpecular(black);
}

void Laser::addRay(Tower* tower, Enemy* enemy, float damage, float seconds)
{
    Ray ray{};
    ray.timeLeft = seconds;
    ray.start = tower->position;
    ray.end = enemy->position;
    ray.tower = tower;
    ray.enemy = enemy;
    ray.damage = damage;
    list.push_back(ray);
}

void Laser::update(float dt)
{
    for (auto ray = list.begin(); ray != list.end();) {
        ray->timeLeft -= dt;
        ray->start = ray->tower->position;

        // A ray that switches here deals no damage and keeps its old end point for this step. If
        // the tower has no target, the pointer becomes null and the ray is removed below.
        if (!ray->enemy || ray->enemy->finished) {
            // The enemy is deleted after this step; burn whatever the tower aims at now instead.
            ray->enemy = ray->tower->target;
        } else {
            ++ray->stepCounter;
            ray->end = ray->enemy->position;
            Vector hitDirection;
            // Counting from 0, steps 1 to 10 pass the default direction; step 11 passes the unit
            // vector from tower to enemy and restarts the count.
            if (ray->stepCounter > StillHitSteps) {
                ray->stepCounter = 0;
                hitDirection = ray->enemy->position - ray->tower->position;
                hitDirection.normalize();
            }
            ray->tower->damageDealt += ray->enemy->takeHit(ray->damage, hitDirection);
            // Counts a ray as one hit however many steps it burns, while damageDealt grows with
            // every step.
            if (!ray->struck) ++ray->tower->hits;
            ray->struck = true;
            if (ray->enemy->finished) ray->enemy = ray->tower->target;
        }

        // Time is checked after the blow: with 0.05 s left and steps of 0.02 s, the ray strikes
        // three times, the last at -0.01.
        if (ray->timeLeft < 0.0f || !ray->enemy)
            ray = list.erase(ray);
        else
            ++ray;
    }
}

void Laser::draw() const
{
    applyMaterial();
    const float dark[4] = {0.4f, 0.0f, 0.0f, 1.0f};
    const float bright[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    for (const Ray& ray : list) {
        if (ray.timeLeft < 0.0f) continue;
        glPushMatrix();
        // Texture 0 unbinds whatever was drawn before, so the line shows its material colour
        // alone.
        glBindTexture(GL_TEXTURE_2D, 0);
        glBegin(GL_LINES);
        // The material may change between vertices, so the tower's end is dark red and the enemy's
        // end bright.
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, dark);
        glVertex3f(ray.start.x, ray.start.y, ray.start.z);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, bright);
        glVertex3f(ray.end.x, ray.end.y, ray.end.z);
        glEnd();
        glPopMatrix();
    }
}

void Laser::discardRaysOf(const Tower* tower)
{
    list.erase(std::remove_if(list.begin(), list.end(), [tower](const Ray& ray) { return ray.tower == tower; }),
               list.end());
}
