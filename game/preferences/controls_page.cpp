/*
 * Edits the input settings in GameConfig and shows live device readings. The controls write their
 * setting straight into the config, and nearly all then call Apply to hand it to the devices, so a
 * change takes effect without a separate confirmation here. The stick choice drives the rudder and
 * throttle lists, which leave out the chosen stick's axes 0 and 1 and are reloaded after it
 * changes. The test area is polled on idle frames and keeps its state outside the page, so that
 * state survives the page object.
 */
#include "preferences/controls_page.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/events/game_clock.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "preferences/pref_services.h"
#include "prefs/game_config.h"
#include "prefs/input_device_prefs.h"

namespace UI {
namespace {

constexpr float kThrottleThreshold = 0.02f;
constexpr std::intptr_t kNameOnly = -1;

std::uint32_t SystemClock() {
    return GAME::SystemMilliseconds();
}
PREF_CONTROLS::CLOCK gClock = SystemClock;

constexpr const char* kJoiner = " on ";
constexpr int kPanelBottom = 537;
constexpr int kPanelGap = 10;
constexpr int kPanelBelowTitle = 28;

PREF_CONTROLS::TEST_STATE gTestStates[2];

CORE::STRING NotAvailable(const char* name) {
    return CORE::STRING(GAME::GameText(2060)) + " " + name;
}

void Apply() {
    ControlDevices().ApplyInputSettings();
}

}  // namespace

// Both test states are reset because a deadline taken from the old clock means nothing on the new
// one.
void PREF_CONTROLS::SetClock(CLOCK clock) {
    gClock = clock != nullptr ? clock : SystemClock;
    for (TEST_STATE& state : gTestStates) state = TEST_STATE{};
}

PREF_CONTROLS::TEST_STATE& PREF_CONTROLS::TestState(PREF_PLACEMENT placement) {
    return gTestStates[placement == PREF_PLACEMENT::ARENA ? 0 : 1];
}

// Tries each axis prefix in turn. "'r' on Pedals" matches the 7 characters "'r' on ", which leaves
// "Pedals" and axis 2. The list texts are built from the same AxisText and kJoiner, so building
// and parsing stay in step.
AXIS_ENTRY ParseAxisEntry(const char* entry) {
    for (int a = 0; a < kControlAxes; ++a) {
        const CORE::STRING start = CORE::STRING(AxisText(a)) + kJoiner;
        const std::size_t length = std::strlen(start.c_str());
        if (std::strncmp(entry, start.c_str(), length) == 0)
            return {CORE::STRING(entry + length), a};
    }
    return {CORE::STRING(entry), -1};
}

bool IsDeviceEntry(const char* entry) {
    return ParseAxisEntry(entry).axis < 0;
}

int ShownKeyboardMode(int stored) {
    return stored < 0 ? 0 : (stored > 2 ? 2 : stored);
}

// At resolution 1 with 0.50 shown, a raw 0.515 keeps 0.50 while 0.53 is taken over. The ends
// bypass the threshold; otherwise a throttle pulled back slowly could stay at 0.01 and never show
// 0.
float FilterThrottle(float shown, float raw, float resolution) {
    if (raw <= 0.0f || raw >= 1.0f || std::fabs(raw - shown) > kThrottleThreshold * resolution)
        return raw;
    return shown;
}

PREF_CONTROLS::PREF_CONTROLS(PREF_CONTEXT& where)
    : PREF_PAGE(where),
      ffEffects(GameConfig().forceFeedbackEffects, 415),
      forces(GameConfig().forceFeedbackForces, 509),
      sensor(GameConfig().stickSensor, 684),
      joystickSens(GameConfig().stickSensitivity, 0.0, 2.0, 156, false),
      rudderDeadzone(GameConfig().rudderDeadZone, 0.0, 0.1, 231, true, "%.3f"),
      throttleRes(GameConfig().throttleResponse, 0.5, 2.0, 304, true),
      keyboardSens(GameConfig().keyboardSensitivity, 2.0 / 11.0, 4.0 / 11.0, 383, true) {
    // The slider displays stickSensitivity alone. Two stored values that differ stay apart until
    // the slider is first moved, when both get the same number.
    joystickSens.second = &GameConfig().stickSensitivity2;
    joystickSens.LoadValue();
    PlaceLabel(StickPromptTYPE, 2036, 88, 100, 78, 27);
    PlaceLabel(FFPromptTYPE, 2039, 225, 128, 149, 27);
    PlaceLabel(FFEffectsPromptTYPE, 2040, 345, 128, 70, 27);
    PlaceLabel(ForcesPromptTYPE, 2041, 439, 128, 70, 27);
    PlaceLabel(SensorPromptTYPE, 2070, 574, 128, 100, 27);
    PlaceLabel(JoystickSensPromptTYPE, 2043, 225, 156, 205, 27);
    PlaceLabel(RudderPromptTYPE, 2042, 88, 203, 78, 27);
    PlaceLabel(RudderDeadzoPromptTYPE, 2044, 225, 231, 205, 27);
    PlaceLabel(ThrottlePromptTYPE, 2045, 88, 276, 78, 27);
    PlaceLabel(ThrottleResPromptTYPE, 2046, 225, 304, 205, 27);
    PlaceLabel(KeyboardPromptTYPE, 2047, 88, 355, 297, 27);
    PlaceLabel(KeyboardSensPromptTYPE, 2048, 225, 383, 205, 27);
    LoadDeviceLists();
}

// The stick goes first: its load looks for device changes and applies the settings, and the two
// axis lists then read the names that result.
void PREF_CONTROLS::LoadDeviceLists() {
    stick.LoadValue();
    rudder.LoadValue();
    throttle.LoadValue();
}

void PREF_CONTROLS::OnShow() {
    if (ControlDevices().LookForChanges())
        LoadDeviceLists();
    SetPageHelp(owner, "pref_controls.doc", "The Controls Screen.htm");
}

PREF_CONTROLS::StickTYPE::StickTYPE(PREF_CONTROLS& owner) : page(owner) {
    Place(*this, 166, 100, 538, 27);
}

void PREF_CONTROLS::StickTYPE::LoadValue() {
    CONTROL_DEVICES& devices = ControlDevices();
    devices.LookForChanges();
    Apply();
    ClearItems(*this);
    const CORE::ARRAY<CORE::STRING> names = devices.Names(CONTROL_ROLE::STICK);
    // If no name equals the stored one, the first entry is selected.
    int chosen = 0;
    for (int i = 0; i < names.Count(); ++i) {
        AddItem(*this, names[i].c_str(), i);
        if (names[i] == GameConfig().stickName)
            chosen = i;
    }
    SizeComboList(*this);
    Select(chosen, 0);
}

int PREF_CONTROLS::StickTYPE::OnSelChange(int index) {
    GAME_CONFIG& c = GameConfig();
    const CORE::STRING name = ItemText(*this, index);
    CopyToField(c.stickName, sizeof c.stickName, name.c_str());
    Apply();
    // Choosing a stick always switches the sensor setting off, so it has to be turned on again for
    // the new one. The name has already been applied by then.
    c.stickSensor = 0;
    Apply();
    const CORE::ARRAY<CORE::STRING> names = ControlDevices().Names(CONTROL_ROLE::STICK);
    // The last name is the no-device entry, which is not reported as unavailable. The count check
    // keeps an empty list from being indexed at -1.
    const bool none = names.Count() > 0 && names[names.Count() - 1] == c.stickName;
    if (!none && !ControlDevices().CanSelect(CONTROL_ROLE::STICK, c.stickName, -1))
        SetText(NotAvailable(c.stickName).c_str());
    // Both lists depend on stickName, so they are rebuilt only after it has been stored.
    page.rudder.LoadValue();
    page.throttle.LoadValue();
    return 1;
}

PREF_CONTROLS::AXIS_LIST::AXIS_LIST(PREF_CONTROLS& owner, CONTROL_ROLE role, int y)
    : page(owner), role_(role) {
    Place(*this, 166, y, 538, 27);
}

// Points at the config field itself, so writing through it changes the setting. The same holds for
// AxisField.
char* PREF_CONTROLS::AXIS_LIST::NameField() const {
    return role_ == CONTROL_ROLE::RUDDER ? GameConfig().rudderName : GameConfig().throttleName;
}

std::int32_t& PREF_CONTROLS::AXIS_LIST::AxisField() const {
    return role_ == CONTROL_ROLE::RUDDER ? GameConfig().rudderAxis : GameConfig().throttleAxis;
}

// Builds entries and combo items side by side. A stick with axes 0 to 3 has two usable ones here
// and gives three entries: its name alone, then 'r' and 'z' with its name. A device with one
// usable axis gives just that axis entry, and one with none is left out.
void PREF_CONTROLS::AXIS_LIST::LoadValue() {
    CONTROL_DEVICES& devices = ControlDevices();
    ClearItems(*this);
    entries.clear();
    const CORE::ARRAY<CORE::STRING> names = devices.Names(role_);
    const char* joystick = GameConfig().stickName;
    int chosen = -1;
    // Stops one short of the end, because the last name is the no-device entry that is appended
    // after the loop.
    for (int d = 0; d + 1 < names.Count(); ++d) {
        const CORE::STRING& name = names[d];
        const bool isStick = name == joystick;
        // Counted in a pass of its own because the name-only entry has to come before the axis
        // entries.
        int usable = 0;
        for (int a = 0; a < kControlAxes; ++a)
            if (devices.HasAxis(name.c_str(), a) && !(a < 2 && isStick))
                ++usable;
        if (usable == 0)
            continue;
        if (usable > 1)
            entries.push_back({name, static_cast<int>(kNameOnly)});
        for (int a = 0; a < kControlAxes; ++a) {
            if ((a < 2 && isStick) || !devices.HasAxis(name.c_str(), a))
                continue;
            if (name == NameField() && a == AxisField())
                chosen = static_cast<int>(entries.size());
            // The size read just above is the index this entry gets, so chosen must be set before
            // the push.
            entries.push_back({name, a});
        }
    }
    if (names.Count() == 0)
        return;
    entries.push_back({names[names.Count() - 1], -1});
    // A stored device and axis that are not in the list fall back to the no-device entry. The
    // ApplyChoice below then writes that into the config, so loading the list with the device
    // unplugged replaces the stored choice.
    if (chosen < 0)
        chosen = static_cast<int>(entries.size()) - 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ENTRY& e = entries[i];
        const CORE::STRING text = e.axis < 0 ? e.device : CORE::STRING(AxisText(e.axis)) + kJoiner + e.device;
        // Items are added in the order of entries, so an item index is also an index into entries.
        // Choose relies on this.
        AddItem(*this, text.c_str(), static_cast<std::intptr_t>(i));
    }
    SizeComboList(*this);
    Select(chosen, 0);
    ApplyChoice(ItemText(*this, chosen));
}

