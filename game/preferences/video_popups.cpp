/*
 * Runs two popups over the video settings. The advanced one points at the page's working copy,
 * sets up its anisotropy range from the chosen driver, loads its controls and writes them back
 * only on OK. The confirmation owns a copy, because closing it also closes the preferences dialog
 * that held the original. Its buttons only record an answer, and OnClose then applies the copy or
 * reloads the page.
 */
#include "preferences/video_popups.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "preferences/pref_page.h"
#include "preferences/video_restart.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace UI {
namespace {

const RECT kAdvancedRect{125, 150, 674, 449};
const RECT kConfirmRect{220, 245, 579, 354};

void SetPopupBackground(DIALOG& popup) {
    popup.background = TEXTURE_DESC("GUI_\\main_pod.jpg", "", 0.4925f, 0.12666667f, 0.88875f, 0.45f, 255);
}

// A text without its plate, light on the popup's picture.
void Unplated(PREF_OPTION_CONTROLS::TEXT& text, int alignment) {
    text.colour = 0;
    text.textColour = 15;
    text.SetAlignment(alignment);
}

bool HoldsOpenGl(const CORE::STRING& name) {
    std::string upper(name.c_str());
    // The cast matters: toupper is undefined for negative values, which a plain char above 127 can
    // have.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("OPENGL") != std::string::npos;
}

// The last renderer of that exact name answers the maximum; 1.0 for none.
float DriverMaxAnisotropy(const CORE::STRING& name) {
    float maximum = 1.0f;
    for (RENDER::INTERFACE* renderer : RENDER::GetInterfaceList()) {
        if (renderer == nullptr || renderer->name != name)
            continue;
        RENDER::CAPS caps;
        // A renderer that answers null leaves the maximum found so far. The search goes on after a
        // match, so a later renderer of the same name overrides it.
        if (const RENDER::CAPS* answered = renderer->GetCaps(caps))
            maximum = answered->maxAnisotropy;
    }
    return maximum;
}

}  // namespace

float& VIDEO_ADVANCED_DIALOG::MaxAnisotropy() {
    static float maximum = 1.0f;
    return maximum;
}

int& VIDEO_ADVANCED_DIALOG::OpenGlFlag() {
    static int flag = 0;
    return flag;
}

// Valid only after SetUpRange has set the flag for the current driver.
bool VIDEO_ADVANCED_DIALOG::LockFixed() {
    return OpenGlFlag() != 0 || AdapterIsKyro != 0;
}

VIDEO_ADVANCED_DIALOG::PROMPT::PROMPT(int textId, int y) {
    Place(*this, 10, y, 265, 30);
    Unplated(*this, kAlignRight);
    SetCaption(GAME::GameText(textId));
}

VIDEO_ADVANCED_DIALOG::AnisotropyTYPE::AnisotropyTYPE() {
    Place(*this, 275, 110, 230, 30);
    format = "%.2f";
}

void VIDEO_ADVANCED_DIALOG::AnisotropyTYPE::SetUpRange(const VIDEO_SETTINGS& s) {
    float found = DriverMaxAnisotropy(s.driverName);
    OpenGlFlag() = HoldsOpenGl(s.driverName) ? 1 : 0;
    if (OpenGlFlag() != 0 && AdapterIsKyro != 0)
        found = 1.0f;
    MaxAnisotropy() = found;
    maximum = found;
    // SetValue divides by maximum - 1, so a maximum of 1 would divide by zero.
    if (found == 1.0f)
        maximum = 2.0;  // a range to draw; the slider cannot move
}

// Maps 1 to maximum onto positions 0 to 1: with a maximum of 16, the value 4 gives 3 / 15 = 0.2.
// The cap uses MaxAnisotropy rather than maximum, so when the range was widened to 2 the position
// stays at 0.
void VIDEO_ADVANCED_DIALOG::AnisotropyTYPE::SetValue(double value) {
    const double top = std::min(value, static_cast<double>(MaxAnisotropy()));
    SetPosition((top - 1.0) / (maximum - 1.0));
}

VIDEO_ADVANCED_DIALOG::OkTYPE::OkTYPE(VIDEO_ADVANCED_DIALOG& owner) : popup(owner) {
    PlaceButton(*this, 2031, 330, 260, 100, 30);
}

int VIDEO_ADVANCED_DIALOG::OkTYPE::OnIdle(int x, int y) {
    Enable(popup.IsChanged() ? 1 : 0);
    return BUTTON_::OnIdle(x, y);
}

int VIDEO_ADVANCED_DIALOG::OkTYPE::OnClick() {
    popup.StoreValues();
    return 0;
}

VIDEO_ADVANCED_DIALOG::CancelTYPE::CancelTYPE() {
    PlaceButton(*this, 2032, 440, 260, 100, 30);
}

