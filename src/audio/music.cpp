// The music half of Sound: a track streams from its decoder through two sets of five buffers that
// the music thread (in a browser: the frame) refills in turn, one MP3 frame per buffer, while the
// other set plays.
#include "audio/openal_errors.h"
#include "audio/sound.h"
#include "platform/platform.h"

#include <cstdio>
#include <stdexcept>

void Sound::playMusic(const std::string& path, bool repeat)
{
    // Also collects the thread of a track that ended by itself, which must not be overwritten.
    stopMusic();
    try {
        musicFile = std::make_unique<Mp3File>(path);
    } catch (const std::runtime_error&) {
        return;  // the decoder has said why; the music stays off
    }
    createMusicObjects();
    repeatMusic = repeat;
    currentBufferSet = 0;
    musicExhausted = false;
    // A short track may fill less than both sets; the thread notices when it has played out.
    queueMusicBuffer();
    queueMusicBuffer();
    appliedMusicGain = musicGain;
    alSourcef(musicSource, AL_GAIN, appliedMusicGain);
    // Playing before the thread starts: a thread that found a short track's source not yet
    // playing would end it and delete the source under this call.
    alSourcePlay(musicSource);
    musicPlaying = true;
    if (platform::threadsAvailable) musicThread = std::thread(&Sound::fillMusicBufferThread, this);
}

void Sound::stopMusic()
{
    if (musicPlaying.exchange(false)) {
        if (musicThread.joinable()) musicThread.join();  // none where the frame streams
        releaseMusic();
    } else if (musicThread.joinable()) {
        // The track ended by itself: its thread has released the music or is just doing so.
        musicThread.join();
    }
}

int Sound::queueMusicBuffer()
{
    if (!musicFile) {
        std::fputs("queueMusicBuffer: no music file loaded\n", stderr);
        return -1;
    }
    int result = 0;
    for (ALuint& buffer : musicBuffers[currentBufferSet]) {
        std::vector<std::uint8_t> data = musicFile->decodeFrame();
        if (data.empty() && repeatMusic) {
            musicFile->rewind();
            data = musicFile->decodeFrame();
        }
        if (data.empty()) {
            result = -1;
            break;
        }
        alBufferData(buffer, AL_FORMAT_STEREO16, data.data(), static_cast<ALsizei>(data.size()), 44100);
        reportOpenAlErrors("queueMusicBuffer:buffer");
        alSourceQueueBuffers(musicSource, 1, &buffer);
        reportOpenAlErrors("queueMusicBuffer:assign");
    }
    currentBufferSet = 1 - currentBufferSet;
    if (result == -1) musicExhausted = true;
    return result;
}

void Sound::fillMusicBufferThread()
{
    while (musicPlaying && refillMusic()) platform::sleep(0.01);
}

void Sound::serviceMusic()
{
    if (!platform::threadsAvailable && musicPlaying) refillMusic();
}

bool Sound::refillMusic()
{
    ALint state = 0;
    if (musicExhausted) {
        // The track's last buffers are queued: let them play out, then end it.
        alGetSourcei(musicSource, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED) return true;
        // Said once, when the track has played out, whether it ran out while it started or while
        // it was refilled.
        std::fputs("[fillMusicBufferThread] Music ends here. Apparently there was no repeat flag set.\n", stderr);
        endMusic();
        return false;
    }
    // The volume follows the main thread's choice within one refill, while the track still streams.
    if (const float gain = musicGain; gain != appliedMusicGain) {
        appliedMusicGain = gain;
        alSourcef(musicSource, AL_GAIN, gain);
    }
    ALint processed = 0;
    alGetSourcei(musicSource, AL_BUFFERS_PROCESSED, &processed);
    reportOpenAlErrors("fillMusicBufferThread");
    // A whole set, the oldest one, has been played: refill it behind the other. Both sets at
    // most: a source that ran dry counts every queued buffer as played, the ones just queued
    // too, so refilling until none is left would decode for ever and never restart it.
    for (int refills = 0; processed >= buffersPerSet && refills < 2; ++refills) {
        alSourceUnqueueBuffers(musicSource, buffersPerSet, musicBuffers[currentBufferSet]);
        if (queueMusicBuffer() == -1) return true;
        alGetSourcei(musicSource, AL_BUFFERS_PROCESSED, &processed);
    }
    alGetSourcei(musicSource, AL_SOURCE_STATE, &state);
    // A track shorter than a set never gets a refill: it ends once played, never restarted.
    if (state == AL_STOPPED && !musicExhausted) {
        alSourcePlay(musicSource);
        std::fputs("[fillMusicBufferThread] Buffer underrun!\n", stderr);
    }
    return true;
}

void Sound::endMusic()
{
    if (!musicPlaying.exchange(false)) return;  // stopMusic got there first and releases
    releaseMusic();
}

void Sound::releaseMusic()
{
    musicFile.reset();
    alSourceStop(musicSource);
    alSourcei(musicSource, AL_BUFFER, 0);
    deleteMusicObjects();
}

void Sound::createMusicObjects()
{
    alGenBuffers(buffersPerSet, musicBuffers[0]);
    alGenBuffers(buffersPerSet, musicBuffers[1]);
    alGenSources(1, &musicSource);
}

void Sound::deleteMusicObjects()
{
    alDeleteSources(1, &musicSource);
    alDeleteBuffers(buffersPerSet, musicBuffers[0]);
    alDeleteBuffers(buffersPerSet, musicBuffers[1]);
}
