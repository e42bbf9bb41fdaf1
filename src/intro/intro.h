#pragma once

// Placeholder for the intro sequence: it shows one black frame and hands over to the game.
// The real logo screens and story replace this class, keeping its interface.
class Intro {
public:
    virtual ~Intro() = default;

    void load();
    bool update(float seconds);  // false once the intro has finished
    void draw();
    void release();

private:
    bool shown = false;
};
