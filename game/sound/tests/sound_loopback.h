#pragma once

// Sound devices for tests: fixed device names, each opened as a loopback
// device that renders into memory (never a sound card). The library is told
// to look for no sound hardware.

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/media/sound_output.h"
#include "sound/sound_channels.h"

namespace SERVICES_TESTING {

class LOOPBACK_BACKEND : public GAME::SOUND::DEVICE_BACKEND {
public:
    static constexpr int kRate = 22050;

    LOOPBACK_BACKEND() { setenv("ALSOFT_DRIVERS", "null", 0); }

    int Enumerate(CORE::ARRAY<CORE::STRING>& names) override {
        if (failEnumeration) {
            return 0;
        }
        names.Add(CORE::STRING("Card A"));
        names.Add(CORE::STRING("Card B"));
        return 1;
    }
    std::shared_ptr<platform::SoundOutput> OpenDevice(const CORE::STRING& name) override {
        opened = name.c_str();
        return platform::SoundOutput::OpenLoopback(kRate);
    }

    bool failEnumeration = false;
    std::string opened = "<none>";
};

}  // namespace SERVICES_TESTING
