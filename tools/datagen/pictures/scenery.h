#pragma once

#include "canvas.h"
#include "common/image.h"

#include <cstdint>

// Pieces of painted space shared by the cut-scenes and the intro, so that they look like one game.

// Deep space with faint nebulae and stars over the whole canvas.
void paintSpace(Canvas& canvas, std::uint32_t seed, const Color& nebula);
// A glowing sun of the given radius.
void paintSunDisc(Canvas& canvas, float cx, float cy, float radius, const Color& core, const Color& corona);
// A lit globe showing a wrap-around planet surface; light comes from (lightX, lightY) on screen.
void paintGlobe(Canvas& canvas, float cx, float cy, float radius, const Image& surface, float lightX, float lightY,
                float turn = 0);
// The dark rounded panel with a glowing heading and a line under it that the help and the report
// lie on, over the whole canvas; `opacity` is the panel's.
void paintHeadedPanel(Canvas& canvas, float opacity, const char* heading);
// An alien raider: a dark saucer with glowing eyes, 'size' pixels wide, pointing left or right.
void paintRaider(Canvas& canvas, float cx, float cy, float size, bool facingLeft);
