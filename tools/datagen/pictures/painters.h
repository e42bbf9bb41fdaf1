#pragma once

#include "common/image.h"

// Each painter makes one picture of the game's data tree; pictures.cpp maps them to their files.

// Surfaces wrapped around spheres, and the sun's glow and the particle sprite.
Image paintEarth();
Image paintNeptune();
Image paintJupiter();
Image paintGreyPlanet();
Image paintLavaPlanet();
Image paintMars();
Image paintVenus();
Image paintIcePlanet();
Image paintToxicPlanet();
Image paintDesertPlanet();
Image paintSun();
Image paintCorona();
Image paintParticle();

// The six faces of the star box.
Image paintSkyUp();
Image paintSkyDown();
Image paintSkyLeft();
Image paintSkyRight();
Image paintSkyBack();
Image paintSkyFront();

// The in-game panel and its pictures.
Image paintSidePanel();
Image paintSelectionRing();
Image paintHelp();
Image paintDay1();
Image paintDay2();
Image paintDay3();
Image paintDay4();
Image paintLoser();
Image paintVictory();
Image paintFinal();

// The widget fonts.
Image paintPanelFont();
Image paintMessageFont();

// The intro.
Image paintIntroBackground();
Image paintProudlyPresents();
Image paintProduction();
Image paintPoweredBy();
Image paintTitle();
Image paintBetaBadge();
Image paintMessageBar();
Image paintWhite();
Image paintStoryAliens();
Image paintStoryTowers();
Image paintStoryStaff();
