#pragma once

// The help viewer a screen's help button opens right after the screen drew
// itself: the help text of the screen's "HelpTextFileName" (header and
// paragraphs, help_text.h) beside a picture of the screen captured from the
// frame buffer when the viewer is built; its layout is the block of the
// screen's "HelpDialogName" in "Help_dlg.txt" ("HELP_DIALOG" without one).
// A missing file shows texts 1596 and 1597 around its path with the list
// hidden. CLOSE_HELP_BUTTON or Escape close it.

#include <memory>

#include "dialogs/control.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "ui/widgets/vex_button_style.h"
#include "ui/widgets/vex_scrollers.h"

class TEXTURE_ANIMATION;

namespace UI {

class HELP_DIALOG : public TIMEOUT_DIALOG {
public:
    HELP_DIALOG(const char* helpFile, const char* dialogName);
    ~HELP_DIALOG() override;

    class CLOSE_HELP_BUTTON : public VEX_BUTTON_SPEC {
    public:
        CLOSE_HELP_BUTTON() : VEX_BUTTON_SPEC("CLOSE_HELP_BUTTON") {}
        int OnClick() override { return 0; }
    };
    // The screen as it was when the viewer was built, stretched over the control.
    class SCREENSHOT_PICTURE : public PICTURE {
    public:
        SCREENSHOT_PICTURE();
        ~SCREENSHOT_PICTURE() override;
        void Draw() override;
        TEXTURE_ANIMATION* Picture() const { return picture_.get(); }

    private:
        std::unique_ptr<TEXTURE_ANIMATION> picture_;
    };

    VEX_LIST_BOX_FORMATTED list{"HELP_LIST_BOX"};
    STATIC_TEXT header{"HEADER_STATIC_TEXT"};
    CLOSE_HELP_BUTTON closeButton;
    SCREENSHOT_PICTURE screenshot;
};

// The whole back buffer as a texture; null when the renderer cannot give it.
std::unique_ptr<TEXTURE_ANIMATION> CaptureScreenPicture();

// The opener the screens' help buttons call (the shell sets it).
void OpenHelpViewer(const char* helpFile, const char* dialogName);

}  // namespace UI
