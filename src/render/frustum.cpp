#include "render/frustum.h"

#include "math/vector.h"

#include <GL/glew.h>

#include <cmath>

namespace {

// Planes (a, b, c, d) in the order right, left, bottom, top, far, near, normals pointing inwards.
float frustumPlanes[6][4];
bool frustumCullingEnabled = true;

}  // namespace

void extractFrustum()
{
    float p[16];
    float v[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, v);

    float clip[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            clip[4 * i + j] = v[4 * i] * p[j] + v[4 * i + 1] * p[4 + j] + v[4 * i + 2] * p[8 + j] +
                              v[4 * i + 3] * p[12 + j];
        }
    }

    // Each plane is the fourth clip row plus or minus one of the first three.
    struct PlaneRule {
        int row;
        float sign;
    };
    static const PlaneRule rules[6] = {{0, -1.0f}, {0, 1.0f}, {1, 1.0f}, {1, -1.0f}, {2, -1.0f}, {2, 1.0f}};
    for (int plane = 0; plane < 6; ++plane) {
        float* out = frustumPlanes[plane];
        for (int k = 0; k < 4; ++k) out[k] = clip[4 * k + 3] + rules[plane].sign * clip[4 * k + rules[plane].row];
        const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        for (int k = 0; k < 4; ++k) out[k] /= length;
    }
}

float sphereInFrustum(float x, float y, float z, float radius)
{
    if (!frustumCullingEnabled) return 1.0f;
    float distance = 0.0f;
    for (const float* plane : frustumPlanes) {
        distance = plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
        if (distance <= -radius) return 0.0f;
    }
    return distance + radius;
}

float sphereInFrustum(const Vector& centre, float radius) { return sphereInFrustum(centre.x, centre.y, centre.z, radius); }

void setFrustumCulling(bool enabled) { frustumCullingEnabled = enabled; }
