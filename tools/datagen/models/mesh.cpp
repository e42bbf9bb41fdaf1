/*
 * Builds triangle meshes from simple solids: tubes swept through rings, lathed profiles, boxes and
 * thin sheets. Shapes append to the same vertex, texture coordinate and triangle lists, so one
 * mesh can hold several of them, and triangles refer to entries by index. Vertices and texture
 * coordinates are indexed separately: equal texture coordinates are merged, while coincident
 * vertices stay apart. Normals are not stored but derived from the triangles on request, so
 * sharing or duplicating a vertex is what decides whether an edge looks smooth or hard.
 */
#include "models/mesh.h"

#include <algorithm>
#include <cmath>

// Removes from the hint its part along the tube, leaving an up vector square to it. The resulting
// side × up points along the tube, and the outward winding in `tube` depends on that.
Ring ringFacing(Vec3 centre, Vec3 along, Vec3 upHint, float ru, float rv)
{
    const Vec3 t = normalized(along);
    Vec3 up = upHint - t * dot(upHint, t);
    // The hint runs parallel to the tube, so a world axis stands in: Y, or X when the tube itself
    // is nearly vertical.
    if (length(up) < 1e-6f) up = std::fabs(t.y) < 0.9f ? Vec3{0, 1, 0} - t * t.y : Vec3{1, 0, 0} - t * t.x;
    up = normalized(up);
    return {centre, cross(up, t), up, ru, rv};
}

// Each ring faces along the line between its neighbours, which splits the bend at a corner; the
// end rings use their single neighbour. `points` must not be empty, or `last` wraps around, and
// `radii` needs an entry for each point.
std::vector<Ring> ringsAlong(const std::vector<Vec3>& points, const std::vector<std::pair<float, float>>& radii,
                             Vec3 upHint)
{
    std::vector<Ring> rings;
    const size_t last = points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        const Vec3 along = points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0];
        rings.push_back(ringFacing(points[i], along, upHint, radii[i].first, radii[i].second));
    }
    return rings;
}

int Mesh::addVertex(Vec3 p)
{
    positions.push_back(p);
    return static_cast<int>(positions.size()) - 1;
}

// Maps u and v, as fractions of `area`, to whole texels: with x 16 and width 32, u 0.5 gives 32.
// The skin size must be set beforehand, since results are clamped to it.
int Mesh::addTexCoord(SkinRect area, float u, float v)
{
    const auto clampTo = [](float value, int limit) {
        return static_cast<short>(std::clamp(static_cast<int>(std::lround(value)), 0, limit));
    };
    const TexCoord c{clampTo(area.x + u * area.w, skinWidth), clampTo(area.y + v * area.h, skinHeight)};
    // A linear search, so the cost of adding grows with the number of distinct coordinates.
    const auto found = std::find(texCoords.begin(), texCoords.end(), c);
    if (found != texCoords.end()) return static_cast<int>(found - texCoords.begin());
    texCoords.push_back(c);
    return static_cast<int>(texCoords.size()) - 1;
}

void Mesh::addTriangle(int a, int b, int c, int ta, int tb, int tc)
{
    triangles.push_back({{a, b, c}, {ta, tb, tc}});
}

namespace {

// The points of a tube before they become vertices: ring i, corner j; a ring of radius 0 is one point.
struct TubeGrid {
    std::vector<Vec3> points;
    std::vector<int> first;  // index of ring i's first point
    std::vector<bool> pole;
    int sides;

    TubeGrid(const std::vector<Ring>& rings, int sides) : sides(sides)
    {
        for (const Ring& r : rings) {
            first.push_back(static_cast<int>(points.size()));
            // Both radii must be exactly 0; a ring with one zero radius keeps all its corners and
            // is merely flat.
            const bool isPole = r.ru == 0 && r.rv == 0;
            pole.push_back(isPole);
            for (int j = 0; j < (isPole ? 1 : sides); ++j) {
                const float a = kTau * j / sides;
                points.push_back(r.centre + r.side * (std::cos(a) * r.ru) + r.up * (std::sin(a) * r.rv));
            }
        }
    }
    // Corner `sides` wraps to corner 0, and at a pole every corner is the same point. With 6 sides
    // and rings pole, full, full, `first` is 0, 1, 7, so at(1, 6) is 1 and at(2, 3) is 10.
    int at(int i, int j) const { return first[i] + (pole[i] ? 0 : j % sides); }
};

}  // namespace

