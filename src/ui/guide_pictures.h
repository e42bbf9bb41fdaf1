#pragma once

#include "ui/alien_portraits.h"
#include "ui/first_day_hints.h"

#include <guichan/rectangle.hpp>

#include <string>
#include <vector>

class AlienEncounters;
namespace gcn {
class Font;
class Graphics;
}

// What the hints and alien cards look like over play, and where they stand in the 1024 x 768
// layout (origin top left): a hint in a framed box beside what it points at, with an arrow to it;
// a kind's first card in the middle of the 3D view; K's list of every kind met down the view.

// The area a hint points at; empty for the message area, which it stands above.
gcn::Rectangle hintTargetArea(HintTarget target);
// The box of a hint of that text size (the widest line, the lines' height), beside its target.
gcn::Rectangle hintBox(HintTarget target, int textWidth, int textHeight);

// The card of a kind, its parts placed in the card.
struct CardLayout {
    gcn::Rectangle card;
    gcn::Rectangle portrait;
    int textTop;      // the name above the portrait, the lines below it
    int textWidth;    // what every line must fit in
};
CardLayout cardLayout();
// The list's frame for that many kinds, and the row of the kind at `index` in it.
gcn::Rectangle listFrame(int kinds);
gcn::Rectangle listRow(int index);
// The room a line of the list has beside its portrait.
int listTextWidth();

class GuidePictures {
public:
    // The hint over the play, in the player's language. Drawn between the graphics' begin and end.
    void drawHint(gcn::Graphics& graphics, gcn::Font& font, const HintRow& hint) const;
    // The card on show, or the list, when the encounters hold either: drawn outside the graphics'
    // begin and end, for the portraits are 3D; `seconds` turns them.
    void drawCards(gcn::Graphics& graphics, gcn::Font& font, const AlienEncounters& encounters, float seconds);

private:
    void drawCard(gcn::Graphics& graphics, gcn::Font& font, const std::string& kind, float seconds);
    void drawList(gcn::Graphics& graphics, gcn::Font& font, const std::vector<std::string>& kinds, float seconds);

    AlienPortraits portraits;
};
