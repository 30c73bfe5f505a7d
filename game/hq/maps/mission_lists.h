#pragma once

// The HQ map's two lists of the player's camp's dynamic missions:
// "OFFENSIVE_MISSIONS_LIST_BOX" (kind 1) and "DEFENSIVE_MISSIONS_LIST_BOX"
// (every other kind). Each mission's lines carry its id; choosing one
// selects all its lines, clears the other list's choice and, when the text
// holds a grid reference, centres the map on it.

#include <cstdint>
#include <string>

#include "ui/widgets/hq_controls.h"

namespace HQ {

class TACTICAL_MAP;

class MISSIONS_LIST_BOX : public UI::HQ_LIST_BOX_FORMATTED {
public:
    MISSIONS_LIST_BOX(const char* controlName, bool offensive, TACTICAL_MAP& map);

    bool AcceptsKind(int kind) const { return offensive_ ? kind == 1 : kind != 1; }
    void AddMission(const char* text, int id, int index);
    // The dynamic missions of the camp (0 to 4 or 255); none in text-only mode.
    void Fill(int camp);
    void RemoveMission(int id);
    void ReplaceMission(int id, const char* text);
    int OnSelChange(int index) override;

    MISSIONS_LIST_BOX* other = nullptr;

private:
    // Clears the map's centring on a mission.
    void ForgetCentre();
    bool HasSelection() const;

    bool offensive_;
    TACTICAL_MAP& map_;
};

}  // namespace HQ
