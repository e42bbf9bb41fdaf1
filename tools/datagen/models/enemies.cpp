// The six enemy creatures. They fly nose first along +Z (the caco looks along +X), centred on the
// origin, and loop their animation once per second whatever their frame count.
#include "models/paint.h"
#include "models/recipes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec3 kUp{0, 1, 0};

// A point of a creature's spine: where it is and how thick the body is there (side, up radii).
struct SpinePoint {
    float z, y, side, up;
};

// ---------------------------------------------------------------- dragon
// About 24 units from tail to snout and 22 across the wings: a big dragon at scale 0.05.

constexpr SkinRect kDragonBody{4, 4, 248, 160};
// The parts of a creature share one skin, so their rectangles must not overlap. The body ends at 4
// + 160 = 164 and this one starts at 172, which leaves a gap of 8.
constexpr SkinRect kDragonWing{4, 172, 120, 80};
constexpr SkinRect kDragonLeg{132, 172, 56, 80};
constexpr SkinRect kDragonHorn{196, 172, 56, 80};

// Listed from tail to snout in rising z, which is also the direction of v on the body skin. The
// zero radii at both ends close the body to a point.
constexpr SpinePoint kDragonSpine[] = {
    {-12.0f, 1.0f, 0, 0},       {-10.5f, 0.8f, 0.3f, 0.3f},   {-9.0f, 0.5f, 0.55f, 0.5f},  {-7.5f, 0.3f, 0.8f, 0.75f},
    {-6.0f, 0.1f, 1.15f, 1.05f}, {-4.5f, 0.0f, 1.8f, 1.6f},   {-3.0f, 0.0f, 2.5f, 2.2f},   {-1.0f, 0.0f, 2.9f, 2.5f},
    {1.0f, 0.1f, 2.8f, 2.4f},   {3.0f, 0.3f, 2.1f, 1.9f},     {4.5f, 0.8f, 1.25f, 1.2f},   {5.8f, 1.7f, 0.95f, 0.95f},
    {7.0f, 2.6f, 0.9f, 0.9f},   {8.2f, 3.2f, 1.1f, 1.1f},     {9.4f, 3.3f, 1.1f, 0.95f},   {10.6f, 3.1f, 0.8f, 0.65f},
    {11.6f, 2.9f, 0.5f, 0.4f},  {12.0f, 2.85f, 0, 0},
};
constexpr int kDragonRings = sizeof kDragonSpine / sizeof kDragonSpine[0];
// A position between rings, divided by the last ring index: 13.6 / 17 = 0.8, between the rings at
// z = 8.2 and z = 9.4 where the head is thickest. Adding or removing a spine point behind the head
// shifts these indices, so 13.6 has to move with them.
constexpr float kDragonEyeV = 13.6f / (kDragonRings - 1);

// Vertical offset of the spine at z: the body rises as the wings push down, the neck nods.
float dragonLift(float z, float phase)
{
    // Zero up to z = 3, one from z = 8 on, and 0.5 at z = 5.5, so the nod fades in along the neck
    // and leaves the trunk alone.
    const float neck = std::clamp((z - 3.0f) / 5.0f, 0.0f, 1.0f);
    // The minus sign moves the body against wave(phase), the same value that drives the wing flap
    // in buildDragon.
    return -0.5f * wave(phase) + 0.35f * neck * wave(phase, -0.15f);
}