void PREF_CONTROLS::AXIS_LIST::SetChoice(const char* name, int axis) {
    CopyToField(NameField(), sizeof GameConfig().rudderName, name);
    AxisField() = axis;
    Apply();
}

// A name without an axis is stored with axis -1, which leaves the axis for the devices to pick
// during Apply.
void PREF_CONTROLS::AXIS_LIST::ApplyChoice(const CORE::STRING& text) {
    if (!entries.empty() && text == entries.back().device) {
        SetChoice(text.c_str(), -1);
        return;
    }
    const AXIS_ENTRY parsed = ParseAxisEntry(text.c_str());
    SetChoice(parsed.device.c_str(), parsed.axis);
}

int PREF_CONTROLS::AXIS_LIST::Choose(int index) {
    const int count = static_cast<int>(entries.size());
    // Covers a missing selection and an empty list; the setting is left alone.
    if (index < 0 || index >= count)
        return 1;
    const CORE::STRING text = ItemText(*this, index);
    if (index == count - 1) {
        SetChoice(text.c_str(), -1);
        return 1;
    }
    ApplyChoice(text);
    // The axis was stored as -1 and may have been filled in by Apply. The loop moves the selection
    // to the matching axis entry; if the axis is still -1, the name-only entry matches itself and
    // stays selected.
    if (IsDeviceEntry(text.c_str())) {
        // The entry of the axis the devices chose for the device.
        for (int i = 0; i + 1 < count; ++i) {
            const AXIS_ENTRY e = ParseAxisEntry(ItemText(*this, i).c_str());
            if (e.device == NameField() && e.axis == AxisField())
                SelectIfValid(i);
        }
    }
    // Checked last, so that the text shown is not replaced by a later selection. The setting keeps
    // the chosen device even when it cannot be selected.
    if (NameField() != entries.back().device && !ControlDevices().CanSelect(role_, NameField(), AxisField()))
        SetText(NotAvailable(NameField()).c_str());
    return 1;
}

