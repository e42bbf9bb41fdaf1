#pragma once

// STAND-IN until the render-option keys are built: the game creates it and calls update every
// frame. The GUI work replaces this file with the real F2-F12 handling.

class Mygui;

class RenderOptions {
public:
    explicit RenderOptions(Mygui*) {}
    void update(float, float) {}
};
