#include "sound/sound_family.h"

#include "sound/effects.h"
#include "sound/mp3_writer.h"
#include "sound/pieces.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace {

struct SoundFile {
    std::string name;  // below sound/
    std::function<sound::Stereo()> make;
};

std::vector<SoundFile> soundFiles()
{
    std::vector<SoundFile> files;
    for (const sound::Piece& piece : sound::pieces()) files.push_back({piece.file, [piece] { return sound::renderPiece(piece); }});
    files.push_back({"explosion2.mp3", sound::makeExplosion});
    files.push_back({"thunderstrike.mp3", sound::makeThunder});
    files.push_back({"beep.mp3", sound::makeBeep});
    return files;
}

// Music at 128 kbit/s is as good as the game's speakers need and keeps encoding quick.
constexpr int bitRate = 128;

}  // namespace

std::vector<std::string> listSound()
{
    std::vector<std::string> paths;
    for (const SoundFile& file : soundFiles()) paths.push_back("sound/" + file.name);
    return paths;
}

int generateSound(const std::filesystem::path& dataDir)
{
    std::filesystem::path dir = dataDir / "sound";
    std::filesystem::create_directories(dir);
    std::vector<SoundFile> files = soundFiles();

    // Each file is made on its own, so two workers share them without changing a byte of any.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            try {
                if (!sound::writeMp3(files[i].make(), dir / files[i].name, bitRate)) failed = true;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "[sound] %s\n", e.what());
                failed = true;
            }
        }
    };
    std::thread helper(worker);
    worker();
    helper.join();
    return failed ? 1 : 0;
}
