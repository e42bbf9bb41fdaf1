#pragma once

#include <map>
#include <memory>
#include <string>

class Md2Model;

// The turning pictures of the alien cards: each kind's own model, drawn by the game's renderer
// into a square of the layout, lit from the eye and turning about its upright axis. One model per
// kind, made the first time it is drawn, kept until the portraits go.
class AlienPortraits {
public:
    AlienPortraits();
    ~AlienPortraits();
    AlienPortraits(const AlienPortraits&) = delete;
    AlienPortraits& operator=(const AlienPortraits&) = delete;

    // Draws the kind's model filling the layout rectangle (origin top left) over what lies there,
    // turned `seconds` of its spin. Leaves the GL state as it found it. Nothing for an unknown kind
    // or a model that is not registered.
    void draw(const std::string& kind, int x, int y, int width, int height, float seconds);

private:
    std::map<std::string, std::unique_ptr<Md2Model>> models;
};
