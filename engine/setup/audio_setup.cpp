// The "Audio" subscriber of the set-up events: the sound output device.

#include "console/output/console_output.h"
#include "console/window/application_window.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "setup/audio_page.h"
#include "setup/settings_streams.h"
#include "setup/setup_choices.h"
#include "setup/sound_devices.h"
#include "setup/sound_manager.h"
#include "setup/stream_fields.h"

namespace SUBSYSTEMS_SETUP {
namespace SOUND_SETUP_PAGE {

class SD_S : public subscriber2<PREPARE_TO_INITIALIZE_EVENT>,
             public subscriber2<CREATE_SETUP_PAGES>,
             public subscriber2<AUTODETECT_SETTINGS>,
             public subscriber2<SAVE_RESTORE_SETTINGS_EVENT>,
             public subscriber2<INITIALIZE_EVENT>,
             public subscriber2<DEINITIALIZE_EVENT>,
             public subscriber2<DUMP_USER_SETTINGS> {
public:
    void OnEvent(PREPARE_TO_INITIALIZE_EVENT*) override { SOUND_MANAGER::EnumerateDevices(); }

    void OnEvent(CREATE_SETUP_PAGES* event) override {
        if (!PageMatches(event->pattern, kAudioPage))
            return;
        if (GetSoundDeviceCount() == 0)
            GetChoices().soundDevice = SOUND_MANAGER::kNoSound;
        else
            new SETUP_DIALOG::RENDER_SELECT3(GetChoices().soundDevice);
    }

    void OnEvent(AUTODETECT_SETTINGS* event) override {
        if (PageMatches(event->pattern, kAudioPage))
            GetChoices().soundDevice =
                GetSoundDeviceCount() > 0 ? GetSoundDevice(0).name : CORE::STRING(SOUND_MANAGER::kNoSound);
    }

    void OnEvent(SAVE_RESTORE_SETTINGS_EVENT* event) override {
        CORE::STRING& device = GetChoices().soundDevice;
        SaveRestorePageStream(
            *event, kAudioPage, kAudioClass,
            [&device](VFS::OSTREAM& stream) { SETTINGS_STREAM::WriteText(stream, device); },
            [&device](VFS::ISTREAM& stream) { device = SETTINGS_STREAM::ReadText(stream); });
    }

    void OnEvent(INITIALIZE_EVENT*) override {
        const CORE::STRING& device = GetChoices().soundDevice;
        SOUND_MANAGER::Start(APPLICATION::GetMainWindow());
        if (SOUND_MANAGER::SelectDevice(device))
            CONSOLE::PrintfInfo("%s selected", device.c_str());
        else
            CONSOLE::PrintfInfo("%s not selected", device.c_str());
    }

    void OnEvent(DEINITIALIZE_EVENT*) override { SOUND_MANAGER::Stop(); }
    void OnEvent(DUMP_USER_SETTINGS*) override {}
};

WAKEUP<SD_S, 0> g_subscriber;

}  // namespace SOUND_SETUP_PAGE
}  // namespace SUBSYSTEMS_SETUP
