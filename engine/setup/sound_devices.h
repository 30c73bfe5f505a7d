#pragma once

// Sound factories and the sound devices they offer. A factory registers
// itself and adds its devices to the device list when the sound layer
// enumerates; each device carries the creator of its sound manager. The
// factory and device lists live from start-up level -555 to the calm-down.

#include "console/window/application_window.h"
#include "core/containers/array.h"
#include "core/text/strings.h"

class SOUND_MANAGER;

class SOUND_DEVICE_CREATOR {
public:
    virtual ~SOUND_DEVICE_CREATOR() = default;
    // A new manager of the device (its initialised flag tells whether it works).
    virtual SOUND_MANAGER* CreateManager(WINDOW_HANDLE window) = 0;
};

struct SOUND_DEVICE_DESC {
    CORE::STRING name;
    SOUND_DEVICE_CREATOR* creator = nullptr;
};
using SOUND_DEVICE_LIST = CORE::ARRAY<SOUND_DEVICE_DESC>;

class SOUND_FACTORY {
public:
    virtual ~SOUND_FACTORY() = default;
    // Appends the factory's devices.
    virtual void EnumerateDevices(SOUND_DEVICE_LIST& devices) = 0;
};

// Registration of factories (ignored outside the lists' lifetime).
void RegisterSoundFactory(SOUND_FACTORY* factory);
void UnregisterSoundFactory(SOUND_FACTORY* factory);

// The devices found by the last enumeration (empty outside the lists' lifetime).
int GetSoundDeviceCount();
const SOUND_DEVICE_DESC& GetSoundDevice(int index);

namespace SOUND_LAYER {
// Calls every factory's enumeration into the device list.
void EnumerateDevices();
// Empties the device list.
void ClearDevices();
}  // namespace SOUND_LAYER