// Builds the whole pose for one moment of the loop. Parts that sit on the body add dragonLift at
// their own z, or they would drift off it as it rises and falls. The number of points never
// depends on phase, which MD2 needs because its frames share one triangle list.
void buildDragon(Mesh& m, float phase)
{
    std::vector<Vec3> spine;
    std::vector<std::pair<float, float>> radii;
    for (const SpinePoint& s : kDragonSpine) {
        // Zero from z = -3 forward and one at the tail tip. Squaring it keeps the root of the tail
        // calm: at z = -7.5 it is 0.5, so the sway is 1.8 * 0.25 = 0.45 times the wave.
        const float tail = std::clamp((-s.z - 3.0f) / 9.0f, 0.0f, 1.0f);
        const float sway = 1.8f * tail * tail * wave(phase, s.z / 24.0f);
        spine.push_back({sway, s.y + dragonLift(s.z, phase), s.z});
        radii.push_back({s.side, s.up});
    }
    m.tube(ringsAlong(spine, radii, kUp), 8, kDragonBody);

    // Wings: a bat-like membrane hinged at the shoulder, the outer half lagging behind the beat.
    const float lift = dragonLift(0.8f, phase);
    // Outline of the wing at side = 1 before lift, fold and flap; the loop below negates x for the
    // other wing.
    const Vec3 rightWing[] = {{1.3f, 1.7f, 3.0f}, {6.0f, 2.4f, 3.4f},   {11.5f, 2.2f, 0.3f}, {8.8f, 1.8f, -4.0f},
                              {6.8f, 1.8f, -2.6f}, {4.6f, 1.7f, -5.0f}, {2.8f, 1.6f, -3.0f}, {1.2f, 1.5f, -2.2f}};
    for (float side : {1.0f, -1.0f}) {
        const Vec3 hub{side * 1.2f, 1.6f + lift, 0.8f};
        // Both angles carry the sign of the side, so the two wings turn in opposite senses about Z
        // and beat as mirror images.
        const float flap = side * 0.75f * wave(phase), fold = side * 0.45f * wave(phase, -0.1f);
        std::vector<Vec3> outline;
        for (Vec3 p : rightWing) {
            Vec3 q{p.x * side, p.y + lift, p.z};
            if (p.x > 5.5f) {  // the hand folds about the elbow
                const Vec3 elbow{side * 5.5f, 2.2f + lift, q.z};
                // The fold comes before the flap because the elbow is given in the unflapped pose.
                // Flapping first would move the wing away from that pivot. Four of the eight
                // outline points lie beyond x = 5.5 and are folded.
                q = elbow + rotated(q - elbow, {0, 0, 1}, fold);
            }
            outline.push_back(hub + rotated(q - hub, {0, 0, 1}, flap));
        }
        m.sheet(hub, outline, 0.2f, kDragonWing);
    }

    // Legs tucked under the body, trailing a little.
    for (float z0 : {2.0f, -2.2f}) {
        for (float side : {1.0f, -1.0f}) {
            // The dangle is added to the z of the last two points only, so the foot swings while
            // the upper leg stays fixed to the body.
            const float lift0 = dragonLift(z0, phase), dangle = 0.25f * wave(phase, 0.3f);
            m.tube(ringsAlong({{side * 1.7f, -1.2f + lift0, z0},
                               {side * 2.1f, -2.6f + lift0, z0 - 0.8f},
                               {side * 2.0f, -3.3f + lift0, z0 - 2.2f + dangle},
                               {side * 1.9f, -3.4f + lift0, z0 - 3.1f + dangle}},
                              {{0.55f, 0.55f}, {0.4f, 0.4f}, {0.28f, 0.28f}, {0, 0}}, kUp),
                   4, kDragonLeg);
        }
    }

    // Horns sweeping back from the head.
    const float headLift = dragonLift(8.4f, phase);
    // One lift, taken at z = 8.4, moves a horn as a rigid piece. The neck factor is already full
    // there, so the horns follow the head and not the neck below their tips.
    for (float side : {1.0f, -1.0f}) {
        m.tube(ringsAlong({{side * 0.55f, 4.0f + headLift, 8.5f},
                           {side * 0.9f, 4.7f + headLift, 7.3f},
                           {side * 1.1f, 5.0f + headLift, 6.0f}},
                          {{0.3f, 0.3f}, {0.17f, 0.17f}, {0, 0}}, kUp),
               4, kDragonHorn);
    }
}

// The palettes below fill these fields by position, and all of them have the same type, so
// reordering them would swap colours without a compile error.
struct DragonColours {
    Rgb body, back, belly, wing, wingEdge, horn, eye;
};

// Paints the four rectangles that buildDragon maps its parts to. On the body u goes round and v
// goes from tail to snout; the palette and the seed are what set one dragon apart from another.
void paintDragon(Skin& skin, const DragonColours& c, uint32_t seed)
{
    skin.paint(kDragonBody, [&](float u, float v) {
        const float up = upness(u);
        // Two blends stacked by height: belly to body between -0.7 and -0.2, then body to back
        // between 0.45 and 0.95. At up = 0 the first is complete and the second has not begun,
        // which leaves the plain body colour.
        Rgb base = mix(c.belly, c.body, smoothstep(-0.7f, -0.2f, up));
        base = mix(base, c.back, smoothstep(0.45f, 0.95f, up));
        const bool belly = up < -0.45f;
        // On the belly, remainder gives the distance to the nearest whole value of v * 48, from 0
        // to 0.5. The pattern drops to 0.8 at whole values and is back at 1 from 0.25 on, which
        // makes cross bands; elsewhere scales are used.
        const float pattern = belly ? 0.8f + 0.2f * smoothstep(0.0f, 0.25f, std::fabs(std::remainder(v * 48, 1.0f)))
                                    : 0.72f + 0.28f * scales(u, v, 40, 70);
        base = base * (pattern * (0.85f + 0.3f * fractalNoise(u * 16, v * 24, seed)));
        // A ridge of spines along the back.
        if (up > 0.97f && v > 0.12f && v < 0.75f && std::remainder(v * 40, 1.0f) > 0) base = c.horn * 0.8f;
        // Eyes on both sides of the head, and the line of the mouth under them.
        for (float cu : {0.07f, 0.43f}) {
            // The eyes at u = 0.07 and 0.43 mirror each other about 0.25. A distance below 1 is
            // inside the ellipse, and below 0.35 it is the dark pupil.
            const float d = ellipseDistance(u, v, cu, kDragonEyeV, 0.05f, 0.018f);
            if (d < 1) base = d < 0.35f ? Rgb{0.05f, 0.02f, 0.02f} : glow(c.eye * 1.3f, c.eye * 0.6f, d);
        }
        for (float cu : {0.965f, 0.535f}) {
            // The remainder measures round the seam where u = 1 meets u = 0: u = 0.01 is 0.045
            // away from 0.965, not 0.955.
            if (v > 0.84f && std::fabs(std::remainder(u - cu, 1.0f)) < 0.012f) base = Rgb{0.1f, 0.02f, 0.02f};
        }
        return base;
    });
    skin.paint(kDragonWing, [&](float u, float v) {
        const float veins = 1 - 0.35f * smoothstep(0.85f, 1.0f, std::fabs(std::sin(u * 9 + v * 3)));
        // The rim colour starts where either coordinate passes 0.8 and is complete at 1.
        const float edge = smoothstep(0.8f, 1.0f, std::max(u, v));
        return mix(c.wing, c.wingEdge, edge) * (veins * (0.8f + 0.3f * fractalNoise(u * 8, v * 8, seed + 7)));
    });
    skin.paint(kDragonLeg, [&](float u, float v) {
        // The last fifth of v, at the foot, is darkened to 40 percent.
        return mix(c.body, c.back, 0.5f) * (0.7f + 0.3f * scales(u, v, 6, 10)) * (v > 0.8f ? 0.4f : 1.0f);
    });
    skin.paint(kDragonHorn, [&](float, float v) { return mix(c.horn, c.horn * 0.45f, v); });
}

