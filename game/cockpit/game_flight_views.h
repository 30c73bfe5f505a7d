#pragma once

// The views as the flight keys and the world's camera controllers reach
// them (FLIGHT_VIEWS): look mode saves and restores the view, the snap
// directions turn the head in the cockpit views or the external camera, and
// each camera controller's frame runs that camera's update. The shell
// installs it.

#include "flight/flight_views.h"

namespace COCKPIT {

class GAME_FLIGHT_VIEWS : public FLIGHT_VIEWS {
public:
    bool Blocked() override { return false; }
    void EnterLookMode() override;
    void LeaveLookMode() override;
    // Modes 1, 2 and 11: at the pilot's eye.
    bool CockpitView() override;
    bool LookRestricted() override { return false; }
    void SetCockpitLook(float heading, float pitch) override;
    void HandleViewKey(int code, int kind) override;
    // Modes 7 and 8.
    bool ExternalCameraFree() override;
    void SetExternalCamera(float heading, float pitch, bool lookBack) override;
    void RecordViewToFilm() override;
    void UpdateCamera(VIEW_CAMERA camera, OBJECT& owner) override;
};

}  // namespace COCKPIT
