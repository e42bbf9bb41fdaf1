#pragma once

#include "core/game.h"
#include "support/gl_window.h"
#include "ui/gui_state.h"
#include "ui/mygui.h"
#include "world/planet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A GUI over a running game in a real window, with planets and tower types of the test's choosing.
class GuiTest : public testing::Test {
protected:
    explicit GuiTest(bool visibleWindow = false) : window(1024, 768, visibleWindow) {}

    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        testing::internal::CaptureStderr();  // picture and texture messages
        game = std::make_unique<Game>();
        gui = std::make_unique<Mygui>();
        gui->setGame(game.get());
        testing::internal::GetCapturedStderr();
    }

    void TearDown() override
    {
        gui.reset();
        game.reset();
    }

    // n planets with six free slots each.
    void givePlanets(int n)
    {
        planets.clear();
        for (int i = 0; i < n; ++i) {
            planets.push_back(std::make_unique<Planet>(1.0f, 0.1f, 1.0f, Vector(5.0f + i, 0, 5.0f + i), "planet"));
        }
        std::vector<Planet*> raw;
        for (auto& p : planets) raw.push_back(p.get());
        gui->setPlanets(raw);
    }

    GlWindow window;
    std::unique_ptr<Game> game;
    std::unique_ptr<Mygui> gui;
    std::vector<std::unique_ptr<Planet>> planets;
};
