#pragma once

// What the film player asks of the replayed objects (the film playback
// builds them; until then the shell installs a stand-in that shows
// nothing): film planes made and removed by their birth and death records,
// the plane records applied to an existing plane, every other record as it
// is. Each call says the playing direction. Also the live scene that the
// film's general records set: the world, the view (while the viewer does
// not steer it), the placed camera, scene sides, sounds and clocks, and the
// guns of the replayed objects that the gun and turret records aim and fire.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "film/film_unit_sample.h"

namespace FILM {
class FILM_GUN;
}

struct FILM_REPLAY {
    static constexpr const char* kInterfaceName = "FILM_REPLAY";
    static constexpr int kInterfaceVersion = 3;
    virtual ~FILM_REPLAY();

    struct PLANE_BIRTH {
        int number = 0;
        int typeIndex = 0;
        bool player = false;
        std::array<float, 3> position{};
        std::array<std::uint8_t, 24> flightBlock{};
        std::uint32_t flightStep = 0;
        std::string name;
    };
    using RECORD = std::span<const std::uint8_t>;

    virtual void CreatePlane(const PLANE_BIRTH& birth) = 0;
    virtual void DestroyPlane(int number, bool player) = 0;
    // A record naming an existing film plane (state, camp, events).
    virtual void PlaneRecord(int number, RECORD record, bool forward) = 0;
    // Any other record of opcode 10 or more.
    virtual void Record(RECORD record, bool forward) = 0;
    // The opening was played and the film starts; the film has ended.
    virtual void Started() = 0;
    virtual void Stopped() = 0;

    // Record 10 as it is: the film's game definition, wind, clock and world.
    virtual void WorldHeader(RECORD record) = 0;
    virtual void SetViewMode(int mode) = 0;
    // A view value by its record: 16-20 and 28 two angles, 21-23 and 29 one
    // value (second 0).
    virtual void SetViewValues(int opcode, float first, float second) = 0;
    // The player-in-plane flag and the watched plane (-1: none).
    virtual void SetPlayerInPlane(bool inPlane, int watchedPlane) = 0;
    // The placed camera: position, then its forward, up and side axes.
    virtual void SetPlacedCamera(const std::array<float, 3>& position,
                                 const std::array<std::array<float, 3>, 3>& axes) = 0;
    virtual void SetSceneSide(int scene, int side) = 0;
    virtual void PlaySound(int sound) = 0;
    // The clock bases: frame time, calendar seconds, start minute of the day.
    virtual void ClockChanged(std::int32_t frameTime, std::uint32_t calendar, int startMinute) = 0;
    // The gun a gun record (163-176) names by its owner field, and a plane's
    // turret; null when there is none.
    virtual FILM::FILM_GUN* Gun(int opcode, std::uint16_t owner) = 0;
    virtual FILM::FILM_GUN* Turret(int plane, int turret) = 0;

    // Film tanks, soldiers and road cars, each kind numbered on its own.
    struct UNIT_BIRTH {
        FILM::UNIT_KIND kind = FILM::UNIT_KIND::TANK;
        int number = 0;
        int typeId = 0;
        int camp = 0;
        float speed = 0.0f;
        bool objectFlag = false;
        bool turning = false;
    };
    virtual void CreateUnit(const UNIT_BIRTH& birth) = 0;
    virtual void DestroyUnit(FILM::UNIT_KIND kind, int number) = 0;
    // The film unit's scene position, which the turn deltas move on from.
    virtual std::array<float, 3> UnitPosition(FILM::UNIT_KIND kind, int number) = 0;
    // Places the unit at the position facing forward at film time; while
    // turning it waits for the next record, else it moves on by its speed
    // every 20 ms of film time.
    virtual void SetUnitPose(FILM::UNIT_KIND kind, int number, const std::array<float, 3>& position,
                             const std::array<float, 3>& forward, bool turning, std::int32_t filmTime) = 0;
    // Distance per 20 ms along the unit's forward axis.
    virtual void SetUnitSpeed(FILM::UNIT_KIND kind, int number, float speed) = 0;
};
