#pragma once

// The plane-arming page of the headquarters: the plane type to fly (greyed
// with the reason when its limit is reached or it comes later), its
// description, the four loadout boxes, fuel and gun convergence, the bomb
// release settings and the unit system. Everything is kept in a working
// entry per plane type, stored in the pilot file when the page closes (only
// while a plane is shown) and before the units change.

#include <array>
#include <cstdint>
#include <memory>

#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/sliders.h"
#include "hq/arming/description_reader.h"
#include "hq/arming/loadout_boxes.h"
#include "hq/arming/loadout_rows.h"
#include "hq/arming/plane_3d_model.h"
#include "hq/frames/art_hq_dialog.h"
#include "mission/records/pilot_file.h"
#include "ui/widgets/hq_value_box.h"

namespace PLANES {
class PLANE;
}
namespace HQ {
class PLANE_LOADOUT_VIEW;
}

namespace UI {

// 1 while the plane-arming page exists.
int& PlaneArmingScreenOpen();

class PLANE_HQ_DIALOG : public ART_HQ_DIALOG, private PLANE_VIEW_OWNER {
public:
    explicit PLANE_HQ_DIALOG(int entering);
    ~PLANE_HQ_DIALOG() override;

    void RefreshPlaneChoice() override;
    void OnPlaneIdLimit(const NET::EVENT_PLANE_ID_LIMIT& event) override;

    class PLANE_COMBO_BOX : public HQ_COMBO_BOX {
    public:
        explicit PLANE_COMBO_BOX(PLANE_HQ_DIALOG& page);
        void Fill();
        void RefreshEntries();
        int OnSelChange(int index) override;

    private:
        PLANE_HQ_DIALOG& page_;
    };
    class INFO_PLANE_LIST_BOX : public HQ_LIST_BOX_FORMATTED {
    public:
        INFO_PLANE_LIST_BOX();
        void ShowPlane(int type);
        void DrawRowText(int row, const CORE::ARRAY<CORE::STRING>& texts, int alignment) override;
        // The line of the held description reader; null while none is held.
        const char* CurrentLine() const { return reader_ != nullptr ? reader_->CurrentLine() : nullptr; }

    private:
        std::unique_ptr<HQ::DESCRIPTION_READER> reader_;
    };
    // A loadout box: its rows are the list of its box in the rules.
    class PLANE_STATE_COMBO_BOX : public HQ_COMBO_BOX, public HQ::LOADOUT_ROWS {
    public:
        PLANE_STATE_COMBO_BOX(const char* controlName, PLANE_HQ_DIALOG& page, HQ::LOADOUT_BOX box);
        int OnSelChange(int index) override;
        void Clear() override;
        void Add(const char* text, std::uint32_t value) override;
        void SetUnselectable(int index, int colour) override;
        void SelectQuietly(int index) override;
        void Enable(bool on) override { HQ_COMBO_BOX::Enable(on ? 1 : 0); }
        void SetShownRows(int rows) override { SetListRows(rows); }
        using HQ_COMBO_BOX::Enable;

    private:
        PLANE_HQ_DIALOG& page_;
        HQ::LOADOUT_BOX box_;
    };
    class FUEL_LOAD_SLIDER : public HQ_SLIDER_HORIZONTAL {
    public:
        explicit FUEL_LOAD_SLIDER(PLANE_HQ_DIALOG& page)
            : HQ_SLIDER_HORIZONTAL("FUEL_LOAD_SLIDER"), page_(page) {}
        int OnPositionChanged() override;

    private:
        PLANE_HQ_DIALOG& page_;
    };
    class FOCUS_SLIDER : public HQ_SLIDER_HORIZONTAL {
    public:
        FOCUS_SLIDER(const char* controlName, PLANE_HQ_DIALOG& page, int group)
            : HQ_SLIDER_HORIZONTAL(controlName), page_(page), group_(group) {}
        int OnPositionChanged() override;