int PREF_CONTROLS::AXIS_LIST::OnSelChange(int index) {
    return Choose(index);
}

// Runs the choice again for the selected item when the focus leaves, so Choose must give the same
// result when repeated.
int PREF_CONTROLS::AXIS_LIST::AfterKillFocus() {
    return Choose(SelectedItem(*this));
}

PREF_CONTROLS::FF_CHECK::FF_CHECK(std::int32_t& setting, int x) : setting_(setting) {
    MoveTo(x, 128);
}

int PREF_CONTROLS::FF_CHECK::OnIdle(int x, int y) {
    const bool feedback = ControlDevices().HasForceFeedback();
    // Recomputed from the setting on each idle call, so the box follows changes made elsewhere,
    // such as a new stick clearing the sensor. Without force feedback it shows unchecked, but the
    // stored setting is kept.
    checked = feedback && setting_ == 1 ? 1 : 0;
    Enable(feedback ? 1 : 0);
    return PREF_CHECK::OnIdle(x, y);
}

int PREF_CONTROLS::FF_CHECK::OnChanged() {
    setting_ = checked != 0 ? 1 : 0;
    Apply();
    // The address tells which box this is. Switching effects on also switches forces on; switching
    // effects off leaves forces as they are.
    if (&setting_ == &GameConfig().forceFeedbackEffects && setting_ == 1) {
        GameConfig().forceFeedbackForces = 1;
        Apply();
    }
    return PREF_CHECK::OnChanged();
}

