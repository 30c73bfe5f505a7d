#pragma once

// Scenes changing sides and airfields lost: the mission tells the
// subscribers, logs the capture and moves every plane set to start from a
// lost airfield to another one (freeing its parking spot first), or takes
// it out of the game when no airfield is left; the player's plane instead
// shows the no-airfield message and keeps the mission's no-airfield flag.
// The world, planes and screens come through SCENE_CAPTURE_HOST.

#include <cstdint>
#include <string>
#include <vector>

#include "mission/network/ground_triggers.h"

namespace MISSION_LOOP {

// A plane of the mission as the capture sees it.
struct CAPTURE_PLANE {
    int id = 0;
    bool replica = false;
    bool computer = false;  // may simply drop its selection
    bool player = false;
    int airfield = -1;  // the selected airfield's id, -1 none
    int spot = -1;
    int parkingClass = 0;
    int landingAirfield = -1;
};

struct SCENE_CAPTURE_HOST {
    virtual ~SCENE_CAPTURE_HOST() = default;
    // ---- the scene ----
    virtual void NotifySubscribers(int scene, int side) = 0;
    virtual int SceneSide(int scene) = 0;
    virtual void SetSceneSide(int scene, int side) = 0;
    virtual std::string SceneName(int scene) = 0;
    virtual std::string SceneMapCoords(int scene) = 0;
    virtual std::uint32_t SceneHandle(int scene) = 0;
    virtual bool AirfieldInScene(int airfield, int scene) = 0;
    virtual bool SceneHasAirfield(int scene) = 0;
    // ---- the running mission ----
    virtual bool MissionRunning() = 0;
    virtual bool AiHost() = 0;
    virtual void FilmSceneSide(int scene, int newSide, int oldSide) = 0;
    // Clears the target when it is the scene, choosing again while the
    // target selection is active.
    virtual void CheckTargetScene(int scene) = 0;
    virtual std::string SideShortName(int side) = 0;
    virtual std::string SideName(int side) = 0;
    virtual std::string GameText(int number) = 0;
    virtual void LogEvent(int colour, const std::string& line) = 0;
    virtual void ShowTimedMessage(const std::string& text, std::int32_t ms) = 0;
    // ---- the planes ----
    virtual std::vector<CAPTURE_PLANE> Planes() = 0;
    // The player's plane when it is not among the mission's planes.
    virtual bool PlayerOutsidePlanes(CAPTURE_PLANE& plane) = 0;
    virtual void DropSelection(int plane) = 0;
    virtual void FreeSpot(const CAPTURE_PLANE& plane) = 0;
    // Chooses an airfield again; true when the plane has one.
    virtual bool SelectAirfieldAgain(int plane) = 0;
    virtual void DeletePlane(int plane) = 0;
    virtual void ClearLanding(int plane) = 0;
    // ---- the player's unit and screens ----
    virtual int PlayerHomeAirfield() = 0;  // -1 none
    virtual void ClearPlayerHomeAirfield() = 0;
    virtual int ArmingAirfield() = 0;
    virtual void ClearArmingAirfield() = 0;
    virtual void ForgetAirfield(int airfield) = 0;  // marks, per-airfield entry, list
};

// The scene's name for the log: a side's short or long name at its very
// start is skipped, one further in cuts the name before it.
std::string SceneDisplayName(const std::string& name, const std::string (&shortNames)[5],
                             const std::string (&longNames)[5]);

class SCENE_CAPTURE {
public:
    static constexpr int kCaptureColour = 13;
    static constexpr int kCaptureText = 175;
    static constexpr int kNoAirfieldText = 69;
    static constexpr std::int32_t kNoAirfieldMs = 5000;

    SCENE_CAPTURE(SCENE_CAPTURE_HOST& host, TRIGGER_HANDLERS& triggers) : host_(host), triggers_(triggers) {}

    void SceneSideChanged(int scene, int side);
    void AirfieldLost(int airfield, bool removed);
    void ReleasePlaneFromAirfield(const CAPTURE_PLANE& plane, int airfield, bool removed);

    bool NoAirfield() const { return noAirfield_; }

private:
    void LogCapture(int scene, int oldSide, int newSide);
    void MovePlanesOffScene(int scene);
    void ChooseAgain(const CAPTURE_PLANE& plane);

    SCENE_CAPTURE_HOST& host_;
    TRIGGER_HANDLERS& triggers_;
    bool noAirfield_ = false;
};

}  // namespace MISSION_LOOP
