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

namespace FILM {
class FILM_GUN;
}

struct FILM_REPLAY {
    static constexpr const char* kInterfaceName = "FILM_REPLAY";
    static constexpr int kInterfaceVersion = 2;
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
};
