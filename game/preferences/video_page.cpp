#include "preferences/video_page.h"

#include "preferences/pref_services.h"
#include "render/frontend/render_frontend.h"
#include "setup/render_setup.h"

namespace UI {
namespace {

bool ReflectionsOffered() {
    return RENDER::SupportsReflectionsAndLightmaps();
}
bool GlossOffered() {
    return RENDER::SupportsGlossMaps();
}

const RENDER::INTERFACE_ENTRY* Driver(int index) {
    const RENDER::INTERFACE_LIST& drivers = RENDER::GetInterfaceEntries();
    return index >= 0 && index < drivers.Count() ? drivers[index] : nullptr;
}

}  // namespace

PREF_VIDEO::PREF_VIDEO(PREF_CONTEXT& where)
    : PREF_PAGE(where),
      phong(*this, &VIDEO_SETTINGS::phong, 408, ReflectionsOffered),
      glossiness(*this, &VIDEO_SETTINGS::glossiness, 442, GlossOffered) {
    SUBDIALOG::s_cursor = {160, 474, 34};
    PlaceLabel(VideoDriverPromptTYPE, 2011, 52, 100, 108, 27);
    PlaceLabel(ScreenSizePromptTYPE, 2012, 160, 134, 250, 27);
    PlaceLabel(TextureQualityPromptTYPE, 2013, 160, 168, 250, 27);
    PlaceLabel(SourcesPromptTYPE, 2014, 160, 202, 250, 27);
    PlaceLabel(ObjectDetailsPromptTYPE, 2015, 160, 236, 250, 27);
    PlaceLabel(PlaneDetailsPromptTYPE, 2016, 160, 270, 250, 27);
    PlaceLabel(PropellerPromptTYPE, 2017, 160, 304, 250, 27);
    PlaceLabel(TerrainDetailsPromptTYPE, 2018, 160, 338, 208, 27);
    PlaceLabel(SmokeLengthPromptTYPE, 2019, 160, 372, 250, 27);
    PlaceLabel(PhongPromptTYPE, 2020, 160, 406, 250, 27);
    PlaceLabel(GlossinessPromptTYPE, 2021, 160, 440, 250, 27);
    LoadValues();
    context.shown = context.pending;
}

void PREF_VIDEO::LoadValues() {
    videoDriver.LoadValue();
    screenSize.LoadValue();
    for (LEVEL_SLIDER* s :
         {&textureQuality, &sources, &objectDetails, &planeDetails, &terrainDetails, &smokeLength})
        s->LoadValue();
    for (FLAG_CHECK* c : {&propeller, &phong, &glossiness}) c->LoadValue();
}

void PREF_VIDEO::OnShow() {
    context.pending = CurrentVideoSettings();
    SetPageHelp(owner, "pref_video.doc", "The Video Screen.htm");
    LoadValues();
    context.shown = context.pending;
}

bool PREF_VIDEO::Differs() const {
    return !context.pending.SameValues(context.shown);
}

void PREF_VIDEO::OnHide() {
    if (neverHidden == 0)
        CanLeave();
}

bool PREF_VIDEO::CanLeave() {
    if (skipLeaveCheck != 0) {
        skipLeaveCheck = 0;
        return true;
    }
    if (!Differs())
        return true;
    return PrefPopups().VideoCanLeave();
}

PREF_VIDEO::VideoDriverTYPE::VideoDriverTYPE(PREF_VIDEO& owner) : page(owner) {
    Place(*this, 160, 100, 578, 27);
    if (list != nullptr)
        list->SetSize(592, 300);
}

void PREF_VIDEO::VideoDriverTYPE::LoadValue() {
    ClearItems(*this);
    const RENDER::INTERFACE_LIST& drivers = RENDER::GetInterfaceEntries();
    CORE::ARRAY<CORE::STRING> names;
    for (int i = 0; i < drivers.Count(); ++i) {
        names.Add(drivers[i]->name);
        AddItem(*this, drivers[i]->name.c_str(), i);
    }
    SizeComboList(*this);
    VIDEO_SETTINGS& pending = page.context.pending;
    const int chosen = ChooseByLeadingPart(names, pending.driverName.c_str());
    if (chosen < 0)
        return;
    Select(chosen, 0);
    pending.driverIndex = chosen;
    pending.driverName = names[chosen];
}

int PREF_VIDEO::VideoDriverTYPE::OnSelChange(int index) {
    page.context.pending.driverIndex = index;
    page.context.pending.driverName = ItemText(*this, index);
    page.screenSize.LoadValue();
    return 1;
}

PREF_VIDEO::ScreenSizeTYPE::ScreenSizeTYPE(PREF_VIDEO& owner) : page(owner) {
    Place(*this, 410, 134, 250, 27);
}

void PREF_VIDEO::ScreenSizeTYPE::LoadValue() {
    ClearItems(*this);
    page.listedModes.Clear();
    CORE::ARRAY<CORE::STRING> texts;
    VIDEO_SETTINGS& pending = page.context.pending;
    if (const RENDER::INTERFACE_ENTRY* driver = Driver(pending.driverIndex)) {
        for (int i = 0; i < driver->modes.Count(); ++i) {
            if (!OffersDisplayMode(driver->modes[i]))
                continue;
            texts.Add(DisplayModeText(driver->modes[i]));
            page.listedModes.Add(i);
            AddItem(*this, texts[texts.Count() - 1].c_str(), i);
        }
    }
    SizeComboList(*this);
    const CORE::STRING wanted = pending.modeText.IsEmpty() ? CORE::STRING("800x600x32") : pending.modeText;
    const int chosen = ChooseByLeadingPart(texts, wanted.c_str());
    if (chosen < 0)
        return;
    Select(chosen, 0);
    pending.modeIndex = chosen;
    pending.modeText = texts[chosen];
}

int PREF_VIDEO::ScreenSizeTYPE::OnSelChange(int index) {
    page.context.pending.modeIndex = index;
    page.context.pending.modeText = ItemText(*this, index);
    return 1;
}

PREF_VIDEO::LEVEL_SLIDER::LEVEL_SLIDER(PREF_VIDEO& owner, VIDEO_LEVEL VIDEO_SETTINGS::*value, int y,
                                       bool numbersFromZero)
    : page(owner), value_(value), numbers_(numbersFromZero) {
    Place(*this, 410, y, 200, 27);
}

void PREF_VIDEO::LEVEL_SLIDER::LoadValue() {
    const VIDEO_LEVEL& v = page.context.pending.*value_;
    SetStep(1.0 / (v.highest > 0 ? v.highest : 1));
    SetLevel(v.level);
}

int PREF_VIDEO::LEVEL_SLIDER::OnChanged() {
    (page.context.pending.*value_).level = Level();
    return PREF_DISCRETE::OnChanged();
}

PREF_VIDEO::FLAG_CHECK::FLAG_CHECK(PREF_VIDEO& owner, int VIDEO_SETTINGS::*value, int y, bool (*offered)())
    : page(owner), value_(value), offered_(offered) {
    MoveTo(410, y - 2);  // the box sits two units below its row
}

void PREF_VIDEO::FLAG_CHECK::LoadValue() {
    SetChecked(page.context.pending.*value_ != 0 ? 1 : 0, 0);
    if (offered_ != nullptr)
        Enable(offered_() ? 1 : 0);
}

int PREF_VIDEO::FLAG_CHECK::OnChanged() {
    page.context.pending.*value_ = checked != 0 ? 1 : 0;
    return PREF_CHECK::OnChanged();
}

PREF_VIDEO::ApplyTYPE::ApplyTYPE(PREF_VIDEO& owner) : page(owner) {
    PlaceButton(*this, 2023, 10, 474, 250, 27);
}

int PREF_VIDEO::ApplyTYPE::OnIdle(int x, int y) {
    if (visible != 0) {
        const int differ = page.Differs() ? 1 : 0;
        Enable(differ);
        page.discard.Enable(differ);
    }
    return PREF_BUTTON::OnIdle(x, y);
}

int PREF_VIDEO::ApplyTYPE::OnClick() {
    if (NeedsVideoRestart(page.context.pending, page.context.shown)) {
        VideoRestart().RequestRestart(page.context.pending);
        return 1;
    }
    StoreVideoSettings(page.context.pending);
    page.OnShow();
    return 1;
}

PREF_VIDEO::DiscardTYPE::DiscardTYPE(PREF_VIDEO& owner) : page(owner) {
    PlaceButton(*this, 2024, 280, 474, 250, 27);
}

int PREF_VIDEO::DiscardTYPE::OnClick() {
    page.OnShow();
    return 1;
}

PREF_VIDEO::AdvancedTYPE::AdvancedTYPE() {
    PlaceButton(*this, 2025, 550, 474, 230, 27);
}

int PREF_VIDEO::AdvancedTYPE::OnClick() {
    PrefPopups().OpenAdvancedVideo();
    return 1;
}

}  // namespace UI
