#pragma once

// The views' host in the program (VIEW_HOST): the running mission and the
// playing film, the film being recorded (its view records through the film
// writer), the loaded world's ground and cameras, the player's units
// preference and the game definition's head limit, the keyboard's held
// keys, the loaded terrain's extent, the view range of the game definition's
// clouds, and the view requests carried out by the view commands.

#include <functional>
#include <utility>

#include "cockpit/view_host.h"
#include "planes/damage/plane_cockpit_cuts.h"

class GAME_DEF;
class OTERRAIN;

namespace COCKPIT {
class CBN_DRAW_CNTRL;
}

namespace FILM {
class FILM_PLAYBACK;
}

struct PILOT_FILE;

namespace MISSION_LOOP {
class VIEW_COMMANDS;
}

namespace PLANES {
class PLANE;
}

namespace SORTIE {

class PROGRAM_VIEW_HOST : public COCKPIT::VIEW_HOST {
public:
    using CURRENT_PILOT = std::function<PILOT_FILE*()>;
    PROGRAM_VIEW_HOST(FILM::FILM_PLAYBACK& films, MISSION_LOOP::VIEW_COMMANDS& commands, CURRENT_PILOT pilot)
        : films_(films), commands_(commands), pilot_(std::move(pilot)) {}
    bool MissionRuns() override;
    bool FilmPlays() override;
    COCKPIT::FILM_TURRET FilmTurret(const INTERFACE_OBJECT& plane, int turret,
                                    COCKPIT::FILM_TURRET_VIEW& out) override;
    COCKPIT::VIEW_FILM* Film() override;
    // The player's cockpit description while its model is loaded.
    const COCKPIT::COCKPIT_DESCR* Cockpit() override;
    OBJECT* CockpitModel() override;
    float GroundHeight(float x, float y) override;
    // The current game definition's clouds: ViewRangeFactorOf.
    float ViewRangeFactor() override;
    // The loaded terrain's (N - 1) x width / N.
    float TerrainExtent() override;
    bool MetricUnits() override;
    // No key or preference of the program sets the narrow-view switch:
    // the pilot's eye views keep the wide scale.
    bool NarrowView() override { return false; }
    bool HeadMovementLimited() override;
    bool KeyHeld(int code) override;
    void HandleViewKey(int mode, int kind) override;
    void SelectWorldCamera(int camera) override;
    // Into the current pilot's record, which the pilot file keeps.
    void StoreViewSettings(const COCKPIT::VIEW_SETTINGS& settings) override;
    int FrameTicks() override { return 1; }
    // The flight's view commands pick or hand back the player's gunner position.
    void SelectViewTurret(int index) override;
    // The current world's turret scene (the gunner pass draws it).
    void SetTurretSceneObject(OBJECT* model) override;
    // A plane's velocity; zero for other objects.
    void ObjectVelocity(const INTERFACE_OBJECT& object, float out[3]) override;

private:
    FILM::FILM_PLAYBACK& films_;
    MISSION_LOOP::VIEW_COMMANDS& commands_;
    CURRENT_PILOT pilot_;
};

// The player's cockpit: the description the plane's type names, read and
// checked (a short or lying file, or a model name outside the data tree, is
// refused with a debug-log line), and the model the plane-detail setting
// chooses, put into the world's cockpit scene. False, the plane flying
// without a cockpit model, when any of them is missing.
// The model carries the cockpit draw controller ("C_CBN_DRAW"), which reads
// the plane through PROGRAM_COCKPIT_SOURCE.
bool LoadPlayerCockpit(const PLANES::PLANE& plane);
void DropPlayerCockpit();
// The frame's work for the cockpit after the ticks: the gauges' log line
// once the model has been moved in ten frames. The cockpit pass's visit of
// the cockpit scene runs the model's draw controller.
void StepPlayerCockpit();
// The player's cockpit model's draw controller; null without a model.
const COCKPIT::CBN_DRAW_CNTRL* PlayerCockpitController();
// "Cockpit gauges <when>: frames %d airspeed %f altimeter %f hour %f": the
// frames the controller moved the cockpit in and the angles of the airspeed
// needle, the altimeter's first needle and the hour hand.
void LogCockpitGauges(const char* when);
// The same once for the current cockpit model, when it has been moved in so many frames.
void LogCockpitGaugesOnce(int frames, const char* when);

// A broken plane's sections cut off the player's cockpit model, while it is
// the plane's: the cut and the draw controller's lost nodes; a whole
// break-up takes the model's draw controller.
struct PROGRAM_COCKPIT_CUTS : PLANES::PLANE_COCKPIT_CUTS {
    void CutCockpitSection(PLANES::PLANE& plane, int section, int level) override;
    void RemoveCockpitControllers(PLANES::PLANE& plane) override;
};

// The weather's view-range factor of a game definition's clouds: 4.5 with
// cloud layers ("CloudsType" 2), 3.0 with their rain, else (and without a
// definition) 6.0.
float ViewRangeFactorOf(const GAME_DEF* definition);

// (N - 1) x width / N of a terrain of N height samples a side: the reach of
// its heights; 0 for an empty terrain.
float TerrainExtentOf(const OTERRAIN& terrain);

// The world's view cameras, made once for each loaded world that lacks them.
void EnsureViewCameras();
// "View mode %d at (x, y, z) far %f": the view camera of this frame.
void LogViewCamera(const char* when);

}  // namespace SORTIE
