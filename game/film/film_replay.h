#pragma once

// What the film player asks of the replayed objects (the film playback
// builds them; until then the shell installs a stand-in that shows
// nothing): film planes made and removed by their birth and death records,
// the plane records applied to an existing plane, every other record as it
// is. Each call says the playing direction.

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct FILM_REPLAY {
    static constexpr const char* kInterfaceName = "FILM_REPLAY";
    static constexpr int kInterfaceVersion = 1;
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
};