PREF_CONTROLS::VALUE_SLIDER::VALUE_SLIDER(float& setting, double minimum, double maximum, int y, bool applies,
                                          const char* shown)
    : setting_(setting), minimum_(minimum), maximum_(maximum), applies_(applies) {
    format = shown;
    Place(*this, 430, y, 232, 27);
    LoadValue();
}

void PREF_CONTROLS::VALUE_SLIDER::LoadValue() {
    SetValue(setting_);
}

int PREF_CONTROLS::VALUE_SLIDER::OnChanged() {
    setting_ = static_cast<float>(GetValue());
    if (second != nullptr)
        *second = setting_;
    // The joystick sensitivity is the one slider built with applies false; the test read-outs take
    // its value directly from the config.
    if (applies_)
        Apply();
    return SLIDER::OnChanged();
}

PREF_CONTROLS::KeyboardTYPE::KeyboardTYPE() {
    Place(*this, 385, 355, 319, 27);
    LoadValue();
}

void PREF_CONTROLS::KeyboardTYPE::LoadValue() {
    ClearItems(*this);
    for (int i = 0; i < 3; ++i) AddItem(*this, GAME::GameText(2061 + i), i);
    SetListRows(3);
    GAME_CONFIG& c = GameConfig();
    // The limited value is written back, so a stored 7 becomes 2 just by loading the list.
    c.keyboardControl = ShownKeyboardMode(c.keyboardControl);
    Select(c.keyboardControl, 0);
}

int PREF_CONTROLS::KeyboardTYPE::OnSelChange(int index) {
    GameConfig().keyboardControl = index;
    Apply();
    return 1;
}

PREF_CONTROLS::RefreshTYPE::RefreshTYPE(PREF_CONTROLS& owner) : page(owner) {
    PlaceButton(*this, 2049, 4, 554, 133, 27);
}

// Only arms the refresh; the work is done in the next two calls of Draw.
int PREF_CONTROLS::RefreshTYPE::OnClick() {
    stage = 1;
    return 1;
}

void PREF_CONTROLS::RefreshTYPE::Draw() {
    if (stage == 1) {
        // The caption is saved before the message replaces it, so that stage 2 can put it back.
        caption_ = GetText();
        SetText(GAME::GameText(2064));
        pressed = 1;
        stage = 2;
    } else if (stage == 2) {
        // The message was drawn in the previous frame, so it is already on view while the devices
        // are enumerated. Doing both in one call would hide it until the work was over.
        ControlDevices().Enumerate();
        page.LoadDeviceLists();
        SetText(caption_.c_str());
        pressed = 0;
        stage = 0;
    }
    PREF_BUTTON::Draw();
}

PREF_CONTROLS::CalibrateTYPE::CalibrateTYPE() {
    PlaceButton(*this, 2050, 144, 554, 133, 27);
}

int PREF_CONTROLS::CalibrateTYPE::OnClick() {
    PrefPopups().OpenCalibration();
    return 1;
}

PREF_CONTROLS::TestTitleTYPE::TestTitleTYPE(PREF_CONTROLS& owner) : page(owner) {
    PlaceLabel(*this, 2051, 4, 423, 200, 27);
    Enable(0);
}

// Reads the position of testSprings, which is declared after the title, so it is valid only once
// the page is built. With the title at 4, 423 and the button at x 491, the panel spans x 4 to 481
// and y 451 to 537 before conversion to screen units.
RECT PREF_CONTROLS::TestTitleTYPE::PanelRect() const {
    return ClientToScreen(
        RECT{left, top + kPanelBelowTitle, page.testSprings.left - kPanelGap, kPanelBottom});
}

