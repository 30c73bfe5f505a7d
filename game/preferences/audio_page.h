#pragma once

// The audio page: the sound device, the effects and engine volumes with the
// test sound, and the stall buzzer.

#include "preferences/pref_page.h"

namespace UI {

class PREF_AUDIO : public PREF_PAGE {
public:
    explicit PREF_AUDIO(PREF_CONTEXT& where);
    void OnShow() override;

    class AudioDriverTYPE : public PREF_COMBO {
    public:
        AudioDriverTYPE();
        void LoadValue() override;
        // Restarts sound on the chosen device and stores its name.
        int OnSelChange(int index) override;
    };
    // Volumes are whole percents of the slider's position, the nearest one.
    // Holds its placement's test sound while it lives.
    class SoundEffectsTYPE : public PREF_SLIDER {
    public:
        explicit SoundEffectsTYPE(PREF_AUDIO& page);
        ~SoundEffectsTYPE() override;
        void LoadValue() override;
        int OnChanged() override;
        PREF_AUDIO& page;
    };
    class EngineVolumeTYPE : public PREF_SLIDER {
    public:
        explicit EngineVolumeTYPE(PREF_AUDIO& page);
        void LoadValue() override;
        int OnChanged() override;
        PREF_AUDIO& page;
    };
    class TestTYPE : public PREF_BUTTON {
    public:
        explicit TestTYPE(PREF_AUDIO& page);
        int OnClick() override;
        PREF_AUDIO& page;
    };
    // The placement's test sound (null once its last page went).
    class TEST_SOUND* TestSound() const;
    class StallBuzzerTYPE : public PREF_CHECK {
    public:
        StallBuzzerTYPE();
    };

    PREF_TEXT AudioDriverPromptTYPE;
    AudioDriverTYPE audioDriver;
    PREF_TEXT VolumePromptTYPE;
    PREF_TEXT SoundEffectsPromptTYPE;
    SoundEffectsTYPE soundEffects{*this};
    PREF_TEXT EngineVolumePromptTYPE;
    EngineVolumeTYPE engineVolume{*this};
    TestTYPE test{*this};
    PREF_TEXT StallBuzzerPromptTYPE;
    StallBuzzerTYPE stallBuzzer;
    SUBDIALOG_END End;
};

// A volume slider's position as a whole percent (0.29 gives 29, 0.555 56).
int VolumePercent(double position);

}  // namespace UI
