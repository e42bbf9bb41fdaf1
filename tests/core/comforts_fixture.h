#pragma once

// The game as the program starts it, on a level of two planets with the first two tower types,
// for tests that look at what the player sees in real frames at 1024 x 768.
#include "game_fixture.h"

#include "math/vector.h"
#include "platform/platform.h"
#include "render/camera.h"
#include "support/pixels.h"
#include "ui/gui_state.h"
#include "world/campaign.h"
#include "world/planet.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

using Frame = ScreenFrame;

// The circle in which the eye sees a sphere's outline, as points of the world; a scale above 1
// gives a circle just outside it, at the same depth.
inline std::vector<Vector> outlinePoints(const Vector& eye, const Vector& centre, float radius, int count, float scale = 1.0f)
{
    Vector sight = centre - eye;
    const float d = sight.length();
    sight.normalize();
    Vector across, up;
    across.cross(sight, Vector(0, 1, 0));
    across.normalize();
    up.cross(across, sight);
    const float along = d - radius * radius / d, r = scale * radius * std::sqrt(1.0f - radius * radius / (d * d));
    std::vector<Vector> points;
    for (int k = 0; k < count; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(count), c = std::cos(a), s = std::sin(a);
        points.push_back(eye + Vector(sight.x * along + r * (c * across.x + s * up.x), sight.y * along + r * (c * across.y + s * up.y),
                                      sight.z * along + r * (c * across.z + s * up.z)));
    }
    return points;
}

// Settled a moment and paused, the day picture gone.
class Comforts : public GameWithDataFixture {
protected:
    explicit Comforts(bool visibleWindow = false) : GameWithDataFixture(visibleWindow) {}

    void SetUp() override
    {
        GameWithDataFixture::SetUp();
        std::filesystem::create_directory_symlink(buildPath("data/locale"), folder / "data" / "locale");
        // Without them the GUI loads none of the pictures after them (cut-scenes, help, report, ...).
        if (dayPictures)
            for (int day = 1; day <= LastDay; ++day) {
                const std::string name = "data/levels/day" + std::to_string(day) + ".tga";
                std::filesystem::create_symlink(buildPath(name), folder / name);
            }
        startOnScreen(makeLevel({}, 1000, 1000, 60));
        if (HasFatalFailure()) return;
        savedCamera = camera;
        frame(0.02);  // the planets take their places on their orbits
        paused = true;
        guiState.dayHideTime = 0.0f;
        lastMouseX = lastMouseY = -1;
    }
    void TearDown() override
    {
        camera = savedCamera;
        guiState.buildWindowVisible = false;
        GameWithDataFixture::TearDown();
    }

    Frame draw()
    {
        game.draw(timer);
        return Frame();
    }

    Planet& planet(int i) { return *game.level->planets[i]; }

    Camera savedCamera;
    bool dayPictures = false;  // set by a test that needs every picture of the GUI
};

// The same game in a shown window, for clicks through the X server.
class ComfortClicks : public Comforts {
protected:
    ComfortClicks() : Comforts(true) {}

    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
        Comforts::SetUp();
        platform::setWindowTitle(title);
    }

    static constexpr const char* title = "corvantis-planet-click-test";
};