// The recipe table takes painters that receive nothing but a Skin, so this and the next two
// functions bind a palette and a noise seed to paintDragon.
void paintRedDragon(Skin& s)
{
    paintDragon(s, {{0.62f, 0.14f, 0.08f}, {0.32f, 0.05f, 0.04f}, {0.9f, 0.66f, 0.32f}, {0.7f, 0.28f, 0.14f},
                    {0.3f, 0.06f, 0.04f}, {0.92f, 0.86f, 0.7f}, {1.0f, 0.85f, 0.1f}}, 11);
}
void paintAzureDragon(Skin& s)
{
    paintDragon(s, {{0.16f, 0.38f, 0.85f}, {0.07f, 0.14f, 0.45f}, {0.72f, 0.88f, 0.98f}, {0.35f, 0.62f, 0.95f},
                    {0.08f, 0.2f, 0.5f}, {0.9f, 0.95f, 1.0f}, {1.0f, 0.55f, 0.1f}}, 12);
}
void paintGreenDragon(Skin& s)
{
    paintDragon(s, {{0.22f, 0.58f, 0.16f}, {0.1f, 0.3f, 0.07f}, {0.85f, 0.88f, 0.45f}, {0.5f, 0.75f, 0.25f},
                    {0.15f, 0.35f, 0.08f}, {0.8f, 0.75f, 0.55f}, {1.0f, 0.2f, 0.1f}}, 13);
}

// ---------------------------------------------------------------- caco
// A floating ball 80 units across (0.4 at scale 0.005) with one big eye looking along +X.

constexpr SkinRect kCacoBody{4, 4, 248, 160};
constexpr SkinRect kCacoEye{4, 172, 120, 80};
constexpr SkinRect kCacoHorn{132, 172, 56, 80};

void buildCaco(Mesh& m, float phase)
{
    const float breath = wave(phase), bob = 2.5f * wave(phase, 0.25f);
    // The ball grows taller as it narrows, which keeps its volume nearly constant: at breath = 1
    // the factors multiply to 1.045 * 0.98 * 0.98, about 1.004. The bob is added after scaling, so
    // it shifts the whole creature without being stretched.
    const auto pose = [&](Vec3 p) { return Vec3{p.x * (1 - 0.02f * breath), p.y * (1 + 0.045f * breath) + bob, p.z * (1 - 0.02f * breath)}; };
    // Remembers where this creature's vertices begin, so that transformSince can pose ball, eye
    // and horns together at the end. The parts are therefore written in their rest position.
    const int first = m.vertexCount();
    std::vector<std::pair<float, float>> body;
    for (int i = 0; i <= 8; ++i) {
        const float a = kPi * i / 8;  // from the back pole to the front pole
        // Each pair is a radius and a position along the axis. With i = 0 it is 0 at -40, with i =
        // 4 it is 40 at 0, the widest ring.
        body.push_back({40 * std::sin(a), -40 * std::cos(a)});
    }
    m.lathe({0, 0, 0}, {1, 0, 0}, body, 10, kCacoBody);
    // The eyeball bulges out of the front.
    std::vector<std::pair<float, float>> eye;
    // The eye is part of a sphere of radius 21 centred 26 along X, so its front reaches 47, 7
    // beyond the ball. Its rim at 62 degrees lies near x = 36, close to the ball's surface, which
    // is why the end can stay open. Going from rim to middle gives the v direction that paintCaco
    // relies on.
    for (float deg : {62.0f, 45.0f, 28.0f, 0.0f}) {
        const float a = deg * kPi / 180;
        eye.push_back({21 * std::sin(a), 26 + 21 * std::cos(a)});
    }
    m.lathe({0, 0, 0}, {1, 0, 0}, eye, 10, kCacoEye, TubeEnds::Open);
    for (float side : {1.0f, -1.0f}) {
        // The horn climbs mostly along Y, so X serves as the reference direction here; kUp would
        // lie too close to the path.
        m.tube(ringsAlong({{4, 35, side * 13}, {-1, 46, side * 21}, {-8, 53, side * 28}},
                          {{5, 5}, {2.8f, 2.8f}, {0, 0}}, {1, 0, 0}),
               5, kCacoHorn);
    }
    m.transformSince(first, pose);
}

