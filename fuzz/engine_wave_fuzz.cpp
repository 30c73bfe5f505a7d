// The engine's sound device: the input as a wave file in the file system,
// opened as a scene's sound on a loopback device (the chunk walk, the
// buffer made when it is playable PCM) and played for a moment.

#include <cstdlib>
#include <memory>

#include "fuzz_engine.h"
#include "platform/media/sound_output.h"
#include "setup/openal_sound_device.h"
#include "setup/sound_devices.h"
#include "setup/sound_manager.h"

namespace {

class LOOPBACK : public OPENAL_SOUND::OUTPUT_BACKEND {
public:
    void List(CORE::ARRAY<CORE::STRING>& names) override { names.Add(CORE::STRING("Loopback")); }
    std::shared_ptr<platform::SoundOutput> Open(const CORE::STRING&) override {
        return platform::SoundOutput::OpenLoopback(22050);
    }
};

bool OpenDevice() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    static LOOPBACK backend;
    OPENAL_SOUND::SetBackend(&backend);
    RegisterSoundFactory(&OPENAL_SOUND::Factory());
    SOUND_MANAGER::EnumerateDevices();
    static int window = 0;
    SOUND_MANAGER::Start(reinterpret_cast<WINDOW_HANDLE>(&window));
    return SOUND_MANAGER::SelectDevice("Loopback") != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    static const bool opened = OpenDevice();
    if (!opened)
        return 0;
    FUZZ::FreshMemoryFolder();
    FUZZ::PutMemFile("input.wav", data, size);
    const CORE::STRING path("!MEM\\fuzz\\input.wav");
    GCPTR<SOUND_3D> sound = SOUND_MANAGER::GetCurrent()->LoadSound(path);
    sound->SetPosition(VECTOR3{1.0f, 2.0f, 3.0f}, VECTOR3{0.0f, 0.0f, 1.0f});
    sound->Play(1);
    float frames[2 * 64];
    OPENAL_SOUND::CurrentOutput()->Render(frames, 64);
    sound->Stop();
    return 0;
}