void PREF_CONTROLS::TestTitleTYPE::Draw() {
    if (visible != 0)
        FillRect(kPanelColour, PanelRect());
    PREF_TEXT::Draw();
}

PREF_CONTROLS::TEST_TEXT::TEST_TEXT(PREF_CONTROLS& owner, SOURCE source, int textId, int x, int y, int w)
    : page_(owner), source_(source), textId_(textId) {
    colour = 0;
    textColour = 15;
    Place(*this, x, y, w, 27);
}

CORE::STRING PREF_CONTROLS::TEST_TEXT::Shown() {
    CONTROL_DEVICES& devices = ControlDevices();
    const GAME_CONFIG& c = GameConfig();
    if (source_ == SOURCE::HAND) {
        if (!devices.HasForceFeedback())
            return GAME::GameText(2074);
        // The setting is tested before the sensor: with it off the text is 2073 whether or not a
        // hand is on the stick.
        const int state = c.stickSensor == 0 ? 2073 : (devices.HandOn() ? 2071 : 2072);
        return CORE::STRING(GAME::GameText(2070)) + " " + GAME::GameText(state);
    }
    float value = 0.0f;
    switch (source_) {
        case SOURCE::STICK_X:
            value = GAME::JOYSTICK::ApplyResponseCurve(devices.StickX(), c.stickSensitivity);
            break;
        case SOURCE::STICK_Y:
            value = GAME::JOYSTICK::ApplyResponseCurve(devices.StickY(), c.stickSensitivity2);
            break;
        case SOURCE::RUDDER:
            value = devices.RawRudder();
            break;
        case SOURCE::THROTTLE_RAW:
            value = devices.RawThrottle();
            break;
        default: {
            // The filtered value is written back through the reference, so each call moves the
            // filter on and the next reading is compared with what was last shown. Keeping it per
            // placement stops two pages from disturbing each other.
            float& shown = TestState(page_.context.placement).throttle;
            shown = FilterThrottle(shown, devices.RawThrottle(), c.throttleResponse);
            value = shown;
            break;
        }
    }
    char number[32];
    std::snprintf(number, sizeof number, "%f", static_cast<double>(value));
    return CORE::STRING(GAME::GameText(textId_)) + number;
}

int PREF_CONTROLS::TEST_TEXT::OnIdle(int x, int y) {
    if (visible != 0)
        SetText(Shown().c_str());
    return PREF_TEXT::OnIdle(x, y);
}

PREF_CONTROLS::FF_TEST::FF_TEST(PREF_CONTROLS& owner, KIND kind, int textId, int y)
    : page_(owner), kind_(kind) {
    PlaceButton(*this, textId, 491, y, 300, 27);
}

int PREF_CONTROLS::FF_TEST::OnIdle(int x, int y) {
    TEST_STATE& state = TestState(page_.context.placement);
    // The signed difference keeps the order right when the 32-bit clock wraps. With the clock at
    // 0xFFFFFFF0 and the deadline at 100 it is -116, still waiting, where a plain comparison would
    // fire at once. This runs before the visibility test, so a hidden button still ends its test.
    if (kind_ == KIND::SPRINGS && state.springsRunning &&
        static_cast<std::int32_t>(gClock() - state.springsDeadline) >= 0) {
        state.springsRunning = false;
        ControlDevices().PlaySpring(0.5, 0.5, 0.0, 0.0);
    }
    if (visible != 0)
        Enable(ControlDevices().HasForceFeedback() ? 1 : 0);
    return PREF_BUTTON::OnIdle(x, y);
}

int PREF_CONTROLS::FF_TEST::OnClick() {
    const GAME_CONFIG& c = GameConfig();
    switch (kind_) {
        case KIND::SPRINGS:
            // Springs depend on the forces setting, the other two tests on the effects setting. A
            // further click while springs are running moves the deadline on and plays the first
            // effect again.
            if (c.forceFeedbackForces != 0) {
                TEST_STATE& state = TestState(page_.context.placement);
                state.springsRunning = true;
                state.springsDeadline = gClock() + kSpringsMs;
                ControlDevices().PlaySpring(1.0, 1.0, 0.5, 0.5);
            }
            break;
        case KIND::SLOW_FORCES:
            if (c.forceFeedbackEffects != 0)
                ControlDevices().PlaySlowForces();
            break;
        case KIND::VIBRATIONS:
            if (c.forceFeedbackEffects != 0)
                ControlDevices().PlayVibrations();
            break;
    }
    return 1;
}

}  // namespace UI
