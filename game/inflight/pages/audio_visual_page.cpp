/*
 * Binds the audio and visual controls directly to fields of the shared game configuration, so a
 * change takes effect there at once with no separate apply step. The sliders receive pointers to
 * members, which lets one class serve several settings; LoadValue copies configuration to control
 * and OnChanged copies it back. The page template adds only a name, a tab and a hidden Cancel
 * button to its frame.
 */
#include "inflight/pages/audio_visual_page.h"

#include "preferences/audio_page.h"
#include "preferences/pref_page.h"
#include "sound/sound_channels.h"

namespace UI {

AV_LEVEL_SLIDER::AV_LEVEL_SLIDER(std::int32_t GAME_CONFIG::*level, std::int32_t GAME_CONFIG::*steps, int y)
    : level_(level), steps_(steps) {
    Place(*this, 210, y, 200, 27);
    LoadValue();
}

void AV_LEVEL_SLIDER::LoadValue() {
    const GAME_CONFIG& config = GameConfig();
    const std::int32_t steps = config.*steps_;
    // With no steps to choose from, the slider is parked at level 0 and disabled, which also
    // avoids dividing by zero below. Four steps give a step size of 0.25.
    if (steps < 1) {
        SetStep(1.0);
        SetLevel(0);
        Enable(0);
        return;
    }
    SetStep(1.0 / steps);
    SetLevel(config.*level_);
}

int AV_LEVEL_SLIDER::OnChanged() {
    // The same guard as in LoadValue keeps the placeholder level 0 from overwriting the stored
    // setting.
    if (GameConfig().*steps_ >= 1)
        GameConfig().*level_ = Level();
    return HORIZONTAL_DISCRETE_SLIDER_::OnChanged();
}

AV_VOLUME_SLIDER::AV_VOLUME_SLIDER(std::int32_t GAME_CONFIG::*percent, int y, bool wave)
    : percent_(percent), wave_(wave) {
    Place(*this, 210, y, 200, 27);
    LoadValue();
}

void AV_VOLUME_SLIDER::LoadValue() {
    // Stored as a percentage, shown as a fraction: 75 becomes 0.75.
    SetPosition(GameConfig().*percent_ * 0.01);
}

int AV_VOLUME_SLIDER::OnChanged() {
    const int percent = VolumePercent(GetPosition());
    GameConfig().*percent_ = percent;
    // Only a slider built with the wave flag passes its volume to the sound system here; others
    // just store it.
    if (wave_)
        GAME::SOUND::SetWaveVolume(static_cast<float>(percent) * 0.01f);
    return HORIZONTAL_SLIDER_::OnChanged();
}

AUDIO_VISUAL_CONTROLS::AUDIO_VISUAL_CONTROLS() {
    PlaceLabel(SmokeLengthPromptTYPE, 2019, 20, 110, 180, 27);
    PlaceLabel(PlaneDetailsPromptTYPE, 2016, 20, 140, 180, 27);
    PlaceLabel(PlaneDetailsPrompt_TYPE, 2155, 20, 160, 400, 27);
    PlaceLabel(VolumePromptTYPE, 2006, 20, 200, 144, 27);
    PlaceLabel(SoundEffectsPromptTYPE, 2007, 20, 230, 180, 27);
    PlaceLabel(EngineVolumePromptTYPE, 2008, 20, 270, 180, 27);
    PlaceLabel(StallBuzzerPromptTYPE, 2010, 20, 300, 180, 27);
    StallBuzzerTYPE.MoveTo(210, 301);  // the box sits two units below its row
    StallBuzzerTYPE.bound = &GameConfig().stallBuzzer;
    StallBuzzerTYPE.SetChecked(GameConfig().stallBuzzer != 0 ? 1 : 0, 0);
}

namespace {

// The pointer argument only selects the overload by frame type and is never read.
const char* PageName(const FLIGHT_DIALOG*) {
    return "FLIGHT_AV_DIALOG";
}
const char* PageName(const FLIGHT_FILM_DIALOG*) {
    return "FLIGHT_FILM_AV_DIALOG";
}
int OwnTab(const FLIGHT_DIALOG*) {
    return kFlightAvTab;
}
int OwnTab(const FLIGHT_FILM_DIALOG*) {
    return kFilmAvTab;
}

}  // namespace

template <class FRAME>
AUDIO_VISUAL_PAGE<FRAME>::AUDIO_VISUAL_PAGE() {
    this->name = PageName(static_cast<FRAME*>(this));
    this->ShowOwnTab(OwnTab(static_cast<FRAME*>(this)));
    this->cancelButton.SetVisible(0);
    this->cancelButton.Enable(0);
}

// The constructor template is defined in this source file, so each frame used elsewhere needs an
// instantiation here, plus its own PageName and OwnTab overloads.
template class AUDIO_VISUAL_PAGE<FLIGHT_DIALOG>;
template class AUDIO_VISUAL_PAGE<FLIGHT_FILM_DIALOG>;

}  // namespace UI
