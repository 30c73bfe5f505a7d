/*
 * Probes the renderers, opens the first one listed and remembers it. ChooseRender reports failure
 * through a message box and a 0 result, while SetupRender lets exceptions through to its caller.
 */
#include "app/render_choice.h"

#include "app/chopper_application.h"
#include "core/system/exception.h"
#include "input/peripherals.h"
#include "platform/message_box.h"
#include "scene/render_frontend.h"

namespace {

void ShowError(const char* caption, const char* text) {
    platform::ShowWindowMessageBox(caption, text, platform::MESSAGE_BOX_KIND::Error);
}

}  // namespace

SAVED_RENDER_CHOICE& SavedRenderChoice() {
    static SAVED_RENDER_CHOICE choice;
    return choice;
}

void SetupRender(const CORE::STRING& name, int modeIndex) {
    RENDER::Setup(name, modeIndex, GetRenderWindow(), RENDER::GetSettings());
}

int ChooseRender() {
    try {
        RENDER::EnumerateInterfaces();
    } catch (const CORE::Exception&) {
        // A renderer that fails its probe offers nothing.
    }
    PERIPHERALS::Initialize(AppState().mainWindow, 1, 0, 0, 0);
    CORE::ARRAY<RENDER::INTERFACE*>& list = RENDER::GetInterfaceList();
    // A failed probe is not reported by itself; this count decides, so renderers listed before the
    // exception can still be used.
    if (list.Count() == 0) {
        ShowError(
            "Can't find render",
            "There is no render that can work on your system.\n\nPlease install DirectX 8.1 and try again");
        return 0;
    }
    const CORE::STRING name = list[0]->name;
    try {
        SetupRender(name, -1);
    } catch (const CORE::Exception&) {
        ShowError("Can't initialize render",
                  "No one render can work on your system.\n\nPlease install newest DirectX 8.1 drivers\nor "
                  "switch to "
                  "16 or 32 bits mode and try again");
        return 0;
    }
    // Saved only after the set-up succeeded, so a failed start leaves the earlier saved choice as
    // it was. The index -1 repeats the mode just opened.
    SavedRenderChoice().name = name;
    SavedRenderChoice().modeIndex = -1;
    return 1;
}
