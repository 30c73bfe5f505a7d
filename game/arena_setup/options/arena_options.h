#pragma once

// The arena options dialog's body: the options model, its six pages, the
// physics-options copy and the tab bar, built in that order inside the
// arena frame (game/hq's OPTIONS_MN_DIALOG derives from ARENA_OPTIONS and
// holds one BODY). Every page's controls load their values as they are
// built, so the model comes before every page and the physics copy before
// the flight-model, difficulty and limits pages. Five tabs show six pages:
// the flight-model page comes with the difficulty and the limits page.
// While the game is connected the dialog is a read-only view: every control
// disabled, and neither copy written back when it closes. Offline the
// physics copy goes back into the current game definition before the model.

#include "arena_setup/options/arena_options_state.h"
#include "arena_setup/options/option_controls.h"
#include "arena_setup/options/options_model.h"
#include "arena_setup/options/physics_controls.h"
#include "ui/options/subdialog.h"
#include "ui/options/tab_strip.h"

namespace UI {

class DIALOG;

struct ARENA_OPTIONS : ARENA_OPTION_CONTROLS {
    using OPTIONS_MODEL = UI::OPTIONS_MODEL;

    // Tab captions.
    static constexpr int kSettingsTabText = 1800, kVisibleTabText = 1801, kWeatherTabText = 2210;
    static constexpr int kDifficultyTabText = 1803, kLimitsTabText = 1804;
    static constexpr const char* kTabTexture = "GUI_/help0_2.jpg";

    // A page whose showing names its help text and help page to the frame.
    class PAGE : public SUBDIALOG {
    public:
        PAGE(const char* helpText, const char* helpPage) : helpText_(helpText), helpPage_(helpPage) {}
        void OnShow() override;

    private:
        const char* helpText_;
        const char* helpPage_;
    };
    class SETTINGS;
    class VISIBLE;
    class WEATHER;
    class FLIGHT_MODEL;
    class PHYSICS_PAGE;
    class DIFFICULTY;
    class LIMITS;
    class PHYS_OPTIONS_COPY;
    class Tab2TYPE;
    class BODY;

    // Whether the game client exists (the dialog is read-only then).
    static bool Connected();
};

// A page that brings the flight-model page with it (difficulty, limits).
class ARENA_OPTIONS::PHYSICS_PAGE : public PAGE {
public:
    PHYSICS_PAGE(FLIGHT_MODEL& flightModel, const char* helpText, const char* helpPage)
        : PAGE(helpText, helpPage), flightModel_(flightModel) {}
    void OnShow() override;
    void OnHide() override;

    // Every control read again from the edited set.
    virtual void ReloadValues() = 0;
    // The level- and switch-dependent controls enabled after the edited
    // set; nothing while the page is read-only.
    virtual void UpdateEnabling() = 0;

    using LABEL = PHYS_CONTROLS::LABEL;
    using FLAG = PHYS_CONTROLS::FLAG;
    using SLIDER = PHYS_CONTROLS::SLIDER;
    using CHOICE = PHYS_CONTROLS::CHOICE;
    using FLAG_MEMBER = PHYS_CONTROLS::FLAG_MEMBER;
    using FLOAT_MEMBER = PHYS_CONTROLS::FLOAT_MEMBER;
    using SETTER = PHYS_CONTROLS::SETTER;

private:
    FLIGHT_MODEL& flightModel_;
};

}  // namespace UI

// The pages in their own files; they need the declarations above.
#include "arena_setup/options/difficulty_page.h"
#include "arena_setup/options/flight_model_page.h"
#include "arena_setup/options/limits_page.h"
#include "arena_setup/options/settings_page.h"
#include "arena_setup/options/visible_page.h"
#include "arena_setup/options/weather_page.h"

namespace UI {

// Takes the physics copy from the current definition when built; gives it
// back when destroyed, unless read-only.
class ARENA_OPTIONS::PHYS_OPTIONS_COPY {
public:
    explicit PHYS_OPTIONS_COPY(bool readOnly);
    ~PHYS_OPTIONS_COPY();
    PHYS_OPTIONS_COPY(const PHYS_OPTIONS_COPY&) = delete;
    PHYS_OPTIONS_COPY& operator=(const PHYS_OPTIONS_COPY&) = delete;

private:
    bool readOnly_;
};

class ARENA_OPTIONS::Tab2TYPE : public TAB_ {
public:
    Tab2TYPE(SETTINGS& settings, VISIBLE& visible, WEATHER& weather, DIFFICULTY& difficulty, LIMITS& limits);

    class SettingsTabTYPE : public TAB_BUTTON {};
    class VisibleTabTYPE : public TAB_BUTTON {};
    class WeatherTabTYPE : public TAB_BUTTON {};
    class DifficultyTabTYPE : public TAB_BUTTON {};
    class LimitsTabTYPE : public TAB_BUTTON {};

    SettingsTabTYPE settingsTab;
    VisibleTabTYPE visibleTab;
    WeatherTabTYPE weatherTab;
    DifficultyTabTYPE difficultyTab;
    LimitsTabTYPE limitsTab;
};

// The members in their load-bearing order; built inside a dialog's
// construction. The remembered page is shown, then, connected, every page
// made read-only.
class ARENA_OPTIONS::BODY {
public:
    BODY();
    BODY(const BODY&) = delete;
    BODY& operator=(const BODY&) = delete;

    const bool readOnly;
    OPTIONS_MODEL model;
    SETTINGS settings;
    VISIBLE visible;
    WEATHER weather;
    PHYS_OPTIONS_COPY physOptionsCopy;
    FLIGHT_MODEL flightModel;
    DIFFICULTY difficulty;
    LIMITS limits;
    Tab2TYPE tabs;
};

}  // namespace UI
