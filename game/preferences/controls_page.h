#pragma once

// The controls page: stick, rudder and throttle with their axes, force
// feedback, the sensitivities, keyboard steering, and a live test area with
// the force-feedback tests. The devices come through CONTROL_DEVICES.

#include <cstdint>
#include <vector>

#include "preferences/control_devices.h"
#include "preferences/pref_page.h"

namespace UI {

class PREF_CONTROLS : public PREF_PAGE {
public:
    using SLIDER = SUBDIALOGS<PREF_OPTION_CONTROLS::NARROW_SLIDER>;
    // The springs test's second effect follows this long after the first.
    static constexpr std::uint32_t kSpringsMs = 300;
    // The page's clock (null: the system's milliseconds).
    using CLOCK = std::uint32_t (*)();
    static void SetClock(CLOCK clock);
    // The test area's state, one per placement: the springs test's pending
    // second effect and the filtered throttle the read-out shows.
    struct TEST_STATE {
        bool springsRunning = false;
        std::uint32_t springsDeadline = 0;
        float throttle = 0.0f;
    };
    static TEST_STATE& TestState(PREF_PLACEMENT placement);

    explicit PREF_CONTROLS(PREF_CONTEXT& where);
    // Looks for device changes (the lists again when there were), the help.
    void OnShow() override;
    void LoadDeviceLists();

    class StickTYPE : public PREF_COMBO {
    public:
        explicit StickTYPE(PREF_CONTROLS& page);
        void LoadValue() override;
        int OnSelChange(int index) override;
        PREF_CONTROLS& page;
    };
    // Rudder or throttle: the axes of every device, then the no-device entry.
    class AXIS_LIST : public PREF_COMBO {
    public:
        AXIS_LIST(PREF_CONTROLS& page, CONTROL_ROLE role, int y);
        void LoadValue() override;
        int OnSelChange(int index) override;
        int AfterKillFocus() override;
        PREF_CONTROLS& page;

        struct ENTRY {
            CORE::STRING device;
            int axis;  // -1: the device's name alone, or no device
        };
        std::vector<ENTRY> entries;

    private:
        int Choose(int index);
        // The entry's device and axis stored and handed to the devices.
        void ApplyChoice(const CORE::STRING& text);
        void SetChoice(const char* name, int axis);
        char* NameField() const;
        std::int32_t& AxisField() const;
        CONTROL_ROLE role_;
    };
    // A force-feedback setting: shown checked and enabled only with a force-feedback stick.
    class FF_CHECK : public PREF_CHECK {
    public:
        FF_CHECK(std::int32_t& setting, int x);
        int OnIdle(int x, int y) override;
        int OnChanged() override;

    private:
        std::int32_t& setting_;
    };
    // A float setting between GetMin and GetMax.
    class VALUE_SLIDER : public SLIDER {
    public:
        VALUE_SLIDER(float& setting, double minimum, double maximum, int y, bool applies,
                     const char* shown = "%.2f");
        double GetMinimum() const override { return minimum_; }
        double GetMaximum() const override { return maximum_; }
        void LoadValue() override;
        int OnChanged() override;
        // The joystick one writes the second axis too.
        float* second = nullptr;

    private:
        float& setting_;
        double minimum_;
        double maximum_;
        bool applies_;
    };
    class KeyboardTYPE : public PREF_COMBO {
    public:
        KeyboardTYPE();
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    // Two frames: the first shows text 2064, the second enumerates and refills.
    class RefreshTYPE : public PREF_BUTTON {
    public:
        explicit RefreshTYPE(PREF_CONTROLS& page);
        int OnClick() override;
        void Draw() override;
        PREF_CONTROLS& page;
        int stage = 0;

