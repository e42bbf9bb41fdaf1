#pragma once

#include "math/vector.h"
#include "render/game_object.h"

#include <string>

class Md2ModelData;
struct Md2Frame;

struct BoundingSphere {
    Vector centre;
    float radius = 0.0f;
};

// One drawable use of a registered MD2 model, owned by an enemy, tower or projectile through the
// ModelManager. The owner sets material and placement, runs its own clock and asks for a key frame
// or an animated pose. Drawing follows the global draw mode: immediate mode shows every key frame,
// the array modes always show frame 0 from the data's prepared arrays.
//
// An instance whose name was never registered has no data: it draws nothing and reports a zero
// bounding radius at its position.
class Md2Model : public GameObject {
public:
    explicit Md2Model(const std::string& modelName);

    void setPosition(const Vector& p) { position = p; }
    void setPosition(float x, float y, float z) { position = Vector(x, y, z); }
    void setRotationX(float degrees) { rotation.x = degrees; }
    void setRotationY(float degrees) { rotation.y = degrees; }
    void setRotationZ(float degrees) { rotation.z = degrees; }
    void setScale(const Vector& s) { scale = s; }
    void setScale(float x, float y, float z) { scale = Vector(x, y, z); }

    // Centred on the position; the radius is the model's largest extent along one axis in frame 0,
    // scaled along that axis (not the distance of its farthest vertex).
    BoundingSphere boundingSphere() const;

    // Key frame int(time) mod frame count, in the current draw mode. Applies no transform: the
    // caller has set up the modelview matrix.
    void drawFrame(float time) const;
    // The pose between two key frames, one pass through all frames per 60 clock units. Immediate
    // mode only: in the array modes it draws nothing.
    void drawAnimated(float time) const;
    // The same two draws placed by the instance's own position, rotation (X, then Y, then Z) and scale.
    void drawFrameTransformed(float time) const;
    void drawAnimatedTransformed(float time) const;

    Vector position;
    Vector rotation;  // degrees about X, Y and Z
    Vector scale{1.0f, 1.0f, 1.0f};
    const Md2ModelData* data = nullptr;  // shared, owned by the model database

private:
    void beginDraw() const;
    // Immediate mode: the pose t of the way from key frame a to b (t = 0 draws a exactly).
    void drawPose(const Md2Frame& a, const Md2Frame& b, float t) const;
    void drawTriangleArrays(bool throughBuffers) const;
    void applyTransform() const;
};