void paintCaco(Skin& skin)
{
    const Rgb hide{0.5f, 0.16f, 0.55f}, spot{0.95f, 0.45f, 0.6f};
    skin.paint(kCacoBody, [&](float u, float v) {
        // Noise below 0.62 stays hide and above 0.72 is fully spot. The narrow range between them
        // gives the patches a soft but distinct edge.
        const float n = fractalNoise(u * 12, v * 8, 21);
        Rgb c = mix(hide, spot, smoothstep(0.62f, 0.72f, n)) * (0.8f + 0.35f * fractalNoise(u * 30, v * 20, 22));
        // The lid round the eye and a wide grin under it (u = 0.5 is the underside).
        if (v > 0.76f) c = c * 0.6f;
        const float du = std::remainder(u - 0.5f, 1.0f);
        // The mouth is centred at v = 0.6 under the ball and curves towards the eye, reaching
        // about 0.695 at du = 0.26, which turns the corners up. Its half width shrinks from 0.078
        // in the middle to 0.008 at the corners.
        const float mouthCentre = 0.6f + 1.4f * du * du, halfWidth = 0.07f * (1 - std::fabs(du) / 0.26f) + 0.008f;
        const float fromCentre = std::fabs(v - mouthCentre);
        if (std::fabs(du) < 0.26f && fromCentre < halfWidth) {
            // Teeth fill the outer part of the mouth from both lips. Their inner edge zigzags
            // between 0.45 and 0.7 of the half width as du * 22 moves between whole and half
            // values.
            const bool tooth = fromCentre > halfWidth * (0.45f + 0.5f * std::fabs(std::remainder(du * 22, 1.0f)));
            c = tooth ? Rgb{0.95f, 0.93f, 0.8f} : Rgb{0.2f, 0.02f, 0.06f};
        }
        return c;
    });
    skin.paint(kCacoEye, [&](float u, float v) {
        // v runs from the lid (0) to the middle of the eye (1); the slit pupil stands upright.
        const float r = 1 - v, a = kTau * u;
        // Turns the polar skin coordinates into flat ones, so the pupil can be an ellipse 0.08 by
        // 0.3. At r = 0.2, u = 0 gives along = 0.2 and falls inside it, while u = 0.25 gives
        // across = 0.2 and falls in the iris.
        const float across = r * std::sin(a), along = r * std::cos(a);
        if ((across / 0.08f) * (across / 0.08f) + (along / 0.3f) * (along / 0.3f) < 1) return Rgb{0.02f, 0.02f, 0.02f};
        if (r < 0.5f) return glow(Rgb{1.0f, 0.8f, 0.2f}, Rgb{0.85f, 0.3f, 0.05f}, r / 0.5f);
        return mix(Rgb{0.97f, 0.95f, 0.88f}, Rgb{0.6f, 0.35f, 0.4f}, smoothstep(0.75f, 1.0f, r));
    });
    skin.paint(kCacoHorn, [&](float, float v) { return mix(Rgb{0.85f, 0.8f, 0.65f}, Rgb{0.3f, 0.25f, 0.2f}, v); });
}

// ---------------------------------------------------------------- cube
// A mechanical drone, a cube of 6 units (0.3 at scale 0.05) with a red lens forward and a rotor behind.

constexpr SkinRect kCubeHull{4, 4, 120, 120};
constexpr SkinRect kCubeLens{132, 4, 120, 120};
constexpr SkinRect kCubePod{4, 132, 120, 120};
constexpr SkinRect kCubeRotor{132, 132, 120, 120};

void buildCube(Mesh& m, float phase)
{
    m.box({0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 3}, kCubeHull);
    // The profile starts 0.1 inside the hull, so the open end is hidden.
    m.lathe({0, 0, 3}, {0, 0, 1}, {{1.9f, -0.1f}, {1.9f, 0.5f}, {1.3f, 0.95f}, {0, 1.1f}}, 8, kCubeLens, TubeEnds::Open);
    // Side pods breathe in and out.
    const float out = 3.4f + 0.3f * (0.5f + 0.5f * wave(phase));
    for (int k = 0; k < 4; ++k) {
        const float a = kTau * k / 4;
        const Vec3 radial{std::cos(a), std::sin(a), 0}, tangent{-std::sin(a), std::cos(a), 0};
        // The box takes a centre and three half axes. With the pod at its closest, 3.4, its inner
        // face is at 2.95, just inside the hull face at 3; at 3.7 it stands 0.25 clear.
        m.box(radial * out + Vec3{0, 0, -0.4f}, radial * 0.45f, tangent * 1.3f, {0, 0, 1.7f}, kCubePod);
    }
    // The rotor turns once per loop: interpolated key frames must carry each blade all the way round.
    m.lathe({0, 0, -3}, {0, 0, -1}, {{1.2f, -0.1f}, {1.2f, 1.0f}, {0, 1.3f}}, 6, kCubeRotor, TubeEnds::Open);
    // A full turn over the recipe's 16 frames is 22.5 degrees a frame. Vertices moved in a
    // straight line between two frames cut the corner only slightly: halfway, a blade still has
    // about 98 percent of its length.
    const float spin = kTau * phase;
    for (int k = 0; k < 4; ++k) {
        const float a = spin + kTau * k / 4;
        const Vec3 radial{std::cos(a), std::sin(a), 0}, tangent{-std::sin(a), std::cos(a), 0};
        // The blade reaches from 1.0 to 4.2 along the radius, so its root is buried in the hub of
        // radius 1.2. Width and thickness are turned by the same angle about the radius, which
        // pitches the blade and keeps its axes at right angles.
        m.box(radial * 2.6f + Vec3{0, 0, -3.8f}, radial * 1.6f, rotated(tangent, radial, 0.5f) * 0.45f,
              rotated({0, 0, 0.12f}, radial, 0.5f), kCubeRotor);
    }
}

