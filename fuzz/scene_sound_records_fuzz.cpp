// Sound records RSOUND6 over a recording sound device on which the pool's
// sound opens in every sound folder. What reads is cloned and prepared once.

#include "fuzz_engine.h"
#include "scene/testing/recording_sound.h"
#include "scene/view/sound_object.h"
#include "scene_object_records_fuzz.h"
#include "vfs/search_folders.h"

namespace {

void StartSoundDevice() {
    static SCENE_TESTING::RECORDING_SOUND_DEVICE* device = nullptr;
    if (device)
        return;
    device = new SCENE_TESTING::RECORDING_SOUND_DEVICE();  // lives for the run
    device->Select();
    for (const CORE::STRING& folder : VFS::GetSoundsSearchPaths())
        device->existing.insert((folder + "x.wav").c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    StartSoundDevice();
    FUZZ::FreshMemoryFolder();
    try {
        std::unique_ptr<ROBJECT> sound = FUZZ::ReadSceneRecord("RSOUND6", data, size);
        std::unique_ptr<ROBJECT> copy(sound->Clone());
        int wantsRender = 0;
        copy->PrepareDraw(&wantsRender);
    } catch (const CORE::Exception&) {
        // refused: the reader's own error
    }
    return 0;
}
