// The "Audio" subscriber of the set-up events: the sound output device.

#include "console/output/console_output.h"
#include "console/window/application_window.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "core/text/strings.h"
#include "platform/storage/config_folder.h"
#include "setup/audio_page.h"
#include "setup/settings_streams.h"
#include "setup/setup_choices.h"
#include "setup/sound_devices.h"
#include "setup/sound_manager.h"
#include "setup/stream_fields.h"

namespace SUBSYSTEMS_SETUP {
namespace SOUND_SETUP_PAGE {

// Carries the sound choice through the set-up events: the devices are enumerated first, then
// GetChoices().soundDevice is restored, autodetected or edited on the page, and INITIALIZE_EVENT
// starts the manager with it. StartAudio calls the same handlers directly, without the dialog.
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
        // With no device there is nothing to choose, so no page is made and the choice is forced
        // to no sound. Otherwise the new page registers itself in its constructor and edits the
        // choice by reference, which is why the pointer isn't kept.
        if (GetSoundDeviceCount() == 0)
            GetChoices().soundDevice = SOUND_MANAGER::kNoSound;
        else
            new SETUP_DIALOG::RENDER_SELECT3(GetChoices().soundDevice);
    }

    void OnEvent(AUTODETECT_SETTINGS* event) override {
        // Takes the first enumerated device; the count is tested first because index 0 exists only
        // when there is one.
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
        // The manager is started before a device is selected. A failed selection is only logged
        // here; Initialize finds it out afterwards from the device index.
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

// Initialises with the choice; false when it was not selected.
bool Initialize() {
    INITIALIZE_EVENT initialize;
    g_subscriber->OnEvent(&initialize);
    // A negative index still counts as success when no sound was the choice, so that StartAudio
    // doesn't override a deliberate silence with a device.
    return SOUND_MANAGER::GetCurrentDeviceIndex() >= 0 || GetChoices().soundDevice == SOUND_MANAGER::kNoSound;
}

void Autodetect() {
    AUTODETECT_SETTINGS autodetect{kAudioPage};
    g_subscriber->OnEvent(&autodetect);
}

}  // namespace SOUND_SETUP_PAGE

CORE::STRING StartAudio(const CORE::STRING& folder) {
    using namespace SOUND_SETUP_PAGE;
    PREPARE_TO_INITIALIZE_EVENT prepare;
    // Enumeration has to come first, since Autodetect reads the device list.
    g_subscriber->OnEvent(&prepare);
    SAVE_RESTORE_SETTINGS_EVENT restore{1, folder, kAudioPage, 0};
    g_subscriber->OnEvent(&restore);
    // When the restore reports an error, the autodetected device becomes the choice and is saved
    // at once.
    if (restore.error != 0) {
        Autodetect();
        SAVE_RESTORE_SETTINGS_EVENT save{0, folder, kAudioPage, 0};
        g_subscriber->OnEvent(&save);
    }
    // A restored device that can't be selected, such as one since unplugged, is replaced by the
    // autodetected one. This second choice isn't saved here, so the stored name stays as it was.
    if (!Initialize()) {
        Autodetect();
        Initialize();
    }
    // Answers what the manager really selected, which can differ from the choice when the second
    // attempt fails too.
    const int index = SOUND_MANAGER::GetCurrentDeviceIndex();
    return index >= 0 ? GetSoundDevice(index).name : CORE::STRING(SOUND_MANAGER::kNoSound);
}

CORE::STRING EngineSettingsFolder() {
    return VFS::FromWin32Path(CORE::STRING(platform::ConfigFolder().c_str()) + "/EngineSettings");
}
}  // namespace SUBSYSTEMS_SETUP
