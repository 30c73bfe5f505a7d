#pragma once

// Scenes changing sides in the program: the loaded world's scenes, the
// film, the game's log and texts, the AI host's capture trigger; the planes
// moved off a lost airfield are the planes in the world and the player's
// plane, each by its unit handle; the arming screen's airfield is the HQ's
// (ARMING_SELECTION). The program keeps no landing airfield yet.

#include "mission/network/scene_capture.h"

namespace SORTIE {

class PROGRAM_SCENE_CAPTURE_HOST : public MISSION_LOOP::SCENE_CAPTURE_HOST {
public:
    void NotifySubscribers(int, int) override {}
    int SceneSide(int scene) override;
    void SetSceneSide(int scene, int side) override;
    std::string SceneName(int scene) override;
    std::string SceneMapCoords(int scene) override;
    std::uint32_t SceneHandle(int scene) override;
    bool AirfieldInScene(int airfield, int scene) override;
    bool SceneHasAirfield(int scene) override;
    bool MissionRunning() override;
    bool AiHost() override;
    void FilmSceneSide(int scene, int newSide, int oldSide) override;
    void CheckTargetScene(int) override {}
    std::string SideShortName(int side) override;
    std::string SideName(int side) override;
    std::string GameText(int number) override;
    void LogEvent(int colour, const std::string& line) override;
    void ShowTimedMessage(const std::string& text, std::int32_t ms) override;
    std::vector<MISSION_LOOP::CAPTURE_PLANE> Planes() override;
    // Planes() lists the player's plane whenever it exists, in the world or not.
    bool PlayerOutsidePlanes(MISSION_LOOP::CAPTURE_PLANE&) override { return false; }
    void DropSelection(int plane) override;
    // Online through the server (message 24), offline on the airfield.
    void FreeSpot(const MISSION_LOOP::CAPTURE_PLANE& plane) override;
    bool SelectAirfieldAgain(int plane) override;
    // Only a human's plane other than the player's is deleted: the program
    // has none of its own.
    void DeletePlane(int) override {}
    void ClearLanding(int) override {}
    // The player's only unit is the plane (its parachutist has no airfield),
    // whose airfield goes with the listed planes.
    int PlayerHomeAirfield() override { return -1; }
    void ClearPlayerHomeAirfield() override {}
    // The HQ's selected start airfield (-1 without the HQ's answer).
    int ArmingAirfield() override;
    void ClearArmingAirfield() override;
    void ForgetAirfield(int) override {}
};

// The program's capture over its host and the scripts' handlers.
MISSION_LOOP::SCENE_CAPTURE& ProgramSceneCapture();
// The server's word: the scene of the index (checked against the loaded
// scenes) goes to the side.
void SceneSideChanged(int scene, int side);

}  // namespace SORTIE
