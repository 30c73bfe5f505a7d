/*
 * Tells the running film recorder when a ship, train or tank enters or leaves the game, with its
 * values sampled at that moment. The watcher is registered for as long as it exists; both
 * callbacks try the three kinds in turn, and each sampler returns false for a unit of another
 * kind. With no recording running, nothing is sampled.
 */
#include "sortie/film/film_unit_watcher.h"

#include "base/events/game_clock.h"
#include "sortie/film/film_trains.h"
#include "sortie/film/program_film_recorder.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_types.h"
#include "units/tanks/tank_unit.h"
#include "units/trains/train.h"

#include <algorithm>
#include <cmath>

namespace SORTIE {

bool FilmTankSample(AI::GAME_UNIT& unit, FILM::UNIT_SAMPLE& sample) {
    const AI::TANK* tank = AI::AsTank(&unit);
    if (tank == nullptr)
        return false;
    const AI::TANK_MOTION& m = tank->Motion();
    sample.typeId = tank->Type().TypeNumber() & 255;
    // Masked to four bits, so a side of -1 is filmed as 15.
    sample.camp = tank->GetSide() & 15;
    sample.speed = m.speed;  // metres a 0.02 s step, as the views' speed times 0.02
    sample.position = {m.position.x, m.position.y, m.position.z};
    sample.forward = {m.forward.x, m.forward.y, m.forward.z};
    sample.frameTime = static_cast<std::int32_t>(GAME::GAME_TIME::GetFrameTime());
    return true;
}

namespace {

std::array<float, 3> ShipTriple(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

// Needs a freshly cleared sample, since it compares with the states already there and appends to
// the burning count. A ship without damage data leaves the sample as it is.
void FilmShipDamage(const AI::SHIP& ship, FILM::SHIP_SAMPLE& sample) {
    const AI::MY_SHIP_DAMAGE* damage = ship.Damage();
    if (damage == nullptr)
        return;
    // The film keeps 32 sections by place: more are folded pairwise, the
    // wetter one showing.
    const auto& sections = damage->Sections();
    const std::size_t count = sections.size();
    sample.sectionCount = static_cast<int>(std::min<std::size_t>(count, FILM::kShipSections));
    for (std::size_t i = 0; i < count; ++i) {
        const AI::SHIP_DAMAGE_SECTION& section = sections[i];
        // Scales the index down only when there are too many: with 40 sections and 32 places,
        // sections 0 and 1 both fall on place 0, and section 39 on place 31.
        const std::size_t j = count > FILM::kShipSections ? i * FILM::kShipSections / count : i;
        // A section with no volume counts as dry, which also avoids dividing by zero.
        const float full =
            section.volume > 0.0f ? std::clamp(section.water / section.volume, 0.0f, 1.0f) : 0.0f;
        // Water is filmed in 15 steps, and any water shows as at least 1: half full gives 7.5,
        // rounded to 8, while 1 percent would round to 0 and is raised to 1.
        const int state = full > 0.0f ? std::max(1, static_cast<int>(std::lround(full * 15.0f))) : 0;
        FILM::SHIP_SECTION& filmed = sample.sections[j];
        // The second test lets a dry section give its centre to a place still at 0; once a place
        // is wet, only a wetter section moves its point.
        if (state > filmed.state || filmed.state == 0) {
            filmed.state = std::max(filmed.state, state);
            filmed.point = ShipTriple(section.centre);
        }
    }
    for (int box = 0; box < 4; ++box) {
        if (ship.smokeEffect[box] == 0)
            continue;
        // Burning points are packed: if only boxes 1 and 3 smoke, they take entries 0 and 1. A box
        // at 40 percent gets strength 0.4.
        FILM::BURNING_POINT& point = sample.burning[static_cast<std::size_t>(sample.burningCount++)];
        point.point = ShipTriple(damage->Box(box).point);
        point.strength = static_cast<float>(damage->Box(box).percent) / 100.0f;
    }
}

}  // namespace

bool FilmShipSample(const AI::GAME_UNIT& unit, FILM::SHIP_SAMPLE& sample) {
    // A ship is reached through its group member, the unit the game knows; for other units the
    // sample is left untouched.
    const auto* member = dynamic_cast<const AI::SHIP_MEMBER*>(&unit);
    if (member == nullptr)
        return false;
    const AI::SHIP& ship = member->Ship();
    const AI::SHIP_MOTION& m = ship.Motion();
    // Cleared first so that nothing from an earlier ship stays in a reused sample, as the damage
    // and airfield parts are filled only when present.
    sample = FILM::SHIP_SAMPLE{};
    sample.typeId = ship.Type().record.NetTypeCode() & 255;
    sample.camp = ship.side & 15;
    sample.speed = m.speed;
    sample.position = ShipTriple(m.position);
    sample.forward = ShipTriple(m.forward);
    sample.up = ShipTriple(m.up);
    sample.frameTime = static_cast<std::int32_t>(GAME::GAME_TIME::GetFrameTime());
    sample.destroyed = ship.dead;
    sample.network = ship.IsReplica();
    FilmShipDamage(ship, sample);
    if (ship.Deck() != nullptr && ship.Deck()->Airfield() != nullptr) {
        sample.airfield = ship.Deck()->Airfield()->id & 255;
        sample.airfieldFlag = ship.Deck()->Airfield()->state == 1;
    }
    return true;
}

FILM_UNIT_WATCHER::FILM_UNIT_WATCHER() {
    // The list is given this very object, so the destructor must take it out again before the
    // memory goes.
    AI::AddUnitLifeWatcher(*this);
}

FILM_UNIT_WATCHER::~FILM_UNIT_WATCHER() {
    AI::RemoveUnitLifeWatcher(*this);
}

void FILM_UNIT_WATCHER::UnitEntered(AI::GAME_UNIT& unit) {
    PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
    FILM::SHIP_SAMPLE ship;
    if (recorder != nullptr && FilmShipSample(unit, ship))
        recorder->ShipBorn(static_cast<const AI::GAME_UNIT*>(&unit), ship);
    // The key is the train's own address, not the unit's, because GatherFilmTrains uses the same
    // one for trains present at the film's start; a different key would not match its entry.
    if (const AI::TRAIN* train = AI::AsTrain(&unit); recorder != nullptr && train != nullptr)
        recorder->TrainBorn(static_cast<const void*>(train), FilmTrainSample(*train));
    FILM::UNIT_SAMPLE sample;
    if (recorder != nullptr && FilmTankSample(unit, sample))
        recorder->UnitBorn(
            FILM::LIVE_UNIT{static_cast<const AI::GAME_UNIT*>(&unit), FILM::UNIT_KIND::TANK, sample});
}

// The unit is still readable here, so its last values go with its departure. The keys must be
// those of UnitEntered for the recorder to pair the two.
void FILM_UNIT_WATCHER::UnitLeft(AI::GAME_UNIT& unit, int /*reason*/) {
    PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
    FILM::SHIP_SAMPLE ship;
    if (recorder != nullptr && FilmShipSample(unit, ship))
        recorder->ShipGone(static_cast<const AI::GAME_UNIT*>(&unit), ship);
    if (const AI::TRAIN* train = AI::AsTrain(&unit); recorder != nullptr && train != nullptr)
        recorder->TrainGone(static_cast<const void*>(train), FilmTrainSample(*train));
    FILM::UNIT_SAMPLE sample;
    if (recorder != nullptr && FilmTankSample(unit, sample))
        recorder->UnitGone(static_cast<const AI::GAME_UNIT*>(&unit), sample);
}

}  // namespace SORTIE
