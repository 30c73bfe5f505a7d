#pragma once

// The quit confirmation over a frame screen: yes (button or the Y key) sets
// the session's screenExitCode to 1 and closes it, no (button or N) only
// closes it; the screen below then closes itself when it asked (see
// screens/art_hlp_dialog.h). Typed characters answer nothing.

#include "dialogs/buttons.h"
#include "dialogs/dialog.h"
#include "dialogs/static_text.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class EXIT_GAME_DIALOG : public BORDERED_DIALOG {
public:
    // The keyboard's scan codes of the answer keys.
    static constexpr int kKeyY = 0x15;
    static constexpr int kKeyN = 0x31;

    EXIT_GAME_DIALOG();
    int OnKeyDownPost(int code, int isKey) override;

    class YES_BUTTON : public VEX_BUTTON_SPEC {
    public:
        YES_BUTTON() : VEX_BUTTON_SPEC("YES_BUTTON") {}
        int OnClick() override;
    };
    class NO_BUTTON : public VEX_BUTTON_SPEC {
    public:
        NO_BUTTON() : VEX_BUTTON_SPEC("NO_BUTTON") {}
        int OnClick() override { return 0; }
    };
    STATIC_TEXT question{"EXIT_GAME_STATIC_TEXT"};
    YES_BUTTON yesButton;
    NO_BUTTON noButton;
};

}  // namespace UI
