#pragma once

// The engine's sound device on the platform's sound output (OpenAL Soft):
// a sound factory offering the system's output devices, each making a sound
// manager whose positional sounds play on voices of that device. The device
// is shared with the game's own sound when both choose it
// (platform::SoundOutput::OpenShared). A sound's two side gains follow its
// place against the listener (sound_listener.h) whenever it moves; its
// float setting is its playback speed (1 the wave's own). The system's
// devices are listed with the default one first, so the first device (the
// "Audio" page's choice when none is saved) is the one the game's sound
// opens for its stored default.
//
//   RegisterSoundFactory(&OPENAL_SOUND::Factory());   // the application, at start
//   SOUND_MANAGER::EnumerateDevices();                 // "OpenAL Soft", ...

#include <memory>

#include "core/containers/array.h"
#include "core/containers/function_ref.h"
#include "core/maths/vector.h"
#include "core/text/strings.h"
#include "setup/sound_devices.h"

namespace platform {
class SoundOutput;
}

namespace OPENAL_SOUND {

// Where the devices are found and opened; tests put loopback devices in
// place. The system's: its device list and shared outputs.
class OUTPUT_BACKEND {
public:
    virtual ~OUTPUT_BACKEND() = default;
    virtual void List(CORE::ARRAY<CORE::STRING>& names) = 0;
    // Null when the device cannot be opened.
    virtual std::shared_ptr<platform::SoundOutput> Open(const CORE::STRING& name) = 0;
};
// Null puts the system's back.
void SetBackend(OUTPUT_BACKEND* backend);

SOUND_FACTORY& Factory();

// The output of the current manager, null while it is not this device's.
platform::SoundOutput* CurrentOutput();

// A source of the device as the state probe reports it.
struct SOURCE_VIEW {
    CORE::STRING sample;  // the path or name its wave was loaded from
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    bool placed = false;  // given a position (else heard at full volume)
    float left = 0.0f;
    float right = 0.0f;
};
// Every source of the device now playing, oldest first.
void ForEachPlaying(CORE::FUNCTION_REF<void(const SOURCE_VIEW&)> visit);

}  // namespace OPENAL_SOUND
