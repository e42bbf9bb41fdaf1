#include "render/world_view.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cmath>

void WorldView::capture(int viewWidth, int viewHeight)
{
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    width = viewWidth;
    height = viewHeight;
    valid = width > 0 && height > 0;
}

bool WorldView::rayThrough(int x, int y, Vector& from, Vector& direction) const
{
    if (!valid || x < 0 || y < 0 || x >= width || y >= height) return false;
    // Unprojected in layout pixels: the projection only knows the view's shape, so the ray is the
    // same at whatever resolution the view is drawn.
    const GLint viewport[4] = {0, 0, width, height};
    const double winX = x + 0.5;
    const double winY = height - (y + 0.5);
    double nx, ny, nz, fx, fy, fz;
    if (!gluUnProject(winX, winY, 0.0, modelview, projection, viewport, &nx, &ny, &nz)) return false;
    if (!gluUnProject(winX, winY, 1.0, modelview, projection, viewport, &fx, &fy, &fz)) return false;
    from = Vector(static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz));
    direction = Vector(static_cast<float>(fx - nx), static_cast<float>(fy - ny), static_cast<float>(fz - nz));
    if (!(direction.length() > 0.0f)) return false;
    direction.normalize();
    return true;
}

bool WorldView::project(const Vector& point, float& x, float& y) const
{
    if (!valid) return false;
    const GLint viewport[4] = {0, 0, width, height};
    double wx, wy, wz;
    if (!gluProject(point.x, point.y, point.z, modelview, projection, viewport, &wx, &wy, &wz)) return false;
    if (wz < 0.0 || wz > 1.0) return false;
    x = static_cast<float>(wx);
    y = static_cast<float>(height - wy);
    return true;
}

Vector WorldView::eye() const
{
    // The modelview is a rotation R and a translation t: the eye sits at -R^T t.
    const double* m = modelview;
    const double t[3] = {m[12], m[13], m[14]};
    return Vector(static_cast<float>(-(m[0] * t[0] + m[1] * t[1] + m[2] * t[2])),
                  static_cast<float>(-(m[4] * t[0] + m[5] * t[1] + m[6] * t[2])),
                  static_cast<float>(-(m[8] * t[0] + m[9] * t[1] + m[10] * t[2])));
}

float rayHitsSphere(const Vector& from, const Vector& direction, const Vector& centre, float radius)
{
    const Vector toCentre = centre - from;
    const float along = toCentre.dot(direction);
    const float missSquared = toCentre.dot(toCentre) - along * along;
    const float r2 = radius * radius;
    if (missSquared > r2) return -1.0f;
    const float half = std::sqrt(r2 - missSquared);
    if (along - half >= 0.0f) return along - half;
    return along + half >= 0.0f ? 0.0f : -1.0f;  // starting inside counts as a hit at once
}
