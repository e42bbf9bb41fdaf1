/*
 * Checks the arithmetic of Vector against small values worked out by hand, with a tolerance where
 * rounding may enter.
 */
#include "math/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Vector, NormalizeScalesToUnitLengthAndLeavesZeroAlone)
{
    struct Case {
        Vector in, expected;
    };
    // (3, 0, 4) has length 5, hence 3/5 and 4/5. The zero vector has no direction and must stay
    // zero, where 0/0 would give NaN.
    const Case cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        Vector v = c.in;
        v.normalize();
        EXPECT_FLOAT_EQ(v.x, c.expected.x);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
        EXPECT_FLOAT_EQ(v.z, c.expected.z);
    }
}

TEST(Vector, CrossDotAndLengthAgree)
{
    Vector z;
    // x cross y is +z; swapped operands would give -1.
    z.cross(Vector(1, 0, 0), Vector(0, 1, 0));
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 1.0f);

    const Vector a(1.5f, -2.0f, 3.0f), b(-4.0f, 0.5f, 2.0f);
    Vector c;
    c.cross(a, b);
    EXPECT_NEAR(c.dot(a), 0.0f, 1e-5);  // perpendicular to both operands
    EXPECT_NEAR(c.dot(b), 0.0f, 1e-5);
    EXPECT_FLOAT_EQ(a.dot(a), a.length() * a.length());
    EXPECT_FLOAT_EQ(a.dot(b), -6.0f - 1.0f + 6.0f);
}

TEST(Vector, SumAndDifferenceLeaveTheOperands)
{
    const Vector a(1, 2, 3), b(0.5f, -1, 4);
    const Vector sum = a + b, diff = a - b;
    EXPECT_EQ(sum.x, 1.5f);
    EXPECT_EQ(sum.y, 1.0f);
    EXPECT_EQ(sum.z, 7.0f);
    EXPECT_EQ(diff.x, 0.5f);
    EXPECT_EQ(diff.y, 3.0f);
    EXPECT_EQ(diff.z, -1.0f);
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(b.z, 4.0f);
    // A virtual function or a fourth component would change the size and stop the build.
    static_assert(sizeof(Vector) == 3 * sizeof(float), "level files store exactly three floats");
}

TEST(Vector, NonFiniteComponentsAreDividedLikeAnyOther)
{
    // The length is infinite: inf / inf is NaN and 1 / inf is 0.
    Vector v(std::numeric_limits<float>::infinity(), 1, 0);
    v.normalize();
    EXPECT_TRUE(std::isnan(v.x));
    EXPECT_EQ(v.y, 0.0f);
}