    private:
        PLANE_HQ_DIALOG& page_;
        int group_;
    };
    class METRIC_SYSTEM_CHECK_BOX : public CHECK_BOX {
    public:
        explicit METRIC_SYSTEM_CHECK_BOX(PLANE_HQ_DIALOG& page)
            : CHECK_BOX("METRIC_SYSTEM_CHECK_BOX"), page_(page) {}
        int OnCheckChanged(int state) override;

    private:
        PLANE_HQ_DIALOG& page_;
    };
    class SPINNER_BOX : public HQ_STATIC_TEXT_WITH_SPINNERS {
    public:
        SPINNER_BOX(const char* text, const char* up, const char* down, const char* format)
            : HQ_STATIC_TEXT_WITH_SPINNERS(text, up, down), format_(format) {}
        const char* Format() const override { return format_; }

    private:
        const char* format_;
    };

    // The type's plane shown and armed (null: none), its type index.
    PLANES::PLANE* ShownPlane() const { return plane_.get(); }
    int ShownType() const { return shownType_; }
    const PILOT_FILE_ENTRY& Working() const { return working_; }

    // The working entry from the stored one (or the defaults), then every
    // control rebuilt from it.
    void UpdateControls(const PILOT_FILE_ENTRY* stored);
    void RefreshLoadIndicator();
    void ClearPlaneChoice();
    void ShowDistanceUnit();
    // The plane of the type built and shown (the type's stored entry, a
    // default one stored first when it had none); the 3D view asks for it
    // on its second idle call after a choice.
    void ShowPlaneType(int type);
    void OnFuelChanged(int value);
    void OnConvergenceChanged(int group, int value);
    void OnUnitsChanged(int metric);
    void OnLoadoutChosen(HQ::LOADOUT_BOX box, std::uint32_t value);

    PLANE_COMBO_BOX planeCombo;
    INFO_PLANE_LIST_BOX info;
    PLANE_STATE_COMBO_BOX bombsCombo, rocketsCombo, tanksCombo;
    FUEL_LOAD_SLIDER fuelSlider;
    FOCUS_SLIDER primFocus, secnFocus;
    SPINNER_BOX salvo, interval;
    METRIC_SYSTEM_CHECK_BOX metricCheck;
    STATIC_TEXT secnFocusText, primFocusText, gunFocusText, focusDistanceText, secnFocusCur, primFocusCur;
    STATIC_TEXT maxFuelText, curFuelText, minFuelText;
    STATIC_TEXT salvoText, intervalText, delayText, metricText, weightLoadText, weightValue;
    PLANE_STATE_COMBO_BOX weightCombo;
    SPINNER_BOX delay;
    PROGRESS_BAR loadBar;
    PLANE_3D_MODEL model;

    // An entry of no type (key -1, weight option 1, everything else 0).
    static PILOT_FILE_ENTRY UnkeyedEntry();

private:
    void DropPlane() override;
    void PreparePlane() override;
    PLANES::PLANE* BuildPlane(int type) override;
    void PlaneReady() override;
    bool PlaneChoiceFocused() override;

    void UpdateFuel(const PILOT_FILE_ENTRY* entry);
    void UpdateConvergence(int group, const PILOT_FILE_ENTRY* entry);
    void ShowFuelValue(STATIC_TEXT& text, int kilograms);
    void ShowPlaneControls(int visible);
    void StoreWorking();
    PLANE_STATE_COMBO_BOX& Combo(HQ::LOADOUT_BOX box);

    int camp_ = -1;
    int shownType_ = -1;
    // The working entry: keyed by no type until a plane is shown.
    PILOT_FILE_ENTRY working_ = UnkeyedEntry();
    std::unique_ptr<PLANES::PLANE> plane_;
    PLANES::PLANE_TYPE_LOADOUT type_;
    std::unique_ptr<HQ::PLANE_LOADOUT_VIEW> view_;
    std::unique_ptr<HQ::LOADOUT_BOXES> boxes_;
    bool fuelBusy_ = false;
};

}  // namespace UI
