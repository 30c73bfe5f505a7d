/*
 * Lists the sound devices followed by a no-sound entry and writes the pick back through a
 * reference to the caller's device name, which must outlive the page. The last index stands for no
 * sound in both Fill and Store.
 */
#include "setup/audio_page.h"

#include "setup/sound_devices.h"
#include "setup/sound_manager.h"

namespace SETUP_DIALOG {

RENDER_SELECT3::RENDER_SELECT3(CORE::STRING& deviceName) : deviceName_(deviceName) {
    AddPage(GCPTR<PROPERTY_PAGE>(this));
}

void RENDER_SELECT3::Fill() {
    devices.Clear();
    for (int i = 0; i < GetSoundDeviceCount(); ++i) devices.Add(GetSoundDevice(i).name);
    devices.Add(SOUND_MANAGER::kNoSound);
    devices.selection = deviceName_ == SOUND_MANAGER::kNoSound ? devices.Count() - 1 : 0;
    // Stops before the last entry. With two devices, 0 and 1 are compared and 2 is no sound; an
    // unknown name keeps entry 0.
    for (int i = 0; i + 1 < devices.Count(); ++i)
        if (devices.items[i] == deviceName_) {
            devices.selection = i;
            break;
        }
}

void RENDER_SELECT3::SelectDevice(int index) {
    if (index < 0 || index >= devices.Count())
        return;
    devices.selection = index;
    MarkChanged();
}

void RENDER_SELECT3::Store() {
    deviceName_ =
        devices.selection == devices.Count() - 1 ? CORE::STRING(SOUND_MANAGER::kNoSound) : devices.Selected();
}

}  // namespace SETUP_DIALOG
