/*
 * Carries a scene's change of side, or the loss of an airfield, through to the log, the triggers
 * and the planes that start there. Both paths walk a snapshot of the host's planes: computer
 * planes other than the player's drop their selection, the rest choose again. A plane that finds
 * no airfield is deleted, except the player's, which sets a flag that outlives the call. A later
 * change of a scene with an airfield then tries the player's plane again.
 */
#include "mission/network/scene_capture.h"

namespace MISSION_LOOP {

namespace {

constexpr int kSides = 5;
constexpr std::size_t kShortTagLength = 3;
constexpr std::size_t kLongTagLength = 4;

// The text with each "%s" taken in turn by the next argument (the game
// text is a pattern, never a format).
std::string FillText(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Once the arguments run out, a further "%s" stays in the text as it is. Inserted text is
        // not searched again, so a name that itself holds "%s" comes out unchanged.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next < arguments.size()) {
            out += arguments[next++];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::string SceneDisplayName(const std::string& name, const std::string (&shortNames)[5],
                             const std::string (&longNames)[5]) {
    // The first tag found decides, with lower sides first and a side's short name before its long
    // one.
    for (int side = 0; side < kSides; ++side) {
        const std::string* tags[2] = {&shortNames[side], &longNames[side]};
        const std::size_t skips[2] = {kShortTagLength, kLongTagLength};
        for (int t = 0; t < 2; ++t) {
            // An empty tag would be found at position 0 of every name and cut its start off.
            if (tags[t]->empty())
                continue;
            const std::size_t at = name.find(*tags[t]);
            if (at == std::string::npos)
                continue;
            // The skip is a fixed count, not the tag's length: with the short tag "GB", "GB Dover"
            // loses three characters and gives "Dover", while "Dover GB" is cut at 6 and keeps its
            // trailing space. A name no longer than the skip becomes empty.
            if (at == 0)
                return name.size() > skips[t] ? name.substr(skips[t]) : std::string();
            return name.substr(0, at);
        }
    }
    return name;
}

void SCENE_CAPTURE::SceneSideChanged(int scene, int side) {
    host_.NotifySubscribers(scene, side);
    // The old side must be read before the new one is stored, since the film, the log and the
    // trigger all need it.
    const int oldSide = host_.SceneSide(scene);
    host_.SetSceneSide(scene, side);
    if (host_.MissionRunning()) {
        host_.FilmSceneSide(scene, side, oldSide);
        host_.CheckTargetScene(scene);
        LogCapture(scene, oldSide, side);
        if (host_.AiHost())
            CaptureTrigger(triggers_, oldSide, host_.SceneHandle(scene));
    }
    // Done whether or not the mission runs, and after the side is stored, so the new choices are
    // made with the scene already changed.
    if (host_.SceneHasAirfield(scene))
        MovePlanesOffScene(scene);
}

void SCENE_CAPTURE::LogCapture(int scene, int oldSide, int newSide) {
    std::string shortNames[kSides], longNames[kSides];
    for (int side = 0; side < kSides; ++side) {
        shortNames[side] = host_.SideShortName(side);
        longNames[side] = host_.SideName(side);
    }
    const std::string name = SceneDisplayName(host_.SceneName(scene), shortNames, longNames);
    host_.LogEvent(kCaptureColour, FillText(host_.GameText(kCaptureText),
                                            {host_.SideName(oldSide), name, host_.SceneMapCoords(scene),
                                             host_.SideName(newSide)}));
}

void SCENE_CAPTURE::MovePlanesOffScene(int scene) {
    std::vector<CAPTURE_PLANE> planes = host_.Planes();
    CAPTURE_PLANE outside;
    if (host_.PlayerOutsidePlanes(outside))
        planes.push_back(outside);
    // While the no-airfield flag is set, a player's plane without an airfield tries again here;
    // success clears the flag.
    for (const CAPTURE_PLANE& plane : planes)
        if (plane.player && plane.airfield < 0 && noAirfield_ && host_.SelectAirfieldAgain(plane.id))
            noAirfield_ = false;
    // The planes are fetched anew because the retry above may have changed a selection. The loop
    // holds its own list, so deleting a plane does not disturb it.
    for (const CAPTURE_PLANE& plane : host_.Planes()) {
        if (plane.replica || plane.airfield < 0 || !host_.AirfieldInScene(plane.airfield, scene))
            continue;
        if (plane.computer && !plane.player) {
            host_.DropSelection(plane.id);
            continue;
        }
        // The spot goes back before the new choice, while this snapshot still describes the old
        // airfield.
        if (plane.spot >= 0)
            host_.FreeSpot(plane);
        ChooseAgain(plane);
    }
    const int home = host_.PlayerHomeAirfield();
    if (home >= 0 && host_.AirfieldInScene(home, scene))
        host_.ClearPlayerHomeAirfield();
}

void SCENE_CAPTURE::ChooseAgain(const CAPTURE_PLANE& plane) {
    if (host_.SelectAirfieldAgain(plane.id))
        return;
    if (plane.player) {
        host_.ShowTimedMessage(host_.GameText(kNoAirfieldText), kNoAirfieldMs);
        noAirfield_ = true;
    } else {
        host_.DeletePlane(plane.id);
    }
}

void SCENE_CAPTURE::ReleasePlaneFromAirfield(const CAPTURE_PLANE& plane, int airfield, bool removed) {
    // This comes before the replica test, so a removed airfield ends the landing of replicas too.
    if (removed && plane.landingAirfield == airfield)
        host_.ClearLanding(plane.id);
    if (plane.replica || plane.airfield != airfield)
        return;
    if (plane.computer && !plane.player) {
        host_.DropSelection(plane.id);
        return;
    }
    ChooseAgain(plane);
}

void SCENE_CAPTURE::AirfieldLost(int airfield, bool removed) {
    bool playerListed = false;
    for (const CAPTURE_PLANE& plane : host_.Planes()) {
        playerListed = playerListed || plane.player;
        ReleasePlaneFromAirfield(plane, airfield, removed);
    }
    if (host_.ArmingAirfield() == airfield)
        host_.ClearArmingAirfield();
    // The player's plane may be missing from the list; it is then handled by itself, and with no
    // plane at all just the home airfield is cleared.
    if (!playerListed) {
        CAPTURE_PLANE player;
        if (host_.PlayerOutsidePlanes(player))
            ReleasePlaneFromAirfield(player, airfield, removed);
        else if (host_.PlayerHomeAirfield() == airfield)
            host_.ClearPlayerHomeAirfield();
    }
    // Forgotten last, after the steps above have compared planes and screens with its id.
    if (removed)
        host_.ForgetAirfield(airfield);
}

}  // namespace MISSION_LOOP
