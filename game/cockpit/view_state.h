#pragma once

// The view state: which of the nineteen view modes is active, which object
// the view follows and which second object it refers to, and the angles and
// distances of every mode. One program-wide instance (View()); the view
// control (view_control.h) changes it, the view camera (view_camera.h)
// places the camera from it every frame.

#include <cstdint>

class INTERFACE_OBJECT;

namespace COCKPIT {

enum VIEW_MODE {
    VIEW_UNSET = 0,
    VIEW_FULLSCREEN = 1,
    VIEW_COCKPIT = 2,
    VIEW_CHASE_ENEMY = 3,
    VIEW_FROM_ENEMY = 4,
    VIEW_CHASE_FRIEND = 5,
    VIEW_FROM_FRIEND = 6,
    VIEW_EXTERNAL_PLANE = 7,
    VIEW_EXTERNAL_GROUND = 8,
    VIEW_STATIONARY_PAN = 9,
    VIEW_STATIONARY_TRACK = 10,
    VIEW_FULLSCREEN_LOOK = 11,
    VIEW_BOMBSIGHT = 12,
    VIEW_ORBIT = 13,
    VIEW_RECEDE = 14,
    VIEW_STATIONARY_BEHIND = 15,
    VIEW_FREE = 16,
    VIEW_MAP_RENDER = 17,
    VIEW_TURRET = 18
};

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

// The view put aside by SaveView; mode 0: nothing saved.
struct SAVED_VIEW {
    int mode = 0;
    bool padlockPlane = false, padlockTank = false, padlockBuilding = false;
    bool padlockedOnEnemy = false;
    float eyeAdjust[3] = {};
    float cockpitHeading = -1000.0f, cockpitPitch = -1000.0f;
};

// The values last written into the film for each view record.
struct VIEW_FILM_MARKS {
    float angles[6][2];  // records 16 .. 20, and 28 at index 5
    float values[3];     // records 21 .. 23
    float orbitDistance;
    VIEW_FILM_MARKS();
};

struct VIEW_STATE {
    int mode = VIEW_UNSET;
    int fallbackMode = VIEW_UNSET;
    int savedMapMode = VIEW_UNSET;
    INTERFACE_OBJECT* target = nullptr;
    INTERFACE_OBJECT* second = nullptr;

    bool pilotEye = false, cockpitPanel = false, external = false, freeCamera = false, turret = false;
    bool followTarget = true, followSecond = false;
    bool reposition = true;
    bool cockpitHidden = false;
    bool padlockPlane = false, padlockTank = false, padlockBuilding = false;
    bool freeze = false;

    float cockpitHeading = 0, cockpitPitch = 0;
    float fullHeading = 0, fullPitch = 0;
    float planeViewHeading = 0, planeViewPitch = 0, planeViewDistance = 20.0f;
    float groundViewHeading = 0, groundViewPitch = 0, groundViewDistance = 20.0f;
    float goodPlaneHeading = 0, goodPlanePitch = 0, goodPlaneDistance = 20.0f;
    float goodGroundHeading = 0, goodGroundPitch = 0, goodGroundDistance = 20.0f;
    float chaseDistance = 0, chaseDistance2 = 0, chaseHeightOffset = 0;

    float bombSightHeading = 0, bombSightDepression = 0;
    int bombSightSweep = 0;
    float bombSightAngle = 0.5235988f;

    float freeHeading = 0, freePitch = 0, freeMove = 0;
    bool lookAtTarget = false;

    float orbitCentre[3] = {};
    float orbitHeading = 0, orbitPitch = 0, orbitDistance = 0;
    float recedeMatrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    float eyeBase[3] = {0.0f, 1.0f, 1.0f};
    float eyeAdjust[3] = {};
    float lookBackEye[3] = {};
    bool lookBackAllowed = false;
    // The object whose own model the pilot's eye keeps out of the picture
    // (the view camera's update hides and shows it).
    const INTERFACE_OBJECT* seenFromInside = nullptr;
    float upPresetPitch = 0.6981317f;

    float mapPoint[2] = {};
    int mapHeight = 24000;
    int turretIndex = -1;
    int lastBombClass = 2;

    SAVED_VIEW savedView;
    VIEW_FILM_MARKS filmMarks;

    bool Padlocked() const { return padlockPlane || padlockTank || padlockBuilding; }
};

// The program's view state.
VIEW_STATE& View();
// Back to the start values (a new program run, and tests).
void ResetView();
// An object that leaves the world is no longer followed or referred to.
void ForgetViewObject(const INTERFACE_OBJECT* object);

// Angle into [0, 2 pi): the remainder by 2 pi, plus 2 pi when negative.
float WrapAngle(float angle);
// The angle of (a, b) in [0, 2 pi); 0 for vectors shorter than 0.00001.
float AngleOfVector2D(float a, float b);

}  // namespace COCKPIT
