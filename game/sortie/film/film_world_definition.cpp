#include "sortie/film/film_world_definition.h"

#include <algorithm>
#include <cstdlib>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "sortie/film/film_world_fields.h"
#include "world/atmosphere/world_weather.h"

namespace SORTIE {

namespace {

// The wind model follows the film clock as often as the flight's timers
// move it on.
constexpr std::int32_t kWindPeriodMs = 59000;

void Arena(GAME_DEF& d, const FILM::WORLD_VALUES& w) {
    d.physicsLevel = std::clamp(w.physics, 0, 2);
    std::copy(w.realism.begin(), w.realism.end(), d.physics[d.physicsLevel].begin());
    // The film's own side relation answers while it plays.
    if (d.camps != nullptr)
        d.camps->fewerThanTwoGroups = w.sidesRelated ? 0 : 1;
    d.killCreditPercent = w.killCreditPercent;
    d.aa = w.aa;
    d.aaQuality = w.aaQuality;
    d.bomberGunnerQuality = w.bomberGunnerQuality;
    d.tankSpeedMult = w.tankSpeed;
    d.shipSpeedMult = w.shipSpeed;
    d.trainSpeedMult = w.trainSpeed;
    d.rangeFighterPlane = w.fighterRange;
    d.rangeBomberPlane = w.bomberRange;
    d.rangeTank = w.tankRange;
    d.rangePlaneTag = w.planeTagRange;
    d.rangeOtherTag = w.otherTagRange;
    d.radarRangeMultiplier = w.radarRange;
    d.oxygenAvailable = w.oxygen ? 1 : 0;
    d.oxygenLevel1 = w.oxygenLevel1;
    d.oxygenLevel2 = w.oxygenLevel2;
    d.headMovementLimited = w.headLimited ? 1 : 0;
    for (int camp = 0; camp < GAME_DEF::kCamps; ++camp) d.translation[camp] = w.camps[camp];
}

// The weather's answer to a new current definition: its clouds and rain
// built again while a world stands.
void TellDefinitionListeners() {
    if (WORLD_WEATHER* weather = GAME::Installed<WORLD_WEATHER>())
        weather->RebuildWeather();
}

}  // namespace

std::unique_ptr<GAME_DEF> FilmGameDef(const FILM::WORLD_VALUES& world) {
    auto definition = std::make_unique<GAME_DEF>();
    definition->creationCalendarTime = world.startTime;
    CopyFilmReality(*definition, world);
    CopyFilmWeather(*definition, world);
    Arena(*definition, world);
    CheckWeatherRules(*definition);
    definition->Pack();
    return definition;
}

FILM_WORLD_DEFINITION::FILM_WORLD_DEFINITION() = default;

FILM_WORLD_DEFINITION::~FILM_WORLD_DEFINITION() {
    End();
}

void FILM_WORLD_DEFINITION::Apply(const FILM::WORLD_VALUES& world, std::int32_t filmTime) {
    std::unique_ptr<GAME_DEF> definition = FilmGameDef(world);
    GAME_DEF& made = *definition;
    // A header read again (the film played back over its start) replaces
    // the film's own with the same values: the program's stays kept, and
    // the weather, built from the same, is not built again.
    const bool first = film_ == nullptr || CurrentGameDef() != film_;
    if (first)
        before_ = TakeCurrentGameDef();
    film_ = definition.get();
    SetCurrentGameDef(std::move(definition));
    if (first)
        TellDefinitionListeners();
    if (WORLD_WEATHER* weather = GAME::Installed<WORLD_WEATHER>())
        weather->ReplaceWind(made.windName.c_str(), made.windParam.c_str());
    // The world clock starts at the film's start time; the sky's place and
    // time zone are the film definition's.
    if (WORLD_CLOCK* clock = GAME::Installed<WORLD_CLOCK>())
        clock_.Init(*clock, made, world.startTime);
    Refresh(filmTime);
    RefreshWind(filmTime);
    if (first)
        TellDefinitionListeners();
}

void FILM_WORLD_DEFINITION::SetClockBases(std::int32_t frameTime, std::uint32_t calendar,
                                          std::int32_t filmTime) {
    frameTime_ = frameTime;
    calendar_ = calendar;
    if (!Active())
        return;
    Refresh(filmTime);
    RefreshWind(filmTime);
}

void FILM_WORLD_DEFINITION::Follow(std::int32_t filmTime) {
    if (!Active())
        return;
    const std::uint32_t period = clock_.PeriodMs();
    if (period != 0 && std::abs(static_cast<std::int64_t>(filmTime) - refreshedAt_) >= period)
        Refresh(filmTime);
    if (std::abs(static_cast<std::int64_t>(filmTime) - windAt_) >= kWindPeriodMs)
        RefreshWind(filmTime);
}

void FILM_WORLD_DEFINITION::Refresh(std::int32_t filmTime) {
    refreshedAt_ = filmTime;
    if (WORLD_CLOCK* clock = GAME::Installed<WORLD_CLOCK>())
        clock_.SetSkyAt(*clock, calendar_ + static_cast<std::uint32_t>(std::max(filmTime, 0) / 1000));
}

void FILM_WORLD_DEFINITION::RefreshWind(std::int32_t filmTime) {
    windAt_ = filmTime;
    if (WORLD_WEATHER* weather = GAME::Installed<WORLD_WEATHER>())
        weather->SetWindClock(static_cast<std::uint32_t>(frameTime_) + static_cast<std::uint32_t>(filmTime));
}

void FILM_WORLD_DEFINITION::End() {
    if (film_ == nullptr)
        return;
    // The program may have dropped the film's definition or put its own in
    // its place; only the film's own gives way to the one kept.
    GAME_DEF* current = CurrentGameDef();
    if (current == film_ || current == nullptr)
        SetCurrentGameDef(std::move(before_));
    before_.reset();
    film_ = nullptr;
    clock_.Forget();
}

}  // namespace SORTIE