void paintCube(Skin& skin)
{
    const Rgb steel{0.55f, 0.58f, 0.62f};
    skin.paint(kCubeHull, [&](float u, float v) {
        // The fmod calls repeat one panel twice in both directions, so a face shows four panels,
        // with a rivet near one corner of each.
        const float panel = bevel(std::fmod(u * 2, 1.0f), std::fmod(v * 2, 1.0f), 0.08f);
        Rgb c = steel * (panel * (0.85f + 0.25f * fractalNoise(u * 10, v * 10, 31)));
        const float rivet = ellipseDistance(std::fmod(u * 2, 1.0f), std::fmod(v * 2, 1.0f), 0.12f, 0.12f, 0.05f, 0.05f);
        if (rivet < 1) c = Rgb{0.8f, 0.82f, 0.85f} * (1.1f - 0.4f * rivet);
        // Drawn after panels and rivets, so the warning band covers them. The sum u * 10 + v * 10
        // makes the stripes diagonal, and the bevel on return still shades the band at the edges
        // of the face.
        if (v > 0.44f && v < 0.56f) c = std::fmod(u * 10 + v * 10, 2.0f) < 1 ? Rgb{0.95f, 0.75f, 0.05f} : Rgb{0.1f, 0.1f, 0.1f};
        return c * bevel(u, v, 0.05f);
    });
    skin.paint(kCubeLens, [&](float, float v) {
        if (v < 0.3f) return Rgb{0.25f, 0.25f, 0.28f};
        // Maps v = 1, the middle of the lens, to 0 and v = 0.3, where the grey rim ends, to 1, so
        // the glow spans exactly the part that is left.
        return glow(Rgb{1.0f, 0.95f, 0.6f}, Rgb{0.8f, 0.05f, 0.02f}, (1 - v) / 0.7f);
    });
    skin.paint(kCubePod, [&](float u, float v) {
        Rgb c = Rgb{0.22f, 0.24f, 0.3f} * bevel(u, v, 0.12f);
        if (ellipseDistance(u, v, 0.5f, 0.5f, 0.12f, 0.12f) < 1) c = Rgb{0.3f, 0.8f, 1.0f};
        return c;
    });
    skin.paint(kCubeRotor, [&](float u, float v) {
        return (std::fmod(u * 4, 1.0f) < 0.5f ? Rgb{0.9f, 0.7f, 0.1f} : Rgb{0.2f, 0.2f, 0.22f}) * bevel(u, v, 0.1f);
    });
}

// ---------------------------------------------------------------- dolphin
// 250 units from fluke to beak (0.5 at scale 0.002), swimming with an up-and-down beat of its tail.

constexpr SkinRect kDolphinBody{4, 4, 248, 180};
constexpr SkinRect kDolphinFin{4, 192, 120, 60};

constexpr SpinePoint kDolphinSpine[] = {
    {-108, 0, 0, 0},    {-100, 0, 4, 4.5f},  {-85, 0, 6, 7},     {-65, 0, 10, 11},  {-40, 1, 17, 18},
    {-10, 2, 24, 26},   {20, 2, 28, 31},     {50, 3, 27, 30},    {80, 2, 22, 23},   {100, -1, 14, 15},
    {115, -4, 5, 4.5f}, {125, -5, 0, 0},
};
constexpr int kDolphinRings = sizeof kDolphinSpine / sizeof kDolphinSpine[0];

// The swimming beat: nothing at the head, growing towards the flukes, travelling backwards.
float dolphinBeat(float z, float phase)
{
    // Zero from z = 40 forward and one from z = -110 back. Squared, it bends the tail far more
    // than the trunk: at z = -35 it is 0.5, and the beat is 22 * 0.25 = 5.5 times the wave.
    const float tail = std::clamp((40 - z) / 150.0f, 0.0f, 1.0f);
    return 22 * tail * tail * wave(phase, z / 300.0f);
}

void buildDolphin(Mesh& m, float phase)
{
    std::vector<Vec3> spine;
    std::vector<std::pair<float, float>> radii;
    for (const SpinePoint& s : kDolphinSpine) {
        spine.push_back({0, s.y + dolphinBeat(s.z, phase), s.z});
        radii.push_back({s.side, s.up});
    }
    m.tube(ringsAlong(spine, radii, kUp), 10, kDolphinBody);
    // Applies the same beat that bends the spine, point by point, so the fins stay attached and
    // flex with the body. Fins added without it would come loose as the tail moves.
    const auto bent = [&](Vec3 p) { return Vec3{p.x, p.y + dolphinBeat(p.z, phase), p.z}; };
    const auto fin = [&](Vec3 hub, std::vector<Vec3> outline, float thickness) {
        for (Vec3& p : outline) p = bent(p);
        m.sheet(bent(hub), outline, thickness, kDolphinFin);
    };
    // The tail flukes, the back fin and the pair of side fins follow in this order. All are
    // written in the unbent pose, and the lambda bends its own copy of the outline.
    fin({0, 2, -101}, {{-3, 2, -97}, {-32, 2, -118}, {-27, 2, -127}, {-8, 2, -117}, {0, 2, -113},
                       {8, 2, -117}, {27, 2, -127}, {32, 2, -118}, {3, 2, -97}}, 2.5f);
    fin({0, 26, 0}, {{0, 30, 24}, {0, 50, -8}, {0, 56, -22}, {0, 44, -20}, {0, 24, -22}}, 3);
    for (float side : {1.0f, -1.0f}) {
        fin({side * 20, -16, 50}, {{side * 22, -15, 60}, {side * 50, -34, 26}, {side * 45, -34, 20}, {side * 20, -18, 36}}, 2);
    }
}

