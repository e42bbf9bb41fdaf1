// STAND-IN until the panel's own implementation lands: the GUI work replaces this file with the
// real Mygui (mygui.cpp) and ButtonActionListener::action and deletes it. The game runs without a
// visible panel meanwhile.
#include "ui/mygui.h"

#include "ui/button_action_listener.h"
#include "ui/glfw_input.h"
#include "ui/level_bar.h"

#include <guichan.hpp>
#include <guichan/opengl.hpp>

Mygui::Mygui() = default;
Mygui::~Mygui() = default;
void Mygui::setGame(Game*) {}
void Mygui::setPlanets(const std::vector<Planet*>&) {}
void Mygui::setTowerTypes(const std::vector<std::string>&) {}
void Mygui::setLevel(const Level&) {}
void Mygui::showDay(int) {}
void Mygui::showMessage(const std::string&, float) {}
void Mygui::showFrameRate(float) {}
void Mygui::hideFrameRate() {}
void Mygui::update(float) {}
void Mygui::draw(int, int, bool) {}
void Mygui::refreshBuildWindow() {}
void ButtonActionListener::action(const gcn::ActionEvent&) {}
