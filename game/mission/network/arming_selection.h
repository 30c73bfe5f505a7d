#pragma once

// The airfield the HQ's arming screen has selected for the next flight, as
// the scene capture clears it when that airfield is lost and the airfield
// answers select the player's new home airfield. The shell
// installs the HQ's answer (HQ::PROGRAM_ARMING_SELECTION).

struct ARMING_SELECTION {
    static constexpr const char* kInterfaceName = "ARMING_SELECTION";
    static constexpr int kInterfaceVersion = 1;
    virtual ~ARMING_SELECTION();

    virtual int SelectedAirfield() = 0;  // -1 none
    virtual void ClearSelectedAirfield() = 0;
    virtual void SelectAirfield(int airfield) = 0;
};
