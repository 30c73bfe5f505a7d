#pragma once

// What the view-direction keys ask of the cockpit views, the external camera
// and the film, which are still to come: the shell installs their interface
// at start. The game's camera controllers move their cameras through it
// every frame.

class OBJECT;

// The cameras the view code moves.
enum class VIEW_CAMERA { kView, kMap, kBombSight, kCockpit, kGunner, kObjects };

struct FLIGHT_VIEWS {
    static constexpr const char* kInterfaceName = "FLIGHT_VIEWS";
    static constexpr int kInterfaceVersion = 2;
    virtual ~FLIGHT_VIEWS();

    // The mission's blocking flag (it also forbids screen-mode changes).
    virtual bool Blocked() = 0;
    virtual void EnterLookMode() = 0;
    virtual void LeaveLookMode() = 0;
    // True in the cockpit views, false with the external camera.
    virtual bool CockpitView() = 0;
    // The game definition restricts the look and the player's plane is in that state.
    virtual bool LookRestricted() = 0;
    virtual void SetCockpitLook(float heading, float pitch) = 0;
    virtual void HandleViewKey(int code, int kind) = 0;
    // False while a camera mode is active (the external camera is not moved then).
    virtual bool ExternalCameraFree() = 0;
    virtual void SetExternalCamera(float heading, float pitch, bool lookBack) = 0;
    virtual void RecordViewToFilm() = 0;
    // Moves the camera of that kind held by the owner.
    virtual void UpdateCamera(VIEW_CAMERA camera, OBJECT& owner) = 0;
};
