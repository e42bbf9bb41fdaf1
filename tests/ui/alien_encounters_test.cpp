// The kinds of alien met in a game and their cards: once per kind, in the order they come.
#include "ui/alien_encounters.h"

#include <gtest/gtest.h>

TEST(AlienEncounters, EachKindHasOneCardInTheOrderTheKindsCame)
{
    AlienEncounters met;
    EXPECT_FALSE(met.holdsPlay());
    EXPECT_EQ(met.cardShown(), nullptr);

    // Two kinds in one frame, then the first again: two cards, one at a time, in that order.
    for (const char* kind : {"caco", "cube", "caco"}) met.sighted(kind);
    EXPECT_EQ(met.met(), (std::vector<std::string>{"caco", "cube"}));
    ASSERT_NE(met.cardShown(), nullptr);
    EXPECT_EQ(*met.cardShown(), "caco");
    EXPECT_TRUE(met.holdsPlay());
    met.dismiss();
    ASSERT_NE(met.cardShown(), nullptr);
    EXPECT_EQ(*met.cardShown(), "cube");
    met.sighted("caco");  // seen again while another card shows
    met.dismiss();
    EXPECT_EQ(met.cardShown(), nullptr);
    EXPECT_FALSE(met.holdsPlay());
    met.dismiss();  // nothing to close
    EXPECT_EQ(met.met().size(), 2u);
    EXPECT_FALSE(met.holdsPlay());

    met.sighted("dragon");
    ASSERT_NE(met.cardShown(), nullptr);
    EXPECT_EQ(*met.cardShown(), "dragon");
    EXPECT_EQ(met.met().back(), "dragon");
}

TEST(AlienEncounters, TheListHoldsPlayWhileItShowsAndACardComesFirst)
{
    AlienEncounters met;
    met.openList();
    EXPECT_TRUE(met.listShown());
    EXPECT_TRUE(met.holdsPlay());
    // A kind first seen while the list is open: its card goes first, then the list.
    met.sighted("dolphin");
    met.dismiss();
    EXPECT_EQ(met.cardShown(), nullptr);
    EXPECT_TRUE(met.listShown());
    met.dismiss();
    EXPECT_FALSE(met.listShown());
    EXPECT_FALSE(met.holdsPlay());
}
