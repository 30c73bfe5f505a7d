/*
 * Lets the player edit context.pending, a working copy of the video settings, and decides when it
 * is committed. LoadValue brings pending onto a control, and the change handlers write the
 * player's choice back. Apply commits at once or sets deferredApply, in which case OnDialogClose
 * commits. When unapplied changes would be left behind, CanLeave opens a confirmation that works
 * on its own copy. These steps share one VIDEO_RESTART_STATE per placement.
 */
#include "preferences/video_page.h"

#include <typeindex>

#include "dialogs/dialog_stack.h"
#include "preferences/pref_dialog_pages.h"
#include "preferences/video_popups.h"
#include "prefs/render_choices.h"
#include "render/frontend/render_frontend.h"
#include "ui/screen_session.h"

namespace UI {
namespace {

bool ReflectionsOffered() {
    return RENDER::SupportsReflectionsAndLightmaps();
}
bool GlossOffered() {
    return RENDER::SupportsGlossMaps();
}

const RENDER_CHOICE* Driver(int index) {
    const CORE::ARRAY<RENDER_CHOICE>& drivers = RenderChoiceList();
    return index >= 0 && index < drivers.Count() ? &drivers[index] : nullptr;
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
}

void PREF_VIDEO::LoadValues() {
    videoDriver.LoadValue();
    screenSize.LoadValue();
    for (LEVEL_SLIDER* s : {&textureQuality, &sources, &objectDetails, &planeDetails}) s->LoadValue();
    propeller.LoadValue();
    terrainDetails.LoadValue();
    smokeLength.LoadValue();
    glossiness.LoadValue();
    phong.LoadValue();
}

void PREF_VIDEO::OnShow() {
    context.pending.LoadFromConfig();
    SetPageHelp(owner, "pref_video.doc", "The Video Screen.htm");
    LoadValues();
}

VIDEO_RESTART_STATE& PREF_VIDEO::RestartState() const {
    return VideoRestartState(context.placement);
}

// Hiding cannot be refused from here, so the answer is dropped; the call matters for saving the
// screen request and opening the confirmation.
void PREF_VIDEO::OnHide() {
    if (neverHidden == 0)
        CanLeave();
}

int PREF_VIDEO::CanLeave() {
    VIDEO_RESTART_STATE& state = RestartState();
    // The confirmation is closing the dialogs itself. Asking again would open a second one, and
    // savedRequest must keep what the first check stored.
    if (state.closing != 0)
        return 1;
    // With deferredApply set, OnDialogClose is about to commit the changes, so there is nothing to
    // ask. Clearing savedRequest keeps an old screen request from deciding the next restart type.
    if (!context.pending.IsChanged() || state.deferredApply != 0) {
        state.savedRequest = 0;
        return 1;
    }
    // Kept beyond this call because RememberDialogForVideoRestart reads it later. Code 2 builds no
    // new dialog and returns 0; code 0 builds the background dialog and returns 1.
    state.savedRequest = ScreenSession().screenExitCode;
    const bool screenChange = state.savedRequest == 1 || state.savedRequest == 2;
    if (!screenChange) {
        // The player stays on this screen: a new dialog on this page shows
        // the unapplied choices behind the question.
        PrefRememberedPage(context.placement) = std::type_index(typeid(PREF_VIDEO));
        if (PREF_DIALOG_PAGES* fresh = OpenPreferencesDialog(context.placement)) {
            fresh->video.recreated = 1;
            CopyChoicesTo(fresh->video);
        }
    }
    OpenVideoConfirmation(context.placement, context.pending);
    return screenChange ? 0 : 1;
}

void PREF_VIDEO::CopyChoicesTo(PREF_VIDEO& other) const {
    other.videoDriver.SetText(videoDriver.GetText().c_str());
    other.screenSize.SetText(screenSize.GetText().c_str());
    // The two arrays pair up by position, so a slider added to one needs the same place in the
    // other and a higher loop count.
    const LEVEL_SLIDER* mine[] = {&textureQuality, &sources,        &objectDetails,
                                  &planeDetails,   &terrainDetails, &smokeLength};
    LEVEL_SLIDER* theirs[] = {&other.textureQuality, &other.sources,        &other.objectDetails,
                              &other.planeDetails,   &other.terrainDetails, &other.smokeLength};
    for (int i = 0; i < 6; ++i) theirs[i]->SetLevel(mine[i]->Level());
    other.propeller.SetChecked(propeller.checked, 0);
    other.glossiness.SetChecked(glossiness.checked, 0);
    other.phong.SetChecked(phong.checked, 0);
}

void PREF_VIDEO::OnDialogClose() {
    if (hidden != 0)
        return;
    VIDEO_RESTART_STATE& state = RestartState();
    RememberDialogForVideoRestart(context.placement, TopDialog());
    if (recreated != 0)
        return;
    // Order matters: RememberDialogForVideoRestart has just stored a type for the dialog on top, 0
    // replaces it, and only then may Apply restart the renderer.
    if (state.deferredApply != 0) {
        state.restartType = 0;  // this preferences dialog comes back
        context.pending.Apply();
    }
    state.deferredApply = 0;
}

PREF_VIDEO::VideoDriverTYPE::VideoDriverTYPE(PREF_VIDEO& owner) : page(owner) {
    Place(*this, 160, 100, 578, 27);
    if (list != nullptr)
        list->SetSize(592, 300);
}

// Selects the driver whose name shares the longest leading part with the stored name. Shared
// lengths of 3, 7 and 7 select index 2. As best starts at 0 and ties count, a list without any
// likeness selects its last driver.
void PREF_VIDEO::VideoDriverTYPE::LoadValue() {
    ClearItems(*this);
    const CORE::ARRAY<RENDER_CHOICE>& drivers = RenderChoiceList();
    VIDEO_SETTINGS& settings = page.context.pending;
    int chosen = -1;
    int best = 0;
    for (int i = 0; i < drivers.Count(); ++i) {
        AddItem(*this, drivers[i].name.c_str(), i);
        const int shared = SharedLeadingPart(drivers[i].name.c_str(), settings.driverName.c_str());
        if (shared >= best)
            chosen = i, best = shared;  // ties to the later driver
    }
    SizeComboList(*this);
    if (chosen < 0) {
        settings.listedDriverName = settings.driverName;  // no driver: the stored name stays
        return;
    }
    Select(chosen, 0);
    settings.driverIndex = chosen;
    settings.driverName = drivers[chosen].name;
    settings.listedDriverName = settings.driverName;
}

// driverIndex must be stored before the mode list is rebuilt from it. The reload then picks the
// new driver's mode closest to the current screenMode text.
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
    VIDEO_SETTINGS& settings = page.context.pending;
    const std::size_t storedLength = settings.screenMode.Length();
    CORE::ARRAY<CORE::STRING> texts;
    int chosen = -1;
    std::size_t best = 0;
    if (const RENDER_CHOICE* driver = Driver(settings.driverIndex)) {
        for (int i = 0; i < driver->modes.Count(); ++i) {
            if (!OffersDisplayMode(driver->modes[i]))
                continue;
            const CORE::STRING text = ListedModeText(driver->modes[i]);
            // n is the row in this list and i the mode's index in the driver; they drift apart
            // once a mode is skipped. With modes 0 to 3 and mode 1 not offered, listedModes holds
            // 0, 2, 3, so row 2 means mode 3. modeIndex stores the row.
            const int n = texts.Count();
            texts.Add(text);
            page.listedModes.Add(i);
            AddItem(*this, text.c_str(), i);
            // A shared part cannot be longer than the stored text: with 10 characters stored, an
            // exact match sets best to 11, out of reach for later partial matches. A second exact
            // match would still take over.
            if (text == settings.screenMode) {
                chosen = n, best = storedLength + 1;  // no prefix displaces an exact match
                continue;
            }
            const std::size_t shared = SharedLeadingPart(text.c_str(), settings.screenMode.c_str());
            if (shared >= best)
                chosen = n, best = shared;
        }
    }
    SizeComboList(*this);
    if (chosen < 0) {
        // Nothing offered (no driver, a headless run): the stored text stays
        // and counts as listed, so nothing is changed.
        settings.listedScreenMode = settings.screenMode;
        return;
    }
    Select(chosen, 0);
    settings.modeIndex = chosen;
    settings.listedScreenMode = texts[chosen];
    settings.screenMode = settings.listedScreenMode;
}

int PREF_VIDEO::ScreenSizeTYPE::OnSelChange(int index) {
    page.context.pending.modeIndex = index;
    page.context.pending.screenMode = ItemText(*this, index);
    return 1;
}

PREF_VIDEO::LEVEL_SLIDER::LEVEL_SLIDER(PREF_VIDEO& owner, VIDEO_LEVEL VIDEO_SETTINGS::*value, int y,
                                       bool numbersFromZero)
    : page(owner), value_(value), numbers_(numbersFromZero) {
    Place(*this, 410, y, 200, 27);
}

void PREF_VIDEO::LEVEL_SLIDER::LoadValue() {
    const VIDEO_LEVEL& v = page.context.pending.*value_;
    if (v.highest < 1) {
        // No notch step to make: one fixed level 0.
        SetStep(1.0);
        SetLevel(0);
        Enable(0);
        return;
    }
    // An earlier load may have disabled the slider, so it is enabled again. A highest of 4 gives a
    // step of 0.25 and levels 0 to 4.
    Enable(1);
    SetStep(1.0 / v.highest);
    SetLevel(v.level);
}

int PREF_VIDEO::LEVEL_SLIDER::OnChanged() {
    VIDEO_LEVEL& v = page.context.pending.*value_;
    v.level = v.highest < 1 ? 0 : Level();
    return PREF_DISCRETE::OnChanged();
}

PREF_VIDEO::FLAG_CHECK::FLAG_CHECK(PREF_VIDEO& owner, int VIDEO_SETTINGS::*value, int y, bool (*offered)())
    : page(owner), value_(value), offered_(offered) {
    MoveTo(410, y - 2);  // the box sits two units below its row
}

void PREF_VIDEO::FLAG_CHECK::LoadValue() {
    SetChecked(page.context.pending.*value_ != 0 ? 1 : 0, 0);
    // Without a query function, as for propeller, the enabled state is left alone. A flag the
    // renderer does not offer still shows its stored value.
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

// Drives both buttons, since Discard does not override OnIdle. While Apply is not visible, neither
// changes state.
int PREF_VIDEO::ApplyTYPE::OnIdle(int x, int y) {
    if (visible != 0) {
        const int changed = page.context.pending.IsChanged() ? 1 : 0;
        Enable(changed);
        page.discard.Enable(changed);
    }
    return PREF_BUTTON::OnIdle(x, y);
}

int PREF_VIDEO::ApplyTYPE::OnClick() {
    // deferredApply lets CanLeave pass without a question, so the renderer restarts only once this
    // dialog is closing.
    if (page.context.pending.NeedsRestart()) {
        // The dialog closes; its close handler commits and restarts.
        page.RestartState().deferredApply = 1;
        return 0;
    }
    page.context.pending.Apply();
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

PREF_VIDEO::AdvancedTYPE::AdvancedTYPE(PREF_VIDEO& owner) : page(owner) {
    PlaceButton(*this, 2025, 550, 474, 230, 27);
}

// The popup gets a reference to pending, not a copy: its OK edits the working copy, and nothing is
// committed until Apply.
int PREF_VIDEO::AdvancedTYPE::OnClick() {
    new VIDEO_ADVANCED_DIALOG(page.context.pending, page.context.placement);
    return 1;
}

}  // namespace UI
