// The icon shows what the game is about: the sun with a planet on its orbit, in a disc of deep space,
// painted with the same pieces of scenery as the intro and the cut-scenes.
#include "icons/icons_family.h"

#include "common/png.h"
#include "pictures/canvas.h"
#include "pictures/painters.h"
#include "pictures/scenery.h"

#include <cmath>
#include <cstdio>
#include <string>

const int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};
const int iconSizeCount = sizeof iconSizes / sizeof iconSizes[0];

namespace {

// Painted this many times larger than it is written, then averaged down: edges come out smooth.
const int oversampling = 4;

// Averages each factor x factor block into one pixel, weighting colour by alpha so that the
// transparent surround does not darken the edge of the disc.
Canvas shrink(const Canvas& big, int factor)
{
    Canvas small(big.width() / factor, big.height() / factor, Color{0, 0, 0, 0});
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            Color sum{0, 0, 0, 0};
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const Color c = big.get(x * factor + i, y * factor + j);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            if (sum.a > 0) small.set(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / float(factor * factor)});
        }
    return small;
}

}  // namespace

Image paintIcon(int size)
{
    const int pixels = size * oversampling;
    const float s = float(pixels);
    // Small icons leave out the stars and the orbit and show sun and planet larger, so that they still
    // read as a sun and a planet at a glance.
    const bool detailed = size >= 32;
    Canvas canvas(pixels, pixels, Color{0.008f, 0.01f, 0.03f});
    if (detailed) paintSpace(canvas, 611, Color{0.2f, 0.3f, 0.7f});

    const float sunX = s * 0.38f, sunY = s * 0.4f, sunRadius = s * (detailed ? 0.2f : 0.25f);
    const float planetX = s * 0.7f, planetY = s * 0.69f, planetRadius = s * (detailed ? 0.14f : 0.18f);
    if (detailed)
        canvas.ring(sunX, sunY, std::hypot(planetX - sunX, planetY - sunY), s * 0.012f, Color{0.55f, 0.85f, 1.0f, 0.45f});
    paintSunDisc(canvas, sunX, sunY, sunRadius, Color{1.f, 0.7f, 0.2f}, Color{1.f, 0.5f, 0.1f});
    static const Image earth = paintEarth();
    paintGlobe(canvas, planetX, planetY, planetRadius, earth, sunX, sunY, 0.3f);

    // Cut the square to a disc with a thin light rim, like the selection ring around a planet.
    const float centre = s / 2, radius = s * 0.48f, rim = s * 0.02f;
    canvas.ring(centre, centre, radius - rim / 2, rim, Color{0.55f, 0.85f, 1.0f, 0.8f});
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            Color c = canvas.get(x, y);
            c.a *= clamp01(radius - d + 0.5f);
            canvas.set(x, y, c);
        }
    return shrink(canvas, oversampling).toImage(true);
}

static std::string iconPath(int size)
{
    return "icon-" + std::to_string(size) + ".png";
}

std::vector<std::string> listIcons()
{
    std::vector<std::string> paths;
    for (int i = 0; i < iconSizeCount; ++i) paths.push_back(iconPath(iconSizes[i]));
    return paths;
}

int generateIcons(const std::filesystem::path& outDir)
{
    for (int i = 0; i < iconSizeCount; ++i) {
        const int size = iconSizes[i];
        if (!writePng(outDir / iconPath(size), paintIcon(size))) return 1;
    }
    return 0;
}
