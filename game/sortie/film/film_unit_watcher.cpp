#include "sortie/film/film_unit_watcher.h"

#include "base/events/game_clock.h"
#include "sortie/film/film_trains.h"
#include "sortie/film/program_film_recorder.h"
#include "units/tanks/tank_unit.h"
#include "units/trains/train.h"

namespace SORTIE {

bool FilmTankSample(AI::GAME_UNIT& unit, FILM::UNIT_SAMPLE& sample) {
    const AI::TANK* tank = AI::AsTank(&unit);
    if (tank == nullptr)
        return false;
    const AI::TANK_MOTION& m = tank->Motion();
    sample.typeId = tank->Type().TypeNumber() & 255;
    sample.camp = tank->GetSide() & 15;
    sample.speed = m.speed;  // metres a 0.02 s step, as the views' speed times 0.02
    sample.position = {m.position.x, m.position.y, m.position.z};
    sample.forward = {m.forward.x, m.forward.y, m.forward.z};
    sample.frameTime = static_cast<std::int32_t>(GAME::GAME_TIME::GetFrameTime());
    return true;
}

FILM_UNIT_WATCHER::FILM_UNIT_WATCHER() {
    AI::AddUnitLifeWatcher(*this);
}

FILM_UNIT_WATCHER::~FILM_UNIT_WATCHER() {
    AI::RemoveUnitLifeWatcher(*this);
}

void FILM_UNIT_WATCHER::UnitEntered(AI::GAME_UNIT& unit) {
    PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
    if (const AI::TRAIN* train = AI::AsTrain(&unit); recorder != nullptr && train != nullptr)
        recorder->TrainBorn(static_cast<const void*>(train), FilmTrainSample(*train));
    FILM::UNIT_SAMPLE sample;
    if (recorder != nullptr && FilmTankSample(unit, sample))
        recorder->UnitBorn(
            FILM::LIVE_UNIT{static_cast<const AI::GAME_UNIT*>(&unit), FILM::UNIT_KIND::TANK, sample});
}

void FILM_UNIT_WATCHER::UnitLeft(AI::GAME_UNIT& unit, int /*reason*/) {
    PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
    if (const AI::TRAIN* train = AI::AsTrain(&unit); recorder != nullptr && train != nullptr)
        recorder->TrainGone(static_cast<const void*>(train), FilmTrainSample(*train));
    FILM::UNIT_SAMPLE sample;
    if (recorder != nullptr && FilmTankSample(unit, sample))
        recorder->UnitGone(static_cast<const AI::GAME_UNIT*>(&unit), sample);
}

}  // namespace SORTIE
