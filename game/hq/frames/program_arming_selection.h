#pragma once

// The arming screen's airfield for the scene capture: the HQ's selected
// start airfield, kept program-wide across its pages.

#include "hq/frames/hq_globals.h"
#include "mission/network/arming_selection.h"

namespace HQ {

class PROGRAM_ARMING_SELECTION : public ARMING_SELECTION {
public:
    int SelectedAirfield() override { return UI::SelectedAirfieldId(); }
    void ClearSelectedAirfield() override { UI::SetSelectedAirfield(-1); }
    void SelectAirfield(int airfield) override { UI::SetSelectedAirfield(airfield); }
};

}  // namespace HQ
