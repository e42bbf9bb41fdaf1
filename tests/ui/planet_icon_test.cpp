// The build window's planet icon: a textured disc drawn in strips.
#include "support/gl_window.h"
#include "ui/circle.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int Size = 128;

struct FeedbackVertex {
    float x, y;
    float s, t;
};

// The polygons the circle sends down the pipeline, in window coordinates (which the view below
// makes equal to the circle's own coordinates).
std::vector<std::vector<FeedbackVertex>> circlePolygons(const Circle& circle)
{
    glViewport(0, 0, Size, Size);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, Size, 0, Size, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    std::vector<float> buffer(100000);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    circle.draw(50, 60, 30, 30);
    const int values = glRenderMode(GL_RENDER);

    // Each vertex: x, y, z, RGBA, then s, t, r, q.
    std::vector<std::vector<FeedbackVertex>> polygons;
    for (int i = 0; i < values;) {
        EXPECT_EQ(buffer[i], static_cast<float>(GL_POLYGON_TOKEN));
        const int count = static_cast<int>(buffer[i + 1]);
        i += 2;
        std::vector<FeedbackVertex> polygon;
        for (int v = 0; v < count; ++v, i += 11)
            polygon.push_back({buffer[i], buffer[i + 1], buffer[i + 7], buffer[i + 8]});
        polygons.push_back(polygon);
    }
    return polygons;
}

}  // namespace

TEST(PlanetIcon, CircleIsTwentyNineTexturedStrips)
{
    GlWindow window(Size, Size);
    ASSERT_TRUE(window.isOpen());
    Circle circle;
    const auto polygons = circlePolygons(circle);
    // The pipeline may hand a quad on as one polygon or split it into two triangles.
    ASSERT_TRUE(polygons.size() == 29 || polygons.size() == 58) << polygons.size();

    std::vector<FeedbackVertex> first = polygons[0];
    if (polygons.size() == 58)
        first.push_back(polygons[1][polygons[1].size() - 2]);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const FeedbackVertex& v : first) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(minX, 20.0f, 1e-3f);
    EXPECT_NEAR(maxX, 80.0f, 1e-3f);
    EXPECT_NEAR(minY, 60.0f, 1e-3f);
    EXPECT_NEAR(maxY, 60.0f + 30.0f * std::sin(M_PI / 20), 1e-3f);
    // Left edge shows s = 0.75, right edge s = 0.25; the centre line is t = 0.5.
    for (const FeedbackVertex& v : polygons[0]) {
        if (v.y == 60.0f) {
            EXPECT_NEAR(v.t, 0.5f, 1e-6f);
            EXPECT_NEAR(v.s, v.x < 50 ? 0.75f : 0.25f, 1e-6f);
        }
    }

    // The strips reach the top of the disc and down to sin(29 pi / 20) of the radius below.
    float top = -1e9f, bottom = 1e9f;
    for (const auto& polygon : polygons)
        for (const FeedbackVertex& v : polygon)
            top = std::max(top, v.y), bottom = std::min(bottom, v.y);
    EXPECT_NEAR(top, 90.0f, 1e-3f);
    EXPECT_NEAR(bottom, 60.0f + 30.0f * std::sin(29 * M_PI / 20), 1e-3f);

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "texturing stays on";
}