void paintDolphin(Skin& skin)
{
    const Rgb back{0.34f, 0.42f, 0.56f}, belly{0.88f, 0.9f, 0.93f};
    // A position between rings, as for the dragon: 8.4 / 11 is about 0.76, which falls between z =
    // 80 and z = 100.
    const float eyeV = 8.4f / (kDolphinRings - 1);
    skin.paint(kDolphinBody, [&](float u, float v) {
        // The border between belly and back waves along the body, with its middle between -0.27
        // and -0.03 in height.
        const float line = -0.15f + 0.12f * std::sin(v * 19);
        Rgb c = mix(belly, back, smoothstep(line - 0.08f, line + 0.08f, upness(u)));
        c = c * (0.9f + 0.15f * fractalNoise(u * 10, v * 20, 41));
        for (float cu : {0.03f, 0.47f}) {
            const float d = ellipseDistance(u, v, cu, eyeV, 0.03f, 0.012f);
            if (d < 1) c = d < 0.55f ? Rgb{0.03f, 0.03f, 0.05f} : Rgb{0.2f, 0.22f, 0.3f};
        }
        for (float cu : {0.975f, 0.525f}) {
            // The mouth line starts 0.04 in front of the eye and stops short of the beak's tip.
            // Deriving it from eyeV keeps the two together when the eye is moved.
            if (v > eyeV + 0.04f && v < 0.985f && std::fabs(std::remainder(u - cu, 1.0f)) < 0.01f) c = Rgb{0.15f, 0.15f, 0.2f};
        }
        return c;
    });
    skin.paint(kDolphinFin, [&](float u, float v) { return back * (0.75f + 0.25f * fractalNoise(u * 6, v * 6, 42)); });
}

// ---------------------------------------------------------------- fighter
// A spaceship 50 units long (0.5 at scale 0.01) with twin engines whose flames flicker.

constexpr SkinRect kFighterHull{4, 4, 120, 120};
constexpr SkinRect kFighterCanopy{132, 4, 56, 56};
constexpr SkinRect kFighterWing{196, 4, 56, 120};
constexpr SkinRect kFighterEngine{4, 132, 120, 56};
constexpr SkinRect kFighterFlame{132, 68, 56, 56};

void buildFighter(Mesh& m, float phase)
{
    const int first = m.vertexCount();
    // The tail ring has a real radius and needs a cap, while the nose closes by itself with radius
    // 0.
    m.tube(ringsAlong({{0, -1, -24}, {0, 0, -20}, {0, 0, -10}, {0, 0.5f, 8}, {0, 0, 18}, {0, -0.5f, 25}},
                      {{3.5f, 3}, {4, 3.5f}, {5, 4}, {4.5f, 3.5f}, {2.5f, 2}, {0, 0}}, kUp),
           6, kFighterHull, TubeEnds::Capped);
    m.tube(ringsAlong({{0, 3, -2}, {0, 4.2f, 6}, {0, 3, 14}}, {{0, 0}, {2.4f, 2.2f}, {0, 0}}, kUp), 6, kFighterCanopy);
    for (float side : {1.0f, -1.0f}) {
        m.sheet({side * 4, 0, -2}, {{side * 4, 0, 8}, {side * 22, -1.5f, -12}, {side * 22, -1.5f, -18}, {side * 4, 0, -18}},
                0.8f, kFighterWing);
        m.sheet({side * 1.5f, 3, -16}, {{side * 1.5f, 3, -8}, {side * 5, 11, -20}, {side * 5, 11, -24}, {side * 1.5f, 3, -23}},
                0.6f, kFighterWing);
        m.tube(ringsAlong({{side * 7, -1.5f, -25}, {side * 7, -1.5f, -22}, {side * 7, -1.5f, -6}, {side * 7, -1.5f, -2}},
                          {{2.4f, 2.4f}, {2.8f, 2.8f}, {2.6f, 2.6f}, {1.6f, 1.6f}}, kUp),
               6, kFighterEngine, TubeEnds::Capped);
        // The flame flickers at two rates so the loop does not look like a plain pulse.
        const float length = 7 + 2.0f * wave(phase) + 1.0f * wave(3 * phase, 0.3f);
        // The flame starts 0.2 behind the engine's capped end, so the two surfaces do not
        // coincide. The faster flicker uses 3 * phase; a whole multiple is needed for the loop to
        // close without a jump.
        m.tube(ringsAlong({{side * 7, -1.5f, -25.2f}, {side * 7, -1.5f, -25.2f - length}}, {{2.1f, 2.1f}, {0, 0}}, kUp),
               6, kFighterFlame);
        m.tube(ringsAlong({{side * 22, -1.3f, -20}, {side * 22, -1.3f, -4}}, {{0.6f, 0.6f}, {0.5f, 0.5f}}, kUp), 4,
               kFighterEngine, TubeEnds::Capped);
    }
    // A slight roll to and fro.
    const float roll = 0.06f * wave(phase, 0.1f);
    // Comes last so that hull, wings, engines and flames roll as one piece about the long axis.
    m.transformSince(first, [&](Vec3 p) { return rotated(p, {0, 0, 1}, roll); });
}