VIDEO_ADVANCED_DIALOG::VIDEO_ADVANCED_DIALOG(VIDEO_SETTINGS& workingCopy, PREF_PLACEMENT)
    : PREF_POPUP_DIALOG(kAdvancedRect), settings(&workingCopy) {
    name = "VIDEO_ADVANCED_DIALOG";
    SetPopupBackground(*this);
    Place(TitleTYPE, 0, 0, 550, 40);
    Unplated(TitleTYPE, kAlignCenter);
    Place(Disable32bitTYPE, 275, 72, 20, 20);
    // Must come before the check below and LoadValues, which both read the shared maximum and
    // OpenGL flag it sets.
    Anisotropy.SetUpRange(workingCopy);
    if (MaxAnisotropy() == 1.0f) {
        Anisotropy.Enable(0);
        AnisotropyPromptTYPE.Enable(0);
    }
    Place(DisableLockTYPE, 275, 152, 20, 20);
    TitleTYPE.SetCaption(GAME::GameText(2026));
    LoadValues();
}

void VIDEO_ADVANCED_DIALOG::LoadValues() {
    Disable32bitTYPE.SetChecked(settings->disable32Bit != 0 ? 1 : 0, 0);
    Anisotropy.SetValue(settings->anisotropy);
    // The box shows a forced check mark while settings->disableLock keeps its stored value.
    // IsChanged and StoreValues therefore skip it; comparing it could enable OK before the player
    // touched anything.
    if (LockFixed()) {
        DisableLockTYPE.SetChecked(1, 0);
        DisableLockTYPE.Enable(0);
    } else {
        DisableLockTYPE.SetChecked(settings->disableLock != 0 ? 1 : 0, 0);
    }
}

bool VIDEO_ADVANCED_DIALOG::IsChanged() const {
    if ((Disable32bitTYPE.checked != 0 ? 1 : 0) != (settings->disable32Bit != 0 ? 1 : 0))
        return true;
    if (LockFixed())
        return false;
    // StoreValues narrows to float in the same way, so a value just stored compares equal.
    if (static_cast<float>(Anisotropy.GetValue()) != settings->anisotropy)
        return true;
    return (DisableLockTYPE.checked != 0 ? 1 : 0) != (settings->disableLock != 0 ? 1 : 0);
}

void VIDEO_ADVANCED_DIALOG::StoreValues() {
    settings->disable32Bit = Disable32bitTYPE.checked != 0 ? 1 : 0;
    if (LockFixed())
        return;
    settings->anisotropy = static_cast<float>(Anisotropy.GetValue());
    settings->disableLock = DisableLockTYPE.checked != 0 ? 1 : 0;
}

APPLY_VIDEO_SETTINGS_DIALOG::ANSWER::ANSWER(APPLY_VIDEO_SETTINGS_DIALOG& owner, int given, int textId, int x)
    : popup(owner), answer(given) {
    PlaceButton(*this, textId, x, 70, 160, 38);
}

int APPLY_VIDEO_SETTINGS_DIALOG::ANSWER::OnClick() {
    // Closing by other means leaves doFlag at 0, which OnClose treats as dropping the changes.
    popup.doFlag = answer;
    return 0;
}

APPLY_VIDEO_SETTINGS_DIALOG::APPLY_VIDEO_SETTINGS_DIALOG(PREF_PLACEMENT where, const VIDEO_SETTINGS& copy)
    : PREF_POPUP_DIALOG(kConfirmRect), placement(where), settings(copy) {
    // IsConfirmation in video_restart.cpp compares against these exact names, so change them in
    // both places.
    name = where == PREF_PLACEMENT::LOBBY ? "APPLY_VIDEO_SETTINGS_DIALOG_" : "APPLY_VIDEO_SETTINGS_DIALOG";
    SetPopupBackground(*this);
    Place(PromptTYPE, 0, 0, 320, 40);
    Unplated(PromptTYPE, kAlignCenter);
    colour = 0xFFC8C8C8u;
    SetFocus(&DoTYPE);
    PromptTYPE.SetCaption(GAME::GameText(2033));
    SetFocus(&DoTYPE);
}

void APPLY_VIDEO_SETTINGS_DIALOG::OnClose() {
    VIDEO_RESTART_STATE& state = VideoRestartState(placement);
    // closing makes the page's CanLeave return 1 at once; without it, the unapplied changes would
    // open another confirmation. The top dialog is remembered only after the closing, so that the
    // type describes what remains, and before Apply may restart.
    state.closing = 1;
    CloseDialogsDownTo(0, nullptr);  // the preferences dialog below lets go at once
    state.closing = 0;
    RememberDialogForVideoRestart(placement, TopDialog());
    if (doFlag != 0)
        ApplyConfirmedVideoSettings(placement, settings);
    else
        ReloadOpenPreferencesVideo(placement);
}

void OpenVideoConfirmation(PREF_PLACEMENT placement, const VIDEO_SETTINGS& settings) {
    new APPLY_VIDEO_SETTINGS_DIALOG(placement, settings);
}

}  // namespace UI
