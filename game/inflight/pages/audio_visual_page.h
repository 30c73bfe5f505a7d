#pragma once

// The audio and visual page of both menus (flight tab 2, film tab 1): smoke
// trail length, plane details, the effects and engine volumes and the stall
// buzzer. Each control stores its setting into the preferences record the
// moment it changes (the effects volume also reaches the mixer), so the page
// has nothing to apply and hides the frame's Cancel. One class serves both
// menus with the frame as its parameter.

#include <cstdint>

#include "inflight/menu/flight_dialog.h"
#include "prefs/game_config.h"
#include "ui/options/option_controls.h"

namespace UI {

// A detail level of the preferences record in notches of 1 / its maximum. A
// maximum below 1 shows one fixed level 0 with the slider disabled.
class AV_LEVEL_SLIDER : public PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_ {
public:
    AV_LEVEL_SLIDER(std::int32_t GAME_CONFIG::*level, std::int32_t GAME_CONFIG::*steps, int y);
    void LoadValue();
    int OnChanged() override;

private:
    std::int32_t GAME_CONFIG::*level_;
    std::int32_t GAME_CONFIG::*steps_;
};

// A volume of the preferences record in whole percents of the position; the
// effects volume also sets the mixer's wave volume.
class AV_VOLUME_SLIDER : public PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_ {
public:
    AV_VOLUME_SLIDER(std::int32_t GAME_CONFIG::*percent, int y, bool wave);
    void LoadValue();
    int OnChanged() override;

private:
    std::int32_t GAME_CONFIG::*percent_;
    bool wave_;
};

// The twelve controls in page order, placed and loaded.
struct AUDIO_VISUAL_CONTROLS {
    AUDIO_VISUAL_CONTROLS();

    PREF_OPTION_CONTROLS::TEXT SmokeLengthPromptTYPE;
    AV_LEVEL_SLIDER SmokeLengthTYPE{&GAME_CONFIG::smokeLength, &GAME_CONFIG::smokeLengthSteps, 110};
    PREF_OPTION_CONTROLS::TEXT PlaneDetailsPromptTYPE;
    AV_LEVEL_SLIDER PlaneDetailsTYPE{&GAME_CONFIG::planeDetail, &GAME_CONFIG::planeDetailSteps, 140};
    PREF_OPTION_CONTROLS::TEXT PlaneDetailsPrompt_TYPE;
    PREF_OPTION_CONTROLS::TEXT VolumePromptTYPE;
    PREF_OPTION_CONTROLS::TEXT SoundEffectsPromptTYPE;
    AV_VOLUME_SLIDER SoundEffectsTYPE{&GAME_CONFIG::effectsVolume, 230, true};
    PREF_OPTION_CONTROLS::TEXT EngineVolumePromptTYPE;
    AV_VOLUME_SLIDER EngineVolumeTYPE{&GAME_CONFIG::engineVolume, 270, false};
    PREF_OPTION_CONTROLS::TEXT StallBuzzerPromptTYPE;
    // The preferences' check box bound to the stall-buzzer setting.
    PREF_OPTION_CONTROLS::CHECK_BOX_ StallBuzzerTYPE;
};

template <class FRAME>
class AUDIO_VISUAL_PAGE : public FRAME {
public:
    AUDIO_VISUAL_PAGE();

    AUDIO_VISUAL_CONTROLS controls;
};

using FLIGHT_AV_DIALOG = AUDIO_VISUAL_PAGE<FLIGHT_DIALOG>;
using FLIGHT_FILM_AV_DIALOG = AUDIO_VISUAL_PAGE<FLIGHT_FILM_DIALOG>;

// The page's tab in each menu.
constexpr int kFlightAvTab = 2;
constexpr int kFilmAvTab = 1;

}  // namespace UI
