#pragma once

// The stages a frame of play is drawn in, in order. A measuring tool may ask to be told when each
// one ends (to finish the GL work and read a clock there); play never asks, so a frame pays one
// test of a null pointer per stage. The sun's corona is drawn after the world but counts as sun.
enum class DrawStage { Clear, Sky, Sun, PlanetsAndTowers, Enemies, BarsAndRings, Effects, PostProcessing, Gui, Swap, Count };

const char* drawStageName(DrawStage stage);

extern void (*drawStageEnded)(DrawStage stage);  // null unless something measures
