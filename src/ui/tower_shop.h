#pragma once

#include <string>

class Planet;

// What the panel asks the game whenever towers are bought or shown for sale. The game keeps the
// credits and decides; the panel and the autoplayer only ask, so a rule of the shop (a price, what
// demolishing pays) lives in one place. Questions about a tower address its planet, as the build
// window does.
class TowerShop {
public:
    // The credits there are to spend now.
    virtual int balance() const = 0;
    // What a tower of that type costs; 0 for a type the game does not know.
    virtual int price(const std::string& towerType) const = 0;
    // A tower of that type on the planet, paid for, when the credits cover it and a slot is free.
    // True when it was built.
    virtual bool buy(Planet& planet, const std::string& towerType) = 0;
    // Pulls down the planet's newest tower. True when there was one.
    virtual bool demolish(Planet& planet) = 0;

protected:
    ~TowerShop() = default;  // the shop is the game; nobody deletes it through this
};