void paintFighter(Skin& skin)
{
    const Rgb hull{0.72f, 0.74f, 0.78f}, stripe{0.75f, 0.12f, 0.1f};
    skin.paint(kFighterHull, [&](float u, float v) {
        Rgb c = hull * (0.85f + 0.2f * fractalNoise(u * 12, v * 12, 51));
        // Dark lines at whole values of v * 8 and u * 6. The stripe is painted after them and
        // hides them, and the underside is darkened last, stripe included.
        if (std::fabs(std::remainder(v * 8, 1.0f)) < 0.04f || std::fabs(std::remainder(u * 6, 1.0f)) < 0.03f) c = c * 0.7f;
        if (v > 0.55f && v < 0.63f) c = stripe;
        if (upness(u) < -0.6f) c = c * 0.6f;
        return c;
    });
    skin.paint(kFighterCanopy, [&](float u, float v) {
        // The product of three steps is highest at v = 0.6 on top of the canopy and fades in all
        // directions, which leaves a single highlight.
        const float shine = smoothstep(0.5f, 0.9f, upness(u)) * smoothstep(0.3f, 0.6f, v) * (1 - smoothstep(0.6f, 0.8f, v));
        return mix(Rgb{0.05f, 0.12f, 0.3f}, Rgb{0.6f, 0.8f, 1.0f}, shine);
    });
    skin.paint(kFighterWing, [&](float u, float v) {
        Rgb c = hull * (0.8f + 0.2f * fractalNoise(u * 8, v * 8, 52)) * bevel(u, v, 0.06f);
        // The stripe replaces the shaded colour, so neither noise nor bevel shows in it. Wings and
        // tail fins share this rectangle and both get it.
        if (u > 0.8f) c = stripe;
        return c;
    });
    skin.paint(kFighterEngine, [&](float u, float v) {
        return Rgb{0.3f, 0.3f, 0.34f} * (std::fmod(v * 6, 1.0f) < 0.15f ? 0.6f : 1.0f) * (0.8f + 0.2f * upness(u));
    });
    skin.paint(kFighterFlame, [&](float, float v) { return glow(Rgb{1.0f, 1.0f, 0.8f}, Rgb{1.0f, 0.35f, 0.05f}, v); });
}

// ---------------------------------------------------------------- wind serpent
// A long serpent of 100 units (1 at scale 0.01) whose body undulates from side to side.

constexpr SkinRect kSerpentBody{4, 4, 248, 184};
constexpr SkinRect kSerpentFin{4, 196, 120, 56};
constexpr SkinRect kSerpentWhisker{132, 196, 120, 56};
constexpr int kSerpentRings = 24;

// Side-to-side position of the body at z; the wave runs from head to tail.
float serpentSway(float z, float phase)
{
    // The amplitude is 3 from z = 40 forward, 5 at z = 0 and 7 from z = -40 back, so the head
    // stays steadier than the tail.
    const float amplitude = 3 + 4 * std::clamp((40 - z) / 80.0f, 0.0f, 1.0f);
    return amplitude * wave(phase, z / 45.0f);
}

