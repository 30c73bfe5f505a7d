// The "Video" subscriber of the set-up events: the renderer, its display mode
// and the render settings.

#include "console/window/application_window.h"
#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "setup/render_setup.h"
#include "setup/settings_streams.h"
#include "setup/setup_choices.h"
#include "setup/stream_fields.h"
#include "setup/video_page.h"
#include "vfs/streams/streams.h"

namespace SUBSYSTEMS_SETUP {
namespace RENDER_SETUP_PAGE {

// The object keeps no choices of its own: the handlers that need them read or write the shared
// CHOICES from GetChoices(), so a change made in one event is what a later event sees.
class SD_R : public subscriber2<PREPARE_TO_INITIALIZE_EVENT>,
             public subscriber2<CREATE_SETUP_PAGES>,
             public subscriber2<AUTODETECT_SETTINGS>,
             public subscriber2<SAVE_RESTORE_SETTINGS_EVENT>,
             public subscriber2<INITIALIZE_EVENT>,
             public subscriber2<DEINITIALIZE_EVENT>,
             public subscriber2<DUMP_USER_SETTINGS> {
public:
    void OnEvent(PREPARE_TO_INITIALIZE_EVENT*) override {
        // Defaults replace only settings not marked valid, so values already held survive this
        // event.
        if (!GetChoices().renderSettings.valid)
            GetChoices().renderSettings = RENDER::SETTINGS();
        RENDER::EnumerateInterfaces();
    }

    void OnEvent(CREATE_SETUP_PAGES* event) override {
        if (!PageMatches(event->pattern, kVideoPage))
            return;
        CHOICES& c = GetChoices();
        // The page gets references into the shared choices, so its Store can write there directly
        // and INITIALIZE_EVENT then picks up the result.
        new SETUP_DIALOG::RENDER_SELECT2(c.renderName, c.modeIndex, c.renderSettings);
    }

    void OnEvent(AUTODETECT_SETTINGS* event) override {
        const RENDER::INTERFACE_LIST& list = RENDER::GetInterfaceEntries();
        if (!PageMatches(event->pattern, kVideoPage) || list.IsEmpty())
            return;
        CHOICES& c = GetChoices();
        c.renderName = list[0]->name;
        // Mode -1 stands for a render without modes; otherwise the first mode is taken.
        c.modeIndex = list[0]->modes.IsEmpty() ? -1 : 0;
        c.renderSettings = RENDER::SETTINGS();
        // The defaults are made first and then cut down to what this render's caps allow, so the
        // order matters.
        c.renderSettings.ClampToCaps(list[0]->caps);
    }

    void OnEvent(SAVE_RESTORE_SETTINGS_EVENT* event) override {
        CHOICES& c = GetChoices();
        SaveRestorePageStream(
            *event, kVideoPage, kVideoClass,
            [&c](VFS::OSTREAM& stream) {
                // The reader below takes the fields in this same order: name, mode, settings. A
                // field added to one side must be added at the same place in the other.
                SETTINGS_STREAM::WriteText(stream, c.renderName);
                SETTINGS_STREAM::WriteInt32(stream, c.modeIndex);
                c.renderSettings.Write(stream);
            },
            [&c](VFS::ISTREAM& stream) {
                // Everything is read into locals before the first assignment, so a read that
                // throws leaves the held choices as they were.
                const CORE::STRING name = SETTINGS_STREAM::ReadText(stream);
                const int mode = SETTINGS_STREAM::ReadInt32(stream);
                RENDER::SETTINGS settings;
                settings.Read(stream);
                c.renderName = name;
                c.modeIndex = mode;
                c.renderSettings = settings;
            });
    }

    void OnEvent(INITIALIZE_EVENT*) override {
        const CHOICES& c = GetChoices();
        RENDER::SelectRenderMode(c.renderName, c.modeIndex, APPLICATION::GetMainWindow(), c.renderSettings);
    }

    void OnEvent(DEINITIALIZE_EVENT*) override { RENDER::ShutdownRenderSetup(); }
    void OnEvent(DUMP_USER_SETTINGS*) override {}
};

WAKEUP<SD_R, 0> g_subscriber;

}  // namespace RENDER_SETUP_PAGE
}  // namespace SUBSYSTEMS_SETUP
