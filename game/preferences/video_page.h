#pragma once

// The video page: driver, screen mode and detail levels over the dialog's
// working copy, with Apply (at once, or deferred to the dialog's close when
// the renderer must restart), Discard and the advanced popup; the leave
// check asks to apply or drop unapplied changes.

#include "preferences/pref_page.h"
#include "preferences/video_restart.h"

namespace UI {

class PREF_VIDEO : public PREF_PAGE {
public:
    explicit PREF_VIDEO(PREF_CONTEXT& where);
    // The working copy from the record, the help, every value.
    void OnShow() override;
    // The leave check from the second hiding on (the first comes while the dialog opens).
    void OnHide() override;
    // 1 when the page may be left or the dialog closed; with unapplied
    // changes the confirmation popup opens (over a re-created dialog on
    // this page when the player stays on the screen) and 0 answers a screen
    // change (request 1 or 2), which waits for the player's answer.
    int CanLeave();
    // The dialog's close: remembers the dialog now on top and commits a
    // deferred Apply (which restarts the renderer).
    void OnDialogClose();
    void LoadValues();
    // The choices shown here onto another page's controls (not its working copy).
    void CopyChoicesTo(PREF_VIDEO& other) const;
    // The placement's restart bookkeeping.
    VIDEO_RESTART_STATE& RestartState() const;

    class VideoDriverTYPE : public PREF_COMBO {
    public:
        explicit VideoDriverTYPE(PREF_VIDEO& page);
        void LoadValue() override;
        int OnSelChange(int index) override;
        PREF_VIDEO& page;
    };
    class ScreenSizeTYPE : public PREF_COMBO {
    public:
        explicit ScreenSizeTYPE(PREF_VIDEO& page);
        void LoadValue() override;
        int OnSelChange(int index) override;
        PREF_VIDEO& page;
    };
    // A level of the working copy in notches of 1 / its maximum; a maximum
    // below 1 shows a single level 0 with the slider disabled.
    class LEVEL_SLIDER : public PREF_DISCRETE {
    public:
        LEVEL_SLIDER(PREF_VIDEO& page, VIDEO_LEVEL VIDEO_SETTINGS::*value, int y,
                     bool numbersFromZero = false);
        void LoadValue() override;
        int OnChanged() override;
        int UseEndWords() const override { return numbers_ ? 0 : 1; }
        int NumberBase() const override { return numbers_ ? 0 : 1; }
        PREF_VIDEO& page;

    private:
        VIDEO_LEVEL VIDEO_SETTINGS::*value_;
        bool numbers_;
    };
    // A flag of the working copy; the feature flags enable it only when
    // the renderer offers them.
    class FLAG_CHECK : public PREF_CHECK {
    public:
        FLAG_CHECK(PREF_VIDEO& page, int VIDEO_SETTINGS::*value, int y, bool (*offered)() = nullptr);
        void LoadValue() override;
        int OnChanged() override;
        PREF_VIDEO& page;

    private:
        int VIDEO_SETTINGS::*value_;
        bool (*offered_)();
    };
    class ApplyTYPE : public PREF_BUTTON {
    public:
        explicit ApplyTYPE(PREF_VIDEO& page);
        // Enabled, with Discard, exactly while the working copy differs from the record.
        int OnIdle(int x, int y) override;
        int OnClick() override;
        PREF_VIDEO& page;
    };
    class DiscardTYPE : public PREF_BUTTON {
    public:
        explicit DiscardTYPE(PREF_VIDEO& page);
        int OnClick() override;
        PREF_VIDEO& page;
    };
    class AdvancedTYPE : public PREF_BUTTON {
    public:
        explicit AdvancedTYPE(PREF_VIDEO& page);
        int OnClick() override;
        PREF_VIDEO& page;
    };

    // 1 in a dialog the leave check built as the background of its
    // confirmation: no leave check, no close handler.
    int recreated = 0;

    PREF_TEXT VideoDriverPromptTYPE;
    VideoDriverTYPE videoDriver{*this};
    PREF_TEXT ScreenSizePromptTYPE;
    ScreenSizeTYPE screenSize{*this};
    PREF_TEXT TextureQualityPromptTYPE;
    LEVEL_SLIDER textureQuality{*this, &VIDEO_SETTINGS::textureQuality, 168};
    PREF_TEXT SourcesPromptTYPE;
    LEVEL_SLIDER sources{*this, &VIDEO_SETTINGS::sources, 202, true};
    PREF_TEXT ObjectDetailsPromptTYPE;
    LEVEL_SLIDER objectDetails{*this, &VIDEO_SETTINGS::objectDetails, 236};
    PREF_TEXT PlaneDetailsPromptTYPE;
    LEVEL_SLIDER planeDetails{*this, &VIDEO_SETTINGS::planeDetails, 270};
    PREF_TEXT PropellerPromptTYPE;
    FLAG_CHECK propeller{*this, &VIDEO_SETTINGS::propeller, 306};
    PREF_TEXT TerrainDetailsPromptTYPE;
    LEVEL_SLIDER terrainDetails{*this, &VIDEO_SETTINGS::terrainDetails, 338};
    PREF_TEXT SmokeLengthPromptTYPE;
    LEVEL_SLIDER smokeLength{*this, &VIDEO_SETTINGS::smokeLength, 372};
    PREF_TEXT PhongPromptTYPE;
    FLAG_CHECK phong;
    PREF_TEXT GlossinessPromptTYPE;
    FLAG_CHECK glossiness;
    ApplyTYPE apply{*this};
    DiscardTYPE discard{*this};
    AdvancedTYPE advanced{*this};
    SUBDIALOG_END End;

    // The display modes listed, as indices into the chosen driver's modes.
    CORE::ARRAY<int> listedModes;
};

}  // namespace UI
