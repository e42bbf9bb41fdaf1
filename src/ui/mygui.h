#pragma once

// STAND-IN until the in-game GUI is built: the calls the game makes, doing nothing. The GUI work
// replaces this file (and mygui.cpp) with the real panel.

#include <string>
#include <vector>

class Game;
class Level;
class Planet;

class Mygui {
public:
    void setGame(Game*) {}
    void setPlanets(const std::vector<Planet*>&) {}
    void setTowerTypes(const std::vector<std::string>&) {}
    void setLevel(Level*) {}
    void showDay(int) {}
    void showMessage(const std::string&, float) {}
    void update(float) {}
    void draw(int, int, bool) {}
};
