/*
 * Keeps the registered factories and the devices they offer in two lists, and fills the second by
 * asking each factory in turn.
 */
#include "setup/sound_devices.h"

#include "core/runtime/wakeup.h"

namespace {

using FACTORY_LIST = CORE::ARRAY<SOUND_FACTORY*>;

WAKEUP<FACTORY_LIST, -555> g_factories;
WAKEUP<SOUND_DEVICE_LIST, -555> g_devices;

}  // namespace

void RegisterSoundFactory(SOUND_FACTORY* factory) {
    if (g_factories.Get() != nullptr)
        g_factories->Add(factory);
}

void UnregisterSoundFactory(SOUND_FACTORY* factory) {
    if (g_factories.Get() == nullptr)
        return;
    // Takes out one entry only: a factory registered twice stays listed once.
    for (int i = 0; i < g_factories->Count(); ++i)
        if ((*g_factories)[i] == factory) {
            g_factories->Erase(i);
            return;
        }
}

int GetSoundDeviceCount() {
    return g_devices.Get() != nullptr ? g_devices->Count() : 0;
}

// The list must exist and index must lie in 0 .. GetSoundDeviceCount() - 1.
const SOUND_DEVICE_DESC& GetSoundDevice(int index) {
    return (*g_devices)[index];
}

namespace SOUND_LAYER {

void EnumerateDevices() {
    if (g_factories.Get() == nullptr || g_devices.Get() == nullptr)
        return;
    // Nothing is cleared first, so a repeated enumeration needs ClearDevices before it or devices
    // can be listed twice.
    for (SOUND_FACTORY* factory : *g_factories) factory->EnumerateDevices(*g_devices);
}

void ClearDevices() {
    if (g_devices.Get() != nullptr)
        g_devices->Clear();
}

}  // namespace SOUND_LAYER
