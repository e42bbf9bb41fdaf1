#pragma once

// A flat textured disc in the current 2D coordinates: the GUI's planet icons. It shows the middle
// half of a planet's wrap-around texture, mirrored, as the planet's front hemisphere. Its strips run
// once over the upper half and on past the lower one to 0.988 of the radius, leaving a thin cap
// open at the bottom edge.
class Circle {
public:
    static constexpr int StripCount = 29;

    Circle() = default;
    virtual ~Circle() = default;

    void setTexture(const char* path);  // through the texture cache
    // Centred at (x, y); leaves texturing enabled and the texture bound.
    void draw(int x, int y, int radiusX, int radiusY) const;

    unsigned int texture = 0;
};
