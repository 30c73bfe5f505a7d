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
    class SoundEffectsTYPE : public PREF_SLIDER {
    public:
        SoundEffectsTYPE();
        ~SoundEffectsTYPE() override;
        void LoadValue() override;
        int OnChanged() override;
        int OnIdle(int x, int y) override;
    };
    class EngineVolumeTYPE : public PREF_SLIDER {
    public:
        EngineVolumeTYPE();
        void LoadValue() override;
        int OnChanged() override;
    };
    class TestTYPE : public PREF_BUTTON {
    public:
        TestTYPE();
        int OnClick() override;
    };
    class StallBuzzerTYPE : public PREF_CHECK {
    public:
        StallBuzzerTYPE();
    };

    PREF_TEXT AudioDriverPromptTYPE;
    AudioDriverTYPE audioDriver;
    PREF_TEXT VolumePromptTYPE;
    PREF_TEXT SoundEffectsPromptTYPE;
    SoundEffectsTYPE soundEffects;
    PREF_TEXT EngineVolumePromptTYPE;
    EngineVolumeTYPE engineVolume;
    TestTYPE test;
    PREF_TEXT StallBuzzerPromptTYPE;
    StallBuzzerTYPE stallBuzzer;
    SUBDIALOG_END End;
};

// A volume slider's position as a whole percent (0.29 gives 29, 0.555 56).
int VolumePercent(double position);

}  // namespace UI