    private:
        CORE::STRING caption_;
    };
    class CalibrateTYPE : public PREF_BUTTON {
    public:
        CalibrateTYPE();
        int OnClick() override;
    };
    // The test area's title over its translucent panel, which reaches from
    // under the title to 10 units left of the Springs button and down to y 537.
    class TestTitleTYPE : public PREF_TEXT {
    public:
        explicit TestTitleTYPE(PREF_CONTROLS& page);
        void Draw() override;
        int GetTextColorNumber() const override { return enabled != 0 ? textColour : kDisabledColour; }
        // The panel in screen units.
        RECT PanelRect() const;
        static constexpr std::uint32_t kPanelColour = 0x7FE0E0E0u;
        static constexpr int kDisabledColour = 16;
        PREF_CONTROLS& page;
    };
    // A live value under its label, every frame while shown.
    class TEST_TEXT : public PREF_TEXT {
    public:
        enum class SOURCE { STICK_X, STICK_Y, RUDDER, THROTTLE_RAW, THROTTLE, HAND };
        TEST_TEXT(PREF_CONTROLS& page, SOURCE source, int textId, int x, int y, int w);
        int OnIdle(int x, int y) override;
        CORE::STRING Shown();

    private:
        PREF_CONTROLS& page_;
        SOURCE source_;
        int textId_;
    };
    class FF_TEST : public PREF_BUTTON {
    public:
        enum class KIND { SPRINGS, SLOW_FORCES, VIBRATIONS };
        FF_TEST(PREF_CONTROLS& page, KIND kind, int textId, int y);
        int OnIdle(int x, int y) override;
        int OnClick() override;

    private:
        PREF_CONTROLS& page_;
        KIND kind_;
    };

    PREF_TEXT StickPromptTYPE;
    StickTYPE stick{*this};
    PREF_TEXT FFPromptTYPE;
    PREF_TEXT FFEffectsPromptTYPE;
    FF_CHECK ffEffects;
    PREF_TEXT ForcesPromptTYPE;
    FF_CHECK forces;
    PREF_TEXT SensorPromptTYPE;
    FF_CHECK sensor;
    PREF_TEXT JoystickSensPromptTYPE;
    VALUE_SLIDER joystickSens;
    PREF_TEXT RudderPromptTYPE;
    AXIS_LIST rudder{*this, CONTROL_ROLE::RUDDER, 203};
    PREF_TEXT RudderDeadzoPromptTYPE;
    VALUE_SLIDER rudderDeadzone;
    PREF_TEXT ThrottlePromptTYPE;
    AXIS_LIST throttle{*this, CONTROL_ROLE::THROTTLE, 276};
    PREF_TEXT ThrottleResPromptTYPE;
    VALUE_SLIDER throttleRes;
    PREF_TEXT KeyboardPromptTYPE;
    KeyboardTYPE keyboard;
    PREF_TEXT KeyboardSensPromptTYPE;
    VALUE_SLIDER keyboardSens;
    RefreshTYPE refresh{*this};
    CalibrateTYPE calibrate;
    TestTitleTYPE testTitle{*this};
    TEST_TEXT testX{*this, TEST_TEXT::SOURCE::STICK_X, 2065, 10, 450, 200};
    TEST_TEXT testY{*this, TEST_TEXT::SOURCE::STICK_Y, 2066, 10, 477, 200};
    TEST_TEXT testR{*this, TEST_TEXT::SOURCE::RUDDER, 2067, 10, 504, 200};
    TEST_TEXT testThRaw{*this, TEST_TEXT::SOURCE::THROTTLE_RAW, 2068, 210, 450, 250};
    TEST_TEXT testTh{*this, TEST_TEXT::SOURCE::THROTTLE, 2069, 210, 477, 250};
    TEST_TEXT testHand{*this, TEST_TEXT::SOURCE::HAND, 2070, 210, 504, 250};
    FF_TEST testSprings{*this, FF_TEST::KIND::SPRINGS, 2052, 450};
    FF_TEST testSlowForces{*this, FF_TEST::KIND::SLOW_FORCES, 2053, 477};
    FF_TEST testVibrations{*this, FF_TEST::KIND::VIBRATIONS, 2054, 504};
    SUBDIALOG_END End;
};

// A rudder or throttle list entry: "'z' on Pedals" is ("Pedals", 3); any
// other text is a device entry, the whole text with axis -1.
struct AXIS_ENTRY {
    CORE::STRING device;
    int axis = -1;
};
bool IsDeviceEntry(const char* entry);
AXIS_ENTRY ParseAxisEntry(const char* entry);
// The keyboard mode the combo can show: 0..2.
int ShownKeyboardMode(int stored);

// The throttle as flight reads it: it follows the raw value only when that
// moves by more than the threshold times the resolution, or reaches 0 or 1.
float FilterThrottle(float shown, float raw, float resolution);

}  // namespace UI
