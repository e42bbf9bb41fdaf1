/*
 * Looks up a stage's printable name by its enum value, and holds the stage-end hook.
 */
#include "core/draw_stages.h"

void (*drawStageEnded)(DrawStage stage) = nullptr;

const char* drawStageName(DrawStage stage)
{
    static const char* const names[] = {"clear",        "sky",     "sun",
                                        "planets and towers", "enemies", "bars and rings",
                                        "effects",      "post-processing", "GUI",
                                        "swap"};
    // Checks only the number of names; their order must follow the enum by hand, so Sky, value 1,
    // gives "sky".
    static_assert(sizeof names / sizeof *names == static_cast<int>(DrawStage::Count));
    // Count, value 10, must not be passed: the last index is 9.
    return names[static_cast<int>(stage)];
}
