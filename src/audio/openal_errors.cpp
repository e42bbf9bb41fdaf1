/*
 * Drains OpenAL's pending errors until alGetError answers AL_NO_ERROR; without a context that
 * answer might never come, so the context check must stay first.
 */
#include "audio/openal_errors.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>

void reportOpenAlErrors(const char* tag)
{
    if (!alcGetCurrentContext()) return;
    for (ALenum error = alGetError(); error != AL_NO_ERROR; error = alGetError()) {
        const ALchar* text = alGetString(error);
        if (!text) text = "unknown error";
        if (tag)
            std::fprintf(stderr, "OpenAL[%s] : %s\n", tag, text);
        else
            std::fprintf(stderr, "OpenAL : %s\n", text);
    }
}
