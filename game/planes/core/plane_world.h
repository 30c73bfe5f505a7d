#pragma once

// What a plane asks of the world, the mission and the session above it: the
// ground, surface type, clouds and wind under a point, the game clock, the
// mission's lists and reports, the sides' hostility, and the game messages
// of a sortie (the start-spot request and release, the deck start, the
// repair notice). The airfields themselves come from the world's list. The
// shell installs it; tests install testing/fake_plane_world.h.

#include <cstdint>
#include <string>

#include "core/maths/vector.h"

namespace PLANES {

class PLANE;

struct PLANE_WORLD {
    static constexpr const char* kInterfaceName = "PLANE_WORLD";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_WORLD();

    // The ground under a world point (x, y across, z up) and its normal.
    virtual float GroundHeight(float x, float y) = 0;
    virtual float GroundHeightAndNormal(float x, float y, VECTOR3& normal) = 0;
    // The surface type: 1 and 6 water, 2 to 5 land, 4 airfield ground, 0 none.
    virtual int SurfaceType(float x, float y) = 0;
    virtual bool InClouds(const VECTOR3& point) = 0;
    virtual VECTOR3 WindAt(const VECTOR3& point) = 0;
    // The game clock (ms).
    virtual std::uint32_t GameTime() = 0;
    // The running tournament's start on the game clock, kept by the session;
    // false while it is not known.
    virtual bool TournamentStart(std::uint32_t& /*start*/) { return false; }
    // A network game runs.
    virtual bool Online() = 0;
    virtual bool AreSidesHostile(int a, int b) = 0;
    // The world's territory switch: the scenes and airfields belong to sides.
    virtual bool TerritoryOn() = 0;

    // The mission's lists (film, side lists, object grid) take a plane that
    // enters the world and let one go that leaves it.
    virtual void RegisterPlane(PLANE& plane) = 0;
    virtual void UnregisterPlane(PLANE& plane) = 0;
    // A computer plane ended its flight (code 6 in the air, 2 stopped, 1 wrecked).
    virtual void ReportDestroyed(PLANE& plane, int code) = 0;
    // The world rectangle (x and y across): wrecks and bodies stay inside it.
    virtual void WorldBounds(float& minX, float& minY, float& maxX, float& maxY) = 0;

    // Game message 23: a start spot asked for (object number, airfield id,
    // size class); 24: a spot given back; 55: the start or deck operation
    // (flag); 119: the repair at an airfield's scene announced.
    virtual void QueueSpotRequest(PLANE& plane, int airfield, int sizeClass) = 0;
    // The player's plane asks by itself for a spot at another airfield
    // (spot: the one it holds, -1 none): the request goes out and the
    // airfield becomes its home once the server has answered.
    virtual void RequestHomeAirfield(PLANE& plane, int airfield, int spot) = 0;
    virtual void QueueSpotRelease(int airfield, int spot, int sizeClass) = 0;
    virtual void SendPlaneStart(int objectNumber, int airfield, int flag) = 0;
    virtual void SendRepairNotice(int scene) = 0;
    // The player's plane asks its airfield for service: true when a request went out.
    virtual bool RequestAirfieldService(PLANE& plane) = 0;
    // The mission's switch holding back the bomb, drop-tank and torpedo
    // releases of every plane but the player's.
    virtual bool StoreReleasesHeld() { return false; }
    // The player's plane was placed for a start with the throttle: the
    // player's controls take it (and the lever's place as their last).
    virtual void ResetPlayerControls(float /*throttle*/) {}
    // The local time of day as the clock shows it ("" unknown).
    virtual std::string ClockText() { return std::string(); }
    // A film records the planes standing on a floating airfield's deck:
    // taken onto it or released from it (the airfield's id), and each
    // step its place and its forward and up axes in the deck's frame.
    virtual void FilmDeckPassenger(PLANE& /*plane*/, int /*airfield*/, bool /*taken*/) {}
    virtual void FilmDeckPlace(PLANE& /*plane*/, int /*airfield*/, const VECTOR3& /*place*/,
                               const VECTOR3& /*forward*/, const VECTOR3& /*up*/) {}
};

}  // namespace PLANES
