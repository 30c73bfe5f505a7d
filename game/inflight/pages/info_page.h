#pragma once

// The information pages. In flight (tab 6): the bomb salvo (size, interval,
// release delay), who works the gunners and the metric units, a working copy
// written back by ApplyPage; and the list of the other in-flight screens
// whose Show button leaves the chosen screen's action pending and closes the
// menu without applying. Over a film (tab 3) the screen list and Show alone.
// The pending action runs once after the menu closed (RunPendingScreenAction,
// called by the menus' end).

#include <cstdint>
#include <vector>

#include "inflight/menu/flight_dialog.h"
#include "ui/options/option_controls.h"
#include "ui/options/simple_spin.h"
#include "ui/widgets/hq_controls.h"

namespace UI {

// A screen switch: 1 when it switched, 0 when it was refused.
using SCREEN_ACTION = int (*)();

// The gunner entry last applied (0 or 1), and the screen list entries last
// chosen on each page; all kept for the run.
std::int32_t& GunnerControlChoice();
std::int32_t& ScreenListIndex();
std::int32_t& FilmScreenListIndex();

// The action Show left (null: none); run once and cleared by the runner,
// which answers the action's answer (0 when none was pending).
SCREEN_ACTION& PendingScreenAction();
int RunPendingScreenAction();

// The pages' combo box: the arena's, covered darker while disabled, its
// list closed when it loses the focus.
class INFO_COMBO_BOX : public MN_COMBO_BOX {
public:
    INFO_COMBO_BOX(int x, int y, int w, int h);
    void Draw() override;
    int OnKillFocus() override;
    virtual int CanLoseFocus() { return 1; }
    // The entries' texts appended in the enabled colour, the rows fitted.
    void Fill(const std::vector<int>& textIds);
};

// The screen list: one action per entry, in entry order; a choice is kept
// in its page's list index.
class SCREEN_LIST : public INFO_COMBO_BOX {
public:
    SCREEN_LIST(int x, int y, int w, int h, std::int32_t& index);
    int OnSelChange(int row) override;
    // The entries and their actions; the kept index lowered to the last
    // entry (and stored back) and selected.
    void SetEntries(const std::vector<int>& textIds, const std::vector<SCREEN_ACTION>& entryActions);

    std::vector<SCREEN_ACTION> actions;
    std::int32_t& index;
};

// Show: the chosen entry's action left pending, the menu closed at once.
// Its key plates follow its size (key1 for 100 x 27, key4 from 48 high).
class SHOW_BUTTON : public PREF_OPTION_CONTROLS::BUTTON_ {
public:
    SHOW_BUTTON(int x, int y, int w, int h, SCREEN_LIST& list);
    int OnClick() override;

private:
    SCREEN_LIST& list_;
};

class FLIGHT_INFO_DIALOG : public FLIGHT_DIALOG {
public:
    static constexpr int kOwnTab = 6;
    static constexpr int kMostSalvo = 48;
    static constexpr double kMostInterval = 5.0;
    static constexpr double kMostDelay = 30.0;

    FLIGHT_INFO_DIALOG();
    // Salvo, delay, gunners and units, in that order.
    void ApplyPage() override;

    struct SALVO {
        SALVO();
        void LoadValues();
        void SaveValues();

        PREF_OPTION_CONTROLS::TEXT PromptTYPE;
        PREF_OPTION_CONTROLS::TEXT SizePromptTYPE;
        SIMPLE_SPIN SizeTYPE{1};
        PREF_OPTION_CONTROLS::TEXT IntervalPromptTYPE;
        SIMPLE_SPIN IntervalTYPE{1};
        PREF_OPTION_CONTROLS::TEXT SecTYPE;
    };

    void LoadDelay();
    void SaveDelay();
    void FillGunners();
    void SaveGunners();
    void SaveMetric();
    // The flight's screens for the session and the plane.
    void FillScreens();

    SALVO salvo;
    PREF_OPTION_CONTROLS::TEXT PromptDelayTYPE;
    SIMPLE_SPIN DelayTYPE{1};
    PREF_OPTION_CONTROLS::TEXT DelaySecTYPE;
    PREF_OPTION_CONTROLS::TEXT GunnerControlPromptTYPE;
    INFO_COMBO_BOX GunnerControlTYPE{253, 199, 248, 27};
    PREF_OPTION_CONTROLS::TEXT MetricSystemPromptTYPE;
    PREF_OPTION_CONTROLS::CHECK_BOX_ MetricSystemTYPE;
    PREF_OPTION_CONTROLS::TEXT PromptTYPE;
    SCREEN_LIST ListTYPE{253, 301, 248, 27, ScreenListIndex()};
    SHOW_BUTTON ShowTYPE{253, 335, 100, 27, ListTYPE};
};

class FLIGHT_FILM_INFO_DIALOG : public FLIGHT_FILM_DIALOG {
public:
    static constexpr int kOwnTab = 3;

    FLIGHT_FILM_INFO_DIALOG();

    PREF_OPTION_CONTROLS::TEXT PromptTYPE;
    SCREEN_LIST ListTYPE;
    SHOW_BUTTON ShowTYPE;
};

}  // namespace UI
