#pragma once

// What the views ask of the program above them: whether a mission runs or a
// film plays, the film being recorded, the cockpit description of the
// player's plane, the ground, the weather's view range, the terrain's
// extent, the player's preferences, the arena's head limit, the held keys,
// the mission's view keys and world cameras and the pilot's record. The
// shell installs it; tests install testing/fake_view_host.h.

#include <cstdint>

class INTERFACE_OBJECT;
class OBJECT;

namespace PLANES {
struct PLN_3D_TURRET_DESCR;
}

namespace COCKPIT {

struct COCKPIT_DESCR;

// The view records of the film being recorded.
struct VIEW_FILM {
    virtual ~VIEW_FILM() = default;
    virtual void WriteViewMode(int mode, int previous) = 0;                              // 15
    virtual void WriteViewAngles(int record, float first, float second) = 0;             // 16 .. 20, 28
    virtual void WriteViewValue(int record, float value) = 0;                            // 21 .. 23
    virtual void WriteOrbitDistance(float distance) = 0;                                 // 29
    virtual void WriteOrbitCentre(const float centre[3]) = 0;                            // 30
    virtual void WriteRecedeOrientation(const float forward[3], const float up[3]) = 0;  // 31
    virtual void WriteTurretAim(int first, int second) = 0;                              // 177
    virtual void WriteTargetSelect(int first, int second) = 0;                           // 178
};

// A played film's plane's turret as the turret view places its camera: the
// turret's model parts (null: none, the eye on the plane's own matrix), the
// gunner's eye offset on them and the gun's aim in the world.
struct FILM_TURRET_VIEW {
    const PLANES::PLN_3D_TURRET_DESCR* turret = nullptr;
    float eye[3] = {};
    float aim[3] = {0.0f, 1.0f, 0.0f};
};
enum class FILM_TURRET { NO_FILM_PLANE, NO_TURRET, TURRET };

// The view settings kept in the pilot's record.
struct VIEW_SETTINGS {
    float planeViewHeading, groundViewHeading, cockpitHeading, fullHeading;
    float planeViewPitch, groundViewPitch, cockpitPitch, fullPitch;
    float planeViewDistance, groundViewDistance, chaseDistance, chaseDistance2, chaseHeightOffset;
};

struct VIEW_HOST {
    static constexpr const char* kInterfaceName = "VIEW_HOST";
    static constexpr int kInterfaceVersion = 2;
    virtual ~VIEW_HOST();

    virtual bool MissionRuns() = 0;
    virtual bool FilmPlays() = 0;
    // The film being recorded, or null.
    virtual VIEW_FILM* Film() = 0;
    // The cockpit description of the live cockpit model (a mission) or of
    // the film's cockpit scene; null when there is none.
    virtual const COCKPIT_DESCR* Cockpit() = 0;
    // The scene object of the live cockpit model, which the cockpit camera
    // carries along with the plane; null when there is none.
    virtual OBJECT* CockpitModel() { return nullptr; }
    virtual float GroundHeight(float x, float y) = 0;
    // The weather's view-range factor: 6.0 without cloud layers.
    virtual float ViewRangeFactor() = 0;
    // (N - 1) x 2^W / N of the loaded terrain; 0 without one.
    virtual float TerrainExtent() = 0;
    virtual bool MetricUnits() = 0;
    virtual bool NarrowView() = 0;
    virtual bool HeadMovementLimited() = 0;
    // A key of the game's keyboard state (as the flight keys number them) is down.
    virtual bool KeyHeld(int code) = 0;
    // The mission's view-key handler (arena permissions first), or the film's view key.
    virtual void HandleViewKey(int mode, int kind) = 0;
    // Selects world camera 0 (view), 1 (map) or 2 (bomb sight).
    virtual void SelectWorldCamera(int camera) = 0;
    // Stores the view settings in the current pilot's record, when there is one.
    virtual void StoreViewSettings(const VIEW_SETTINGS& settings) = 0;
    // The game ticks of this frame.
    virtual int FrameTicks() = 0;
    // The object's velocity (zero for one that does not move).
    virtual void ObjectVelocity(const INTERFACE_OBJECT& object, float out[3]) = 0;
    // The mission's choice of the player's gunner position for the turret
    // view; -1 hands the current one back to its computer gunner.
    virtual void SelectViewTurret(int /*index*/) {}
    // The model the world's turret scene draws in the turret view; null
    // takes it out.
    virtual void SetTurretSceneObject(OBJECT* /*model*/) {}
    // A played film's plane's turret (the gunner position of its type at
    // that index); NO_FILM_PLANE for an object that is no film plane.
    virtual FILM_TURRET FilmTurret(const INTERFACE_OBJECT& /*plane*/, int /*turret*/,
                                   FILM_TURRET_VIEW& /*out*/) {
        return FILM_TURRET::NO_FILM_PLANE;
    }
};

// The installed host.
VIEW_HOST& Host();

}  // namespace COCKPIT
