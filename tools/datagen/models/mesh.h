#pragma once

#include "models/vec3.h"

#include <vector>

// A rectangle of skin texels. `y` counts rows from texture coordinate t = 0, which is the first row
// OpenGL uploads (the bottom row of the picture as a viewer shows it).
struct SkinRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// One cross-section of a tube: centre + cos(a)·ru·side + sin(a)·rv·up for a going round.
// side × up must point along the tube (from this ring towards the next) for the skin to face out.
struct Ring {
    Vec3 centre;
    Vec3 side, up;
    float ru = 0, rv = 0;
};

// A ring around `centre` facing along `along`; `upHint` picks which way is up on it.
Ring ringFacing(Vec3 centre, Vec3 along, Vec3 upHint, float ru, float rv);

// Rings through the points of a path, each facing along the path; radii per point (side, up).
std::vector<Ring> ringsAlong(const std::vector<Vec3>& points, const std::vector<std::pair<float, float>>& radii,
                             Vec3 upHint);

// How a tube is closed at its first and last ring. A ring of radius 0 is always a single point.
enum class TubeEnds { Open, Capped };

// One key frame of a model under construction: vertices with smooth normals per surface, triangles
// wound counter-clockwise seen from outside, and texture coordinates in texels. A model is built
// once per key frame by the same code, so every frame has the same vertices and triangles in the
// same order; only positions move.
class Mesh {
public:
    struct Triangle {
        int vertex[3];
        int texCoord[3];
    };
    struct TexCoord {
        short s, t;
        bool operator==(const TexCoord&) const = default;
    };

    Mesh(int skinWidth, int skinHeight) : skinWidth(skinWidth), skinHeight(skinHeight) {}

    // A surface through the rings; u of the area runs round each ring, v from the first ring to the last.
    void tube(const std::vector<Ring>& rings, int sides, SkinRect area, TubeEnds ends = TubeEnds::Open);
    // The same with one flat-shaded triangle per facet (crystals, cut stone).
    void facetedTube(const std::vector<Ring>& rings, int sides, SkinRect area);
    // A solid of revolution about the axis `up` through `base`: profile points are (radius, height).
    void lathe(Vec3 base, Vec3 up, const std::vector<std::pair<float, float>>& profile, int sides, SkinRect area,
               TubeEnds ends = TubeEnds::Capped, float twist = 0);
    // A box with flat faces, half extents along three perpendicular axes; every face shows all of `area`.
    void box(Vec3 centre, Vec3 halfX, Vec3 halfY, Vec3 halfZ, SkinRect area);
    // A thin two-sided membrane (wing, fin): triangles fanned from `hub` to consecutive outline points.
    void sheet(Vec3 hub, const std::vector<Vec3>& outline, float thickness, SkinRect area);

    // Applies a transform to every vertex added since `firstVertex` (for posing a finished part).
    int vertexCount() const { return static_cast<int>(positions.size()); }
    template <class F> void transformSince(int firstVertex, F&& f)
    {
        for (size_t i = firstVertex; i < positions.size(); ++i) positions[i] = f(positions[i]);
    }

    // Vertex normals: the area-weighted mean of the faces around each vertex.
    std::vector<Vec3> normals() const;

    int skinWidth, skinHeight;
    std::vector<Vec3> positions;
    std::vector<TexCoord> texCoords;
    std::vector<Triangle> triangles;

private:
    int addVertex(Vec3 p);
    int addTexCoord(SkinRect area, float u, float v);
    void addTriangle(int a, int b, int c, int ta, int tb, int tc);
};
