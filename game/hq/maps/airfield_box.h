#pragma once

// The HQ map's airfield box "AIRFIELDS_COMBO_BOX": the airfields of the
// player's camp (of every camp in a single-group game) by ascending id,
// each line its grid reference, a floating airfield marked with text 1560
// and, while it cannot be used, 1561; unusable lines are grey (colour 7)
// and cannot be chosen. Every change of the choice is handed to the screen.

#include <functional>
#include <string>

#include "ui/widgets/hq_controls.h"

namespace HQ {

class AIRFIELDS_COMBO_BOX : public UI::HQ_COMBO_BOX {
public:
    // onSelection: the screen's ApplyAirfieldSelection.
    explicit AIRFIELDS_COMBO_BOX(std::function<void()> onSelection);

    // The line's text of the airfield of that id ("" when it does not exist).
    static std::string AirfieldText(int id, bool available);

    void Fill(int camp, int preferred);
    void AddAirfield(int id);
    void RemoveAirfield(int id);
    void SetAvailable(int id, bool available);
    void RefreshTexts();
    // 1 when allowed, the id has a line and it is selectable: selected with notification.
    int SelectAirfield(int id);
    void SortById();
    // The chosen line's airfield, -1 for none or when the choice is not allowed.
    int SelectedAirfield() const;
    int OnSelChange(int index) override;

private:
    void AddLine(int id, bool available);
    void SetLineState(int index, bool available);
    // The first selectable line chosen with notification; 0 when there is none.
    int SelectFirstSelectable();
    // None chosen: the box emptied and the choice applied.
    void ApplyNone();
    int LineOf(int id) const;
    bool StartAirfieldOfCamp(int camp);

    std::function<void()> onSelection_;
};

}  // namespace HQ
