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
    // What raising the tower in that slot of the planet one level costs; 0 for an empty slot or a
    // tower at its top level.
    virtual int upgradePrice(const Planet& planet, int slot) const = 0;
    // Raises that tower one level, paid for, when the credits cover the price. True when it rose.
    virtual bool upgrade(Planet& planet, int slot) = 0;
    // Pulls down the planet's newest tower, paying back what refund says; or, within the undo's
    // time of an upgrade on the planet later than that tower's purchase, takes the upgraded tower
    // back a level and pays the upgrade back. True when there was something to undo or pull down.
    virtual bool demolish(Planet& planet) = 0;

    // What demolishing would pay back now, and for how many more seconds of play: a tower pulled
    // down soon after it was bought (a misclick) returns its whole price, an upgrade undone soon
    // after it was bought its own, a later one nothing.
    struct Refund {
        int credits = 0;
        float secondsLeft = 0.0f;
    };
    virtual Refund refund(const Planet& planet) const = 0;

protected:
    ~TowerShop() = default;  // the shop is the game; nobody deletes it through this
};
