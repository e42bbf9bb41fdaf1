/*
 * Paints the price strip on a tower picture's area, and when the price exceeds the credits shown,
 * a veil and the missing amount too. The price is asked of the shop on each draw, the credits come
 * from the GUI state. The veil goes down before both strips, because painted later it would darken
 * their text.
 */
#include "ui/tower_price.h"

#include "combat/tower.h"
#include "language/language.h"
#include "ui/palette.h"
#include "ui/tower_shop.h"

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>
#include <guichan/image.hpp>
#include <guichan/imagefont.hpp>

namespace {

using palette::white;
const gcn::Color priceStrip(0, 0, 0, 170);
const gcn::Color unaffordableVeil(0, 0, 0, 150);
const gcn::Color unaffordablePrice(255, 130, 110, 255);

// A line centred in a dark strip across the picture, the strip's top at y.
void stripLine(gcn::Graphics& g, const gcn::ImageFont& font, const std::string& line, int left, int width, int y,
               const gcn::Color& colour)
{
    g.setColor(priceStrip);
    g.fillRectangle(gcn::Rectangle(left, y, width, font.getHeight() + 6));
    g.setColor(colour);
    g.drawText(line, left + (width - font.getWidth(line)) / 2, y + 3);
}

}  // namespace

void drawTowerPrice(gcn::Graphics& g, const GuiState& s, int typeIndex, int left, int top)
{
    if (!s.pictures || !s.pictures->font || !s.shop) return;
    if (typeIndex < 0 || typeIndex >= s.towerTypeCount || typeIndex >= GuiState::MaxTowerTypes) return;
    const gcn::Image* picture = s.towerPictureAt(typeIndex);
    const std::string& typeName = s.towerTypeList[typeIndex];
    // The shop answers 0 for a type it does not know, so an unknown name stops here instead of
    // being offered for "0 Credits".
    if (!picture || !findTowerType(typeName)) return;
    const gcn::ImageFont& font = *s.pictures->font;
    g.setFont(const_cast<gcn::ImageFont*>(&font));
    const int cost = s.shop->price(typeName);
    const int width = picture->getWidth(), height = picture->getHeight();
    // Must equal the height stripLine fills, or the strips sit off centre and off the foot.
    const int stripHeight = font.getHeight() + 6;
    const bool affordable = cost <= s.shown.credits;
    if (!affordable) {
        g.setColor(unaffordableVeil);
        g.fillRectangle(gcn::Rectangle(left, top, width, height));
        stripLine(g, font, language::translated("%s Credits fehlen", std::to_string(cost - s.shown.credits)), left, width,
                  top + (height - stripHeight) / 2, white);
    }
    stripLine(g, font, language::translated("%s Credits", std::to_string(cost)), left, width, top + height - stripHeight,
              affordable ? white : unaffordablePrice);
    // The colour stays set in the graphics object, so later drawing would otherwise inherit the
    // price's.
    g.setColor(white);
}
