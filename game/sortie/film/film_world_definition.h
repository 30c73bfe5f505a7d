#pragma once

// A played film's world as its world header sets it: the film's own game
// definition made current while the film plays (the one before put back
// when it ends), the weather told of it, the wind made from its wind model
// and the world clock started from its date, time, speeds and start time;
// then, as the film time moves either way, the film clock drives the world
// clock (the sky refreshed each refresh interval of film time) and the
// wind model's clock.

#include <cstdint>
#include <memory>

#include "film/samples/film_world_sample.h"
#include "mission/core/mission_world_time.h"

class GAME_DEF;

namespace SORTIE {

// The film's game definition: the defaults with every value the header
// carries written over them, its weather checked as outside input.
std::unique_ptr<GAME_DEF> FilmGameDef(const FILM::WORLD_VALUES& world);

class FILM_WORLD_DEFINITION {
public:
    FILM_WORLD_DEFINITION();
    ~FILM_WORLD_DEFINITION();
    FILM_WORLD_DEFINITION(const FILM_WORLD_DEFINITION&) = delete;
    FILM_WORLD_DEFINITION& operator=(const FILM_WORLD_DEFINITION&) = delete;

    // The world header read: the film's definition current, the wind and
    // the world clock made, both brought to the film time.
    void Apply(const FILM::WORLD_VALUES& world, std::int32_t filmTime);
    // The clock bases of the header or a clock record: the game time and
    // the calendar second at the film's start; wind and clock follow at once.
    void SetClockBases(std::int32_t frameTime, std::uint32_t calendar, std::int32_t filmTime);
    // Every played frame: the world clock refreshed once the film time is
    // an interval away from its last refresh (forwards or backwards), the
    // wind's clock likewise.
    void Follow(std::int32_t filmTime);
    // The film ended: the definition before it is current again (unless
    // the program has put another in its place meanwhile).
    void End();

    bool Active() const { return film_ != nullptr; }
    // The world clock's refresh interval in film milliseconds (0: none).
    std::uint32_t RefreshMs() const { return clock_.PeriodMs(); }

private:
    void Refresh(std::int32_t filmTime);
    void RefreshWind(std::int32_t filmTime);

    GAME_DEF* film_ = nullptr;
    std::unique_ptr<GAME_DEF> before_;
    MISSION_LOOP::MISSION_WORLD_TIME clock_;
    std::int32_t frameTime_ = 0;
    std::uint32_t calendar_ = 0;
    std::int32_t refreshedAt_ = 0, windAt_ = 0;
};

}  // namespace SORTIE
