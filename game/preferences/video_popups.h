#pragma once

// The video page's popups: the advanced settings (disable 32-bit, the
// anisotropic filtering degree, disable the frame-buffer lock) written into
// the working copy by OK, and the confirmation the leave check opens over
// unapplied changes, whose close applies or drops them.

#include "preferences/pref_popup_dialog.h"
#include "preferences/pref_state.h"
#include "ui/options/option_controls.h"

namespace UI {

class VIDEO_ADVANCED_DIALOG : public PREF_POPUP_DIALOG {
public:
    VIDEO_ADVANCED_DIALOG(VIDEO_SETTINGS& settings, PREF_PLACEMENT placement);

    // The controls from the working copy; differ; into the working copy.
    void LoadValues();
    bool IsChanged() const;
    void StoreValues();

    // The chosen driver's maximum anisotropy (1.0 for none, or for an
    // OpenGL driver on a quirk card) and whether its name holds "OPENGL";
    // recomputed by each popup.
    static float& MaxAnisotropy();
    static int& OpenGlFlag();
    // The disable-lock box and the anisotropy are fixed (OpenGL or a quirk card).
    static bool LockFixed();

    class PROMPT : public PREF_OPTION_CONTROLS::TEXT {
    public:
        PROMPT(int textId, int y);
    };
    class AnisotropyTYPE : public PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_ {
    public:
        AnisotropyTYPE();
        // The range from the renderer of the working copy's driver.
        void SetUpRange(const VIDEO_SETTINGS& settings);
        double GetMinimum() const override { return 1.0; }
        double GetMaximum() const override { return maximum; }
        void SetValue(double value) override;
        double maximum = 2.0;
    };
    class OkTYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        explicit OkTYPE(VIDEO_ADVANCED_DIALOG& popup);
        int OnIdle(int x, int y) override;
        int OnClick() override;
        VIDEO_ADVANCED_DIALOG& popup;
    };
    class CancelTYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        CancelTYPE();
        int OnClick() override { return 0; }
    };

    VIDEO_SETTINGS* settings;
    PREF_OPTION_CONTROLS::TEXT TitleTYPE;
    PROMPT Disable32bitPromptTYPE{2027, 70};
    PREF_OPTION_CONTROLS::CHECK_BOX_ Disable32bitTYPE;
    PROMPT AnisotropyPromptTYPE{2029, 110};
    AnisotropyTYPE Anisotropy;
    PROMPT DisableLockPromptTYPE{2030, 150};
    PREF_OPTION_CONTROLS::CHECK_BOX_ DisableLockTYPE;
    OkTYPE Ok{*this};
    CancelTYPE Cancel;
};

// The lobby's and the arena's confirmation over unapplied video changes
// (named APPLY_VIDEO_SETTINGS_DIALOG_ and APPLY_VIDEO_SETTINGS_DIALOG): Do
// applies the copy, Esc and Escape drop it; either way the preferences
// dialog below closes first and what is then on top is remembered for the
// restart.
class APPLY_VIDEO_SETTINGS_DIALOG : public PREF_POPUP_DIALOG {
public:
    APPLY_VIDEO_SETTINGS_DIALOG(PREF_PLACEMENT placement, const VIDEO_SETTINGS& settings);
    void OnClose() override;

    class ANSWER : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        ANSWER(APPLY_VIDEO_SETTINGS_DIALOG& popup, int answer, int textId, int x);
        int OnClick() override;
        APPLY_VIDEO_SETTINGS_DIALOG& popup;
        int answer;
    };

    PREF_PLACEMENT placement;
    VIDEO_SETTINGS settings;
    int doFlag = 0;
    PREF_OPTION_CONTROLS::TEXT PromptTYPE;
    ANSWER DoTYPE{*this, 1, 2034, 10};
    ANSWER EscTYPE{*this, 0, 2035, 190};
};

// Opens the placement's confirmation over a copy of the working copy.
void OpenVideoConfirmation(PREF_PLACEMENT placement, const VIDEO_SETTINGS& settings);

}  // namespace UI
