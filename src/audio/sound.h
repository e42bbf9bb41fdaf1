#pragma once

#include "audio/mp3_file.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The game's single way to OpenAL: it owns the device and context, plays sound effects decoded
// whole from MP3 files, and streams one music track at a time on a thread of its own (in a browser, from the frame).
//
// Everything is uploaded as 16-bit stereo at 44100 Hz. There is no 3D positioning: the listener
// and every source sit at the origin. OpenAL errors are written to standard error as
// "OpenAL[<operation>] : <text>" and never stop the caller. Without an audio device everything
// still works, silently.
//
// Effects and all public calls belong to the main thread; the music thread (in a browser,
// serviceMusic) touches only the music source, its buffers and its decoder.
class Sound {
public:
    // The format is recorded only; uploads always use 16-bit stereo at 44100 Hz.
    Sound(int frequency, int bits, int channels);
    // Stops the music (waiting for its thread) and every effect, then closes the device.
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Decodes a whole MP3 file into a new buffer that belongs to the caller (release it with
    // deleteBufferedSound). Returns 0 when the file cannot be opened.
    ALuint bufferSound(const std::string& path);
    // Plays a buffer once on a new source.
    void play(ALuint buffer, float pitch, float gain);
    void play(ALuint buffer);
    // Decodes the file and plays it once; its buffer goes away with the source.
    void play(const std::string& path);
    // Deletes the sources (and owned buffers) of effects that have finished playing.
    void clean();
    // Releases a buffer from bufferSound; 0 is ignored. A buffer still playing stays alive and
    // OpenAL's complaint is reported.
    void deleteBufferedSound(ALuint buffer);
    // Stops and deletes every effect at once.
    void stopAllSounds();
    // Silences music and effects alike (they go on playing, unheard) or lets them be heard again.
    void setMuted(bool mute);
    bool isMuted() const { return muted; }

    // Stops any music, then streams the MP3 file at path; with repeat it starts over at its end.
    // A file that cannot be opened leaves the music off.
    void playMusic(const std::string& path, bool repeat);
    // Stops the music and returns once its thread has ended. Does nothing when no music plays.
    void stopMusic();
    // Once a frame: where the platform has no threads the music streams from here (a look at the
    // stream, as the thread takes every 10 ms); with a music thread it does nothing.
    void serviceMusic();

private:
    static constexpr int buffersPerSet = 5;

    struct Effect {
        ALuint buffer;  // 0 unless the effect owns its buffer (played by path)
        ALuint source;
    };

    // Plays buffer once on a new source; with ownsBuffer the buffer goes away with the source.
    void startEffect(ALuint buffer, bool ownsBuffer, float pitch, float gain);
    // Decodes the next five frames into set currentBufferSet and queues them. Returns -1 when the
    // file ran out first (the buffers filled so far still play).
    int queueMusicBuffer();
    // Body of the music thread: refills a set whenever one has been played.
    void fillMusicBufferThread();
    // One look at the stream: refills the played sets, restarts a source that ran dry, and ends a
    // finished track once its last buffers have played out. False once the track has ended.
    bool refillMusic();
    // Ends the music from the music thread, unless stopMusic already does.
    void endMusic();
    // Closes the decoder and deletes the music source and buffers.
    void releaseMusic();
    void createMusicObjects();
    void deleteMusicObjects();

    [[maybe_unused]] int frequency;
    [[maybe_unused]] int bits;
    [[maybe_unused]] int channels;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint musicBuffers[2][buffersPerSet] = {};
    ALuint musicSource = 0;
    std::vector<Effect> effectSources;
    bool muted = false;

    // The one hand-over between the threads: whoever clears it first releases the music.
    std::atomic<bool> musicPlaying{false};
    int currentBufferSet = 0;
    bool repeatMusic = false;
    bool musicExhausted = false;  // the decoder has nothing more to queue
    std::thread musicThread;
    std::unique_ptr<Mp3File> musicFile;
};

// The game's sound system, built before main runs (defined by the program's entry file; test
// programs that need it define their own).
extern Sound soundSystem;
