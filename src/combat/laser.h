#pragma once

// STAND-IN until the laser rays are built: the game updates and draws the one laser every
// step and frame. The combat work replaces this file with the real rays.

class Laser {
public:
    static Laser& instance()
    {
        static Laser* const laser = new Laser();
        return *laser;
    }
    void update(float) {}
    void draw() {}
};
