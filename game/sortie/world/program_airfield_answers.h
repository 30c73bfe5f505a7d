#pragma once

// The airfield answers in the flying program: the player's plane and the
// world's airfields, the spots given back through the game client, the
// player's planes for the airfield service, the loss report and the view,
// the texts in the event log and on screen, the map screen's mode.

#include "mission/player/airfield_answers.h"

namespace SORTIE {

class PROGRAM_AIRFIELD_ANSWERS : public MISSION_LOOP::AIRFIELD_ANSWER_HOST {
public:
    MISSION_LOOP::START_PLANE Plane() override;
    bool AirfieldActive(int airfield) override;
    void SetPlaneSpot(int spot) override;
    void ReleaseSpot(int airfield, int spot) override;
    void MakeHomeAirfield(int airfield) override;
    void LogText(int text, int colour) override;
    void ShowText(int text, int ms) override;
    void RequestAirfieldService() override;
    void ReportRelocation() override;
    // The running flight's next plane, which keeps the home airfield and
    // the spot answered (without a running flight the plane only leaves
    // the world for the placement).
    void RemakePlane() override;
    void SendRelocationNotice(int airfield) override;
    void ViewPlane() override;
    // No relocation mark and no 3D arrow are kept by the program yet.
    void PlaceForStart() override;
    void LeaveMission() override;
    void LeaveMapScreen() override;
};

}  // namespace SORTIE
