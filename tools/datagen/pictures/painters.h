#pragma once

#include "common/image.h"

struct PictureWords;

// Each painter makes one picture of the game's data tree; pictures.cpp maps them to their files.
// Painters of pictures with words paint them in the language they are given.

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
Image paintSidePanel(const PictureWords& words);
Image paintSelectionRing();
Image paintHelp(const PictureWords& words);
Image paintDay(const PictureWords& words, int day);
Image paintLoser(const PictureWords& words);
Image paintVictory(const PictureWords& words);
Image paintFinal(const PictureWords& words);
// A day's result and the difficulties.
Image paintDifficultyChoice(const PictureWords& words);
Image paintMedal();
Image paintReport(const PictureWords& words);
Image paintOptions(const PictureWords& words);
Image paintNightOver(const PictureWords& words);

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
Image paintStoryTowers(const PictureWords& words);
Image paintStoryStaff();
