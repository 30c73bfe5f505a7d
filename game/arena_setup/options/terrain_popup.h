#pragma once

// The short message shown while another terrain replaces the loaded world:
// opened by the settings page's map choice below the box, it shows its
// message on the first frame, replaces the world on the second (the whole
// load in that frame) and closes itself on the third. The options dialog
// stays open beneath it.

#include "arena_setup/options/option_controls.h"
#include "dialogs/dialog.h"

namespace UI {

// A popup of the options dialog: a faint white veil over it after drawing.
class OPTIONS_POPUP_DIALOG : public BORDERED_DIALOG {
public:
    void AfterControlsDrawn(int flag) override;
};

class OPT_MN_NEW_TERRAIN : public OPTIONS_POPUP_DIALOG {
public:
    static constexpr int kWidth = 360, kHeight = 110;
    static constexpr std::uint32_t kColour = 0xFF420EDFu;  // A255 R66 G14 B223
    static constexpr std::uint32_t kVeilColour = 0x30FFFFFFu;
    static constexpr int kMessageText = 1832;

    // The popup's top-left corner in dialog units.
    OPT_MN_NEW_TERRAIN(int terrain, int x, int y);
    int OnIdle(int x, int y) override;

    class PromptTYPE : public ARENA_OPTION_CONTROLS::TEXT {};

    int terrain;
    // 0 just opened, 1 message shown, 2 world replaced.
    int state = 0;
    PromptTYPE Prompt;
};

}  // namespace UI