void Mesh::tube(const std::vector<Ring>& rings, int sides, SkinRect area, TubeEnds ends)
{
    const TubeGrid grid(rings, sides);
    const int base = vertexCount();
    for (Vec3 p : grid.points) addVertex(p);
    const int last = static_cast<int>(rings.size()) - 1;
    for (int i = 0; i < last; ++i) {
        for (int j = 0; j < sides; ++j) {
            // The grid numbers its points from 0, so `base` shifts them past vertices the mesh
            // already held.
            const int a = base + grid.at(i, j), b = base + grid.at(i, j + 1);
            const int c = base + grid.at(i + 1, j + 1), d = base + grid.at(i + 1, j);
            // At the last column u1 is 1 although the vertex wraps to corner 0. Using corner 0's
            // own u would squeeze the whole texture backwards into that column.
            const float u0 = float(j) / sides, u1 = float(j + 1) / sides;
            const float v0 = float(i) / last, v1 = float(i + 1) / last;
            // The quad is split along b–d. At a pole two of its corners coincide, so the triangle
            // that would have no area is dropped and the other closes the tip.
            if (a != b) addTriangle(a, b, d, addTexCoord(area, u0, v0), addTexCoord(area, u1, v0), addTexCoord(area, u0, v1));
            if (c != d) addTriangle(b, c, d, addTexCoord(area, u1, v0), addTexCoord(area, u1, v1), addTexCoord(area, u0, v1));
        }
    }
    if (ends != TubeEnds::Capped) return;
    // Caps get vertices of their own so the rim stays a hard edge.
    for (int end : {0, last}) {
        // A pole already closes its end, so there is no opening to cover.
        if (grid.pole[end]) continue;
        const float v = end == 0 ? 0.0f : 1.0f;
        const int centre = addVertex(rings[end].centre);
        const int tc = addTexCoord(area, 0.5f, v);
        const int rim = vertexCount();
        for (int j = 0; j < sides; ++j) addVertex(grid.points[grid.at(end, j)]);
        for (int j = 0; j < sides; ++j) {
            const int p = rim + j, q = rim + (j + 1) % sides;
            const int tp = addTexCoord(area, float(j) / sides, v), tq = addTexCoord(area, float(j + 1) / sides, v);
            // The start cap faces backwards along the tube and the end cap forwards, so their
            // windings are opposite.
            if (end == 0) addTriangle(centre, q, p, tc, tq, tp);
            else addTriangle(centre, p, q, tc, tp, tq);
        }
    }
}

// Gives each triangle three vertices of its own, so no normal is averaged across an edge and every
// triangle shades flat. Six sides between two full rings take 36 vertices, against 12 in `tube`.
// Ends are left open unless they are poles.
void Mesh::facetedTube(const std::vector<Ring>& rings, int sides, SkinRect area)
{
    const TubeGrid grid(rings, sides);
    const int last = static_cast<int>(rings.size()) - 1;
    const auto facet = [&](int a, int b, int c, float ua, float va, float ub, float vb, float uc, float vc) {
        const int ta = addTexCoord(area, ua, va), tb = addTexCoord(area, ub, vb), tc = addTexCoord(area, uc, vc);
        const int va_ = addVertex(grid.points[a]), vb_ = addVertex(grid.points[b]), vc_ = addVertex(grid.points[c]);
        addTriangle(va_, vb_, vc_, ta, tb, tc);
    };
    for (int i = 0; i < last; ++i) {
        for (int j = 0; j < sides; ++j) {
            const int a = grid.at(i, j), b = grid.at(i, j + 1), c = grid.at(i + 1, j + 1), d = grid.at(i + 1, j);
            const float u0 = float(j) / sides, u1 = float(j + 1) / sides;
            const float v0 = float(i) / last, v1 = float(i + 1) / last;
            if (a != b) facet(a, b, d, u0, v0, u1, v0, u0, v1);
            if (c != d) facet(b, c, d, u1, v0, u1, v1, u0, v1);
        }
    }
}

