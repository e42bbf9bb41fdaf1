/*
 * Opens the audio device and manages the sound effects, each a source of its own listed in
 * effectSources. Effects enter the list through startEffect and leave it through clean, which the
 * play functions call first, or through stopAllSounds. An entry's buffer is nonzero only when the
 * effect must delete it. OpenAL refuses to delete a buffer that a source still holds, so sources
 * are always released before buffers here.
 */
#include "audio/sound.h"

#include "audio/openal_errors.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

Sound::Sound(int frequency, int bits, int channels) : frequency(frequency), bits(bits), channels(channels)
{
    std::fputs("[sound] init...", stderr);
    device = alcOpenDevice(nullptr);
    if (device) {
        context = alcCreateContext(device, nullptr);
        alcMakeContextCurrent(context);
    } else {
        std::fprintf(stderr, "OpenAL : %s\n", alcGetString(nullptr, alcGetError(nullptr)));
    }
    std::fputs("\n", stderr);

    const ALfloat origin[] = {0.0f, 0.0f, 0.0f};
    const ALfloat orientation[] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};  // at, then up
    alListenerfv(AL_POSITION, origin);
    alListenerfv(AL_VELOCITY, origin);
    alListenerfv(AL_ORIENTATION, orientation);
    reportOpenAlErrors();
}

Sound::~Sound()
{
    // The music thread must be gone before the context it uses.
    stopMusic();
    stopAllSounds();
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its context is gone.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
}

void Sound::setMuted(bool mute)
{
    muted = mute;
    if (!context) return;  // nothing plays without a device
    // The listener hears every source, the music thread's included, so one gain covers them all.
    alListenerf(AL_GAIN, mute ? 0.0f : 1.0f);
    reportOpenAlErrors();
}

// Only stores the clamped value; playMusic and refillMusic hand it to the source, which leaves the
// music source to whoever streams it.
void Sound::setMusicVolume(float volume) { musicGain = std::clamp(volume, 0.0f, 1.0f); }

void Sound::setEffectsVolume(float volume)
{
    effectsGain = std::clamp(volume, 0.0f, 1.0f);
    // Computed from each effect's own gain, so repeated changes do not pile up: an effect started
    // at 0.5 plays at 0.25 under a volume of 0.5, and at 0.5 again under 1.
    for (const Effect& effect : effectSources) alSourcef(effect.source, AL_GAIN, effect.gain * effectsGain);
    reportOpenAlErrors("setEffectsVolume");
}

ALuint Sound::bufferSound(const std::string& path)
{
    std::vector<std::uint8_t> data;
    try {
        Mp3File decoder(path);
        data = decoder.decodeAll();
    } catch (const std::runtime_error&) {
        return 0;  // the decoder has said why
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the vector may go when the function returns.
    alBufferData(buffer, AL_FORMAT_STEREO16, data.data(), static_cast<ALsizei>(data.size()), 44100);
    return buffer;
}

void Sound::play(ALuint buffer, float pitch, float gain)
{
    clean();
    startEffect(buffer, false, pitch, gain);
}

void Sound::play(ALuint buffer) { play(buffer, 1.0f, 1.0f); }

void Sound::play(const std::string& path)
{
    clean();
    startEffect(bufferSound(path), true, 1.0f, 1.0f);
    reportOpenAlErrors("play");
}

void Sound::startEffect(ALuint buffer, bool ownsBuffer, float pitch, float gain)
{
    // Stays 0 when alGenSources fails, which is how the failure is recognised.
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) {
        // Out of sources (or no device): nothing plays, and an entry without a source could never
        // be cleaned up.
        if (ownsBuffer && buffer != 0) alDeleteBuffers(1, &buffer);
        return;
    }
    // A borrowed buffer is recorded as 0, so that clean and stopAllSounds leave the caller's
    // buffer alone.
    effectSources.push_back({ownsBuffer ? buffer : 0, source, gain});
    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, gain * effectsGain);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourceQueueBuffers(source, 1, &buffer);
    alSourcePlay(source);
}

void Sound::clean()
{
    for (std::size_t i = 0; i < effectSources.size();) {
        Effect& effect = effectSources[i];
        ALint processed = 0;
        // The one queued buffer counts as processed once it has played to its end, so 1 means that
        // the effect is over.
        alGetSourcei(effect.source, AL_BUFFERS_PROCESSED, &processed);
        if (processed <= 0) {
            ++i;  // still playing
            continue;
        }
        if (effect.buffer != 0) alSourceUnqueueBuffers(effect.source, 1, &effect.buffer);
        // Setting buffer 0 empties the source, which also lets go of a borrowed buffer that the
        // line above skips.
        alSourcei(effect.source, AL_BUFFER, 0);
        alDeleteSources(1, &effect.source);
        if (effect.buffer != 0) alDeleteBuffers(1, &effect.buffer);
        // The next entry moves into slot i, so i is not advanced; the effect reference must not be
        // used past this point.
        effectSources.erase(effectSources.begin() + static_cast<std::ptrdiff_t>(i));
    }
    reportOpenAlErrors("clean");
}

void Sound::deleteBufferedSound(ALuint buffer)
{
    // Finished effects may still hold this buffer; removing their sources first lets the deletion
    // succeed.
    clean();
    if (buffer == 0) return;
    alDeleteBuffers(1, &buffer);
    reportOpenAlErrors("deleteBufferedSound");
}

void Sound::stopAllSounds()
{
    while (!effectSources.empty()) {
        Effect& effect = effectSources.front();
        // A playing source does not accept a change of buffer, so it has to be stopped before the
        // detach.
        alSourceStop(effect.source);
        alSourcei(effect.source, AL_BUFFER, 0);
        alDeleteSources(1, &effect.source);
        if (effect.buffer != 0) alDeleteBuffers(1, &effect.buffer);
        effectSources.erase(effectSources.begin());
    }
}
