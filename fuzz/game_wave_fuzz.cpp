// The game's sound files: the input read as a wave file (chunk walk, then a
// device buffer made from it on a loopback device when it is playable PCM)
// and as a sound definition file.

#include <cstdlib>
#include <memory>

#include "fuzz_engine.h"
#include "platform/media/sound_output.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"
#include "sound/sound_wave.h"

namespace {

class LOOPBACK : public GAME::SOUND::DEVICE_BACKEND {
public:
    int Enumerate(CORE::ARRAY<CORE::STRING>& names) override { return (void)names, 1; }
    std::shared_ptr<platform::SoundOutput> OpenDevice(const CORE::STRING& name) override {
        (void)name;
        return platform::SoundOutput::OpenLoopback(22050);
    }
};

bool OpenDevice() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    static LOOPBACK backend;
    GAME::SOUND::CHANNEL_INTERFACE::SetBackend(&backend);
    return GAME::SOUND::CHANNEL_INTERFACE::Open("", 1, 22050, 2, nullptr) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool opened = OpenDevice();
    const GAME::SOUND::WAVE wave{data, static_cast<int>(size)};
    GAME::SOUND::WAVE_CHUNKS chunks;
    if (GAME::SOUND::ReadWaveChunks(wave, chunks) && opened) {
        const int buffer = GAME::SOUND::CHANNEL_INTERFACE::CreateBufferFromWave(wave);
        if (buffer != 0) {
            GAME::SOUND::CHANNEL_INTERFACE::Output()->DeleteBuffer(buffer);
        }
    }
    GAME::SOUND::DEFINITION definition;
    const char* waveName = nullptr;
    GAME::SOUND::ReadDefinition(data, static_cast<int>(size), definition, waveName);
    return 0;
}
