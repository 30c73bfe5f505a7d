/*
 * Joins the audio controls to the game configuration: values are loaded from it, and a change is
 * written straight back with no separate apply step. Volumes are stored as whole percents, while
 * slider positions and the wave volume use 1.0 for 100 percent. The effects slider keeps the
 * placement's test sound in use for its own lifetime, and both sliders and the test button reach
 * that sound through the page.
 */
#include "preferences/audio_page.h"

#include <cmath>

#include "preferences/test_sound.h"
#include "prefs/game_config.h"
#include "sound/sound_channels.h"
#include "sound/sound_sources.h"

namespace UI {
namespace {

constexpr int kMostSizedDevices = 11;

}  // namespace

int VolumePercent(double position) {
    // Rounding matters because 0.29 * 100.0 comes out just below 29 in binary; a plain cast would
    // give 28, and a stored percent could shift when loaded and read back.
    return static_cast<int>(std::lround(position * 100.0));
}

PREF_AUDIO::PREF_AUDIO(PREF_CONTEXT& where) : PREF_PAGE(where) {
    SUBDIALOG::s_cursor = {100, 174, 27};
    PlaceLabel(AudioDriverPromptTYPE, 2005, 100, 174, 127, 27);
    PlaceLabel(VolumePromptTYPE, 2006, 100, 255, 144, 27);
    PlaceLabel(SoundEffectsPromptTYPE, 2007, 100, 282, 154, 27);
    PlaceLabel(EngineVolumePromptTYPE, 2008, 100, 309, 154, 27);
    PlaceLabel(StallBuzzerPromptTYPE, 2010, 100, 363, 154, 27);
}

TEST_SOUND* PREF_AUDIO::TestSound() const {
    return TEST_SOUND::Current(context.placement);
}

void PREF_AUDIO::OnShow() {
    SetPageHelp(owner, "pref_audio.doc", "The Audio Screen.htm");
}

PREF_AUDIO::AudioDriverTYPE::AudioDriverTYPE() {
    Place(*this, 100, 201, 590, 27);
    if (list != nullptr)
        list->SetSize(592, 300);
    LoadValue();
}

void PREF_AUDIO::AudioDriverTYPE::LoadValue() {
    ClearItems(*this);
    CORE::ARRAY<CORE::STRING> names;
    GAME::SOUND::CHANNEL_INTERFACE::ListDevices(names);
    // Entry 0 is also the fallback when the configured device is not among the listed names.
    int chosen = 0;
    for (int i = 0; i < names.Count(); ++i) {
        AddItem(*this, names[i].c_str(), i);
        if (chosen == 0 && names[i] == GameConfig().audioDriver)
            chosen = i;
    }
    // Only 1 to 11 names reach the sizing call; an empty or longer list leaves the box as it was.
    if (names.Count() > 0 && names.Count() <= kMostSizedDevices)
        SizeComboList(*this);
    Select(chosen, 0);
}

int PREF_AUDIO::AudioDriverTYPE::OnSelChange(int index) {
    const CORE::STRING name = ItemText(*this, index);
    GAME::SOUND::Done();
    GAME::SOUND::Init(name.c_str(), "SOUNDS\\Sounds.str", 1, 22050, 2, nullptr);
    // The effects volume is applied again after the restart, as a factor: 80 percent gives 0.8.
    GAME::SOUND::SetWaveVolume(static_cast<float>(GameConfig().effectsVolume) * 0.01f);
    GAME_CONFIG& c = GameConfig();
    CopyToField(c.audioDriver, sizeof c.audioDriver, name.c_str());
    return 1;
}

PREF_AUDIO::SoundEffectsTYPE::SoundEffectsTYPE(PREF_AUDIO& owner) : page(owner) {
    Place(*this, 254, 282, 300, 27);
    // The page is still building its members here, but its context belongs to the base class and
    // is ready. The destructor's RemoveUser must match this call.
    TEST_SOUND::AddUser(page.context.placement);
    LoadValue();
}

PREF_AUDIO::SoundEffectsTYPE::~SoundEffectsTYPE() {
    TEST_SOUND::RemoveUser(page.context.placement);
}

void PREF_AUDIO::SoundEffectsTYPE::LoadValue() {
    SetPosition(GameConfig().effectsVolume * 0.01);
}

int PREF_AUDIO::SoundEffectsTYPE::OnChanged() {
    const int volume = VolumePercent(GetPosition());
    GameConfig().effectsVolume = volume;
    GAME::SOUND::SetWaveVolume(static_cast<float>(volume) * 0.01f);
    // The new volume is already set when the effect starts. An effect still playing is left to
    // run, so dragging the slider does not restart it at each step.
    if (TEST_SOUND* sound = page.TestSound(); sound != nullptr && !sound->PlaysEffect())
        sound->StartEffect();
    return PREF_SLIDER::OnChanged();
}

PREF_AUDIO::EngineVolumeTYPE::EngineVolumeTYPE(PREF_AUDIO& owner) : page(owner) {
    Place(*this, 254, 309, 300, 27);
    LoadValue();
}

void PREF_AUDIO::EngineVolumeTYPE::LoadValue() {
    SetPosition(GameConfig().engineVolume * 0.01);
}

int PREF_AUDIO::EngineVolumeTYPE::OnChanged() {
    // Unlike the effects volume, this one is only stored here, with no direct call to set it in
    // the sound system.
    GameConfig().engineVolume = VolumePercent(GetPosition());
    if (TEST_SOUND* sound = page.TestSound())
        sound->StartOrExtendEngine();
    return PREF_SLIDER::OnChanged();
}

PREF_AUDIO::TestTYPE::TestTYPE(PREF_AUDIO& owner) : page(owner) {
    PlaceButton(*this, 2009, 620, 296, 70, 27);
}

int PREF_AUDIO::TestTYPE::OnClick() {
    TEST_SOUND* sound = page.TestSound();
    if (sound == nullptr)
        return 1;
    if (!sound->PlaysEffect())
        sound->StartEffect();
    sound->StartOrExtendEngine();
    return 1;
}

PREF_AUDIO::StallBuzzerTYPE::StallBuzzerTYPE() {
    MoveTo(254, 363);  // the box sits two units below its row
    bound = &GameConfig().stallBuzzer;
    SetChecked(GameConfig().stallBuzzer != 0 ? 1 : 0, 0);
}

}  // namespace UI