void buildSerpent(Mesh& m, float phase)
{
    std::vector<Vec3> spine;
    std::vector<std::pair<float, float>> radii;
    for (int i = 0; i < kSerpentRings; ++i) {
        const float z = -52 + 100.0f * i / (kSerpentRings - 1);
        // The end rings have radius 0 to close the body; the others swell towards the middle. The
        // factors below build on this: ring 20 is widened from about 2.84 to 3.55 for the head,
        // and ring 22 shrinks from about 2.42 to 1.69 for the snout.
        float r = i == 0 || i == kSerpentRings - 1 ? 0.0f : 2.2f + 1.6f * std::sin(kPi * i / (kSerpentRings - 1));
        if (i % 2 == 1) r *= 0.9f;  // segments
        if (i == kSerpentRings - 2) r *= 0.7f;  // snout
        if (i == kSerpentRings - 4) r *= 1.25f;  // head
        // The last four rings are raised by 0.8, which lifts the head above the line of the body.
        spine.push_back({serpentSway(z, phase), i >= kSerpentRings - 4 ? 0.8f : 0.0f, z});
        radii.push_back({r, r * 0.9f});
    }
    m.tube(ringsAlong(spine, radii, kUp), 8, kSerpentBody);
    // Here x is an offset from the swaying centre line, not a position. Fins and whiskers must
    // pass through this function to stay on the body.
    const auto onBody = [&](float x, float y, float z) { return Vec3{x + serpentSway(z, phase), y, z}; };
    // A row of fins along the back.
    for (int k = 0; k < 6; ++k) {
        const float z = -30 + 11.0f * k, h = 3.0f + (k == 5 ? 0 : 0.5f * k);
        // The fins grow from 3 to 5 units towards the head, and the sixth drops back to 3.
        m.sheet(onBody(0, 2.5f, z), {onBody(0, 3.0f, z + 3), onBody(0, 3 + h, z - 3), onBody(0, 3.0f, z - 4)}, 0.3f,
                kSerpentFin);
    }
    // Wing-like fins behind the head, beating with the body, and two long whiskers trailing.
    for (float side : {1.0f, -1.0f}) {
        const float beat = 0.4f * wave(phase, 0.2f);
        const Vec3 hub = onBody(side * 3, 1, 30);
        std::vector<Vec3> wing;
        for (Vec3 p : {Vec3{side * 3, 1, 34}, Vec3{side * 15, 5, 26}, Vec3{side * 17, 4, 20}, Vec3{side * 11, 2, 20},
                       Vec3{side * 3, 1, 24}}) {
            // The sway is applied before the beat, because the hub has already swayed; rotating
            // about it any earlier would use a pivot that does not match the points.
            wing.push_back(hub + rotated(onBody(p.x, p.y, p.z) - hub, {0, 0, 1}, side * beat));
        }
        m.sheet(hub, wing, 0.3f, kSerpentFin);
        m.sheet(onBody(side * 1.5f, 0, 46), {onBody(side * 2, 0.5f, 47), onBody(side * 9, -1, 36), onBody(side * 8, -1.5f, 35)},
                0.2f, kSerpentWhisker);
    }
}

void paintSerpent(Skin& skin)
{
    const Rgb scale{0.1f, 0.55f, 0.55f}, dark{0.03f, 0.2f, 0.28f}, belly{0.9f, 0.85f, 0.55f};
    skin.paint(kSerpentBody, [&](float u, float v) {
        const float up = upness(u);
        Rgb c = mix(belly, scale, smoothstep(-0.75f, -0.35f, up));
        // One dark band per segment and a zigzag along the back.
        const float segment = std::fabs(std::remainder(v * (kSerpentRings - 1), 1.0f));
        // The value 0.5 - segment reaches 0 halfway between two rings, so the dark band falls
        // there, at 55 percent brightness, and not on the rings themselves.
        c = c * (0.55f + 0.45f * smoothstep(0.02f, 0.14f, 0.5f - segment));
        const float zig = std::fabs(std::remainder(v * 30, 1.0f)) * 0.25f;
        // The zigzag moves the threshold between 0.75 and 0.875, giving the dark back stripe a
        // toothed edge.
        if (up > 0.75f + zig) c = mix(c, dark, 0.7f);
        c = c * (0.75f + 0.25f * scales(u, v, 32, 120));
        // This is 20.5 / 23, about 0.89, halfway between the widened head ring and the next. It
        // follows kSerpentRings, as the head does in buildSerpent.
        const float eyeV = (kSerpentRings - 3.5f) / (kSerpentRings - 1);
        for (float cu : {0.06f, 0.44f}) {
            const float d = ellipseDistance(u, v, cu, eyeV, 0.05f, 0.012f);
            if (d < 1) c = glow(Rgb{1.0f, 1.0f, 0.7f}, Rgb{0.9f, 0.3f, 0.0f}, d);
        }
        return c;
    });
    skin.paint(kSerpentFin, [&](float u, float v) {
        return mix(Rgb{0.75f, 0.95f, 0.95f}, Rgb{0.1f, 0.5f, 0.6f}, v) * (0.8f + 0.2f * std::fabs(std::sin(u * 25)));
    });
    skin.paint(kSerpentWhisker, [&](float u, float) { return mix(Rgb{0.95f, 0.9f, 0.6f}, Rgb{0.6f, 0.4f, 0.2f}, u); });
}

// A row joins a model with its build function and the painters of its skins. The dragon has three
// skins for one mesh, so a change to its rectangles affects all three.
const ModelRecipe kEnemies[] = {
    {"models/enemies/dragon.md2", "fly", 12, 256, buildDragon,
     {{"textures/models/enemies/dragon.tga", paintRedDragon},
      {"textures/models/enemies/azuredragon.tga", paintAzureDragon},
      {"textures/models/enemies/greendragon.tga", paintGreenDragon}}},
    {"models/enemies/caco.md2", "float", 8, 256, buildCaco, {{"textures/models/enemies/caco.tga", paintCaco}}},
    {"models/enemies/cube.md2", "hover", 16, 256, buildCube, {{"textures/models/enemies/cube.tga", paintCube}}},
    {"models/enemies/dolphin.md2", "swim", 10, 256, buildDolphin, {{"textures/models/enemies/dolphin.tga", paintDolphin}}},
    {"models/enemies/fighter.md2", "fly", 8, 256, buildFighter, {{"textures/models/enemies/fighter.tga", paintFighter}}},
    {"models/enemies/windserpent.md2", "glide", 12, 256, buildSerpent,
     {{"textures/models/enemies/windserpent.tga", paintSerpent}}},
};

}  // namespace

// The span refers to the static table above and copies nothing, so it stays usable until the
// program ends.
std::span<const ModelRecipe> enemyRecipes() { return kEnemies; }
