#pragma once

class FrameTimer;

// Placeholder for the game state: it clears the screen each frame. The real game (level set-up,
// simulation and drawing) replaces this class, keeping its interface.
class Game {
public:
    virtual ~Game() = default;

    void init();
    void update(const FrameTimer& timer);
    void draw(const FrameTimer& timer);
    void shutdown();
};