// Profile entries are radius, then height along `up`; (1, 0), (0, 2) makes a cone 2 high. Walls
// face outward while heights ascend, and turn towards the axis where they descend.
void Mesh::lathe(Vec3 base, Vec3 up, const std::vector<std::pair<float, float>>& profile, int sides, SkinRect area,
                 TubeEnds ends, float twist)
{
    const Vec3 axis = normalized(up);
    // Crossing with Z fails when the axis is close to Z, so X takes over there.
    Vec3 side = std::fabs(axis.z) < 0.9f ? cross(Vec3{0, 0, 1}, axis) : cross(Vec3{1, 0, 0}, axis);
    side = rotated(normalized(side), axis, twist);
    const Vec3 ringUp = cross(axis, side);
    std::vector<Ring> rings;
    for (const auto& [radius, height] : profile) rings.push_back({base + axis * height, side, ringUp, radius, radius});
    tube(rings, sides, area, ends);
}

// The half axes must be right-handed (halfX × halfY along halfZ), or all faces turn inward. Faces
// share no vertices, giving 24 in total, and each shows the whole `area`.
void Mesh::box(Vec3 centre, Vec3 halfX, Vec3 halfY, Vec3 halfZ, SkinRect area)
{
    // Each face: its outward half axis n and two in-face half axes a, b with a × b along n.
    const Vec3 faces[6][3] = {
        {halfX, halfY, halfZ}, {-halfX, halfZ, halfY}, {halfY, halfZ, halfX},
        {-halfY, halfX, halfZ}, {halfZ, halfX, halfY}, {-halfZ, halfY, halfX},
    };
    const int t00 = addTexCoord(area, 0, 0), t10 = addTexCoord(area, 1, 0);
    const int t11 = addTexCoord(area, 1, 1), t01 = addTexCoord(area, 0, 1);
    for (const auto& f : faces) {
        const Vec3 c = centre + f[0];
        const int p0 = addVertex(c - f[1] - f[2]), p1 = addVertex(c + f[1] - f[2]);
        const int p2 = addVertex(c + f[1] + f[2]), p3 = addVertex(c - f[1] + f[2]);
        addTriangle(p0, p1, p2, t00, t10, t11);
        addTriangle(p0, p2, p3, t00, t11, t01);
    }
}

// Fans triangles from the hub over an open outline: four points give three triangles per side, and
// last to first is not joined. The first point must differ from the hub, as it sets the texture's
// u direction.
void Mesh::sheet(Vec3 hub, const std::vector<Vec3>& outline, float thickness, SkinRect area)
{
    Vec3 n{};
    for (size_t i = 0; i + 1 < outline.size(); ++i) n = n + cross(outline[i] - hub, outline[i + 1] - hub);
    n = normalized(n);
    const Vec3 e1 = normalized(outline.front() - hub), e2 = cross(n, e1);
    // Starting at 0 includes the hub, which is the origin of these coordinates.
    float minU = 0, maxU = 0, minV = 0, maxV = 0;
    for (Vec3 p : outline) {
        minU = std::min(minU, dot(p - hub, e1)), maxU = std::max(maxU, dot(p - hub, e1));
        minV = std::min(minV, dot(p - hub, e2)), maxV = std::max(maxV, dot(p - hub, e2));
    }
    const auto texCoord = [&](Vec3 p) {
        return addTexCoord(area, (dot(p - hub, e1) - minU) / std::max(maxU - minU, 1e-6f),
                           (dot(p - hub, e2) - minV) / std::max(maxV - minV, 1e-6f));
    };
    // Both sides get their own vertices even at zero thickness; shared ones would sum opposite
    // face normals to nothing. No triangles join the two sides along the rim.
    for (float sideSign : {1.0f, -1.0f}) {
        const Vec3 offset = n * (sideSign * thickness * 0.5f);
        const int h = addVertex(hub + offset);
        const int first = vertexCount();
        for (Vec3 p : outline) addVertex(p + offset);
        for (size_t i = 0; i + 1 < outline.size(); ++i) {
            const int a = first + static_cast<int>(i), b = a + 1;
            const int th = texCoord(hub), ta = texCoord(outline[i]), tb = texCoord(outline[i + 1]);
            if (sideSign > 0) addTriangle(h, a, b, th, ta, tb);
            else addTriangle(h, b, a, th, tb, ta);
        }
    }
}

std::vector<Vec3> Mesh::normals() const
{
    std::vector<Vec3> sum(positions.size());
    for (const Triangle& t : triangles) {
        const Vec3 a = positions[t.vertex[0]], b = positions[t.vertex[1]], c = positions[t.vertex[2]];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large faces pull a shared vertex's normal more than slivers do.
        const Vec3 face = cross(b - a, c - a);
        for (int v : t.vertex) sum[v] = sum[v] + face;
    }
    for (Vec3& n : sum) n = normalized(n);
    return sum;
}
