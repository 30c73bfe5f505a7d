/*
 * Builds the world header that BeginFilm writes as soon as a film is open. The clock fields are
 * filled first and need no definition. With one, three passes then add reality, weather and arena
 * settings to the same value, which is returned by value.
 */
#include "sortie/film/film_world_values.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "defs/game_def.h"
#include "prefs/game_config.h"
#include "sortie/film/film_world_fields.h"

namespace SORTIE {

namespace {

void Arena(FILM::WORLD_VALUES& world, const GAME_DEF& definition) {
    // The level is an index into the definition's physics sets, so it is clamped first: 5 becomes
    // 2 and -1 becomes 0. The header keeps the clamped level.
    world.physics = std::clamp(definition.physicsLevel, 0, 2);
    const auto& options = definition.physics[world.physics];
    // The count is the size of the header's array, so a physics set must hold at least that many
    // options.
    std::copy_n(options.begin(), world.realism.size(), world.realism.begin());
    // The sides are related by the alliances unless fewer than two groups are given.
    world.sidesRelated = definition.camps != nullptr && definition.camps->fewerThanTwoGroups == 0;
    world.killCreditPercent = definition.killCreditPercent;
    world.aa = definition.aa;
    world.aaQuality = definition.aaQuality;
    world.bomberGunnerQuality = definition.bomberGunnerQuality;
    world.tankSpeed = definition.tankSpeedMult;
    world.shipSpeed = definition.shipSpeedMult;
    world.trainSpeed = definition.trainSpeedMult;
    world.fighterRange = definition.rangeFighterPlane;
    world.bomberRange = definition.rangeBomberPlane;
    world.tankRange = definition.rangeTank;
    world.planeTagRange = definition.rangePlaneTag;
    world.otherTagRange = definition.rangeOtherTag;
    world.radarRange = definition.radarRangeMultiplier;
    world.oxygen = definition.oxygenAvailable != 0;
    world.oxygenLevel1 = definition.oxygenLevel1;
    world.oxygenLevel2 = definition.oxygenLevel2;
    world.headLimited = definition.headMovementLimited != 0;
    // Each entry is narrowed to one byte, so -1 would be stored as 255.
    for (int camp = 0; camp < GAME_DEF::kCamps; ++camp)
        world.camps[camp] = static_cast<std::uint8_t>(definition.translation[camp]);
}

}  // namespace

FILM::WORLD_VALUES FilmWorldValues(const GAME_DEF* definition, std::time_t now) {
    FILM::WORLD_VALUES world;
    // BeginFilm gives the same now to the writer's Open, so both start from one reading of the
    // clock.
    world.startTime = FILM::CalendarSeconds(now);
    world.frameTime = static_cast<std::int32_t>(GAME::GAME_TIME::GetFrameTime());
    world.localMinutes = static_cast<std::int16_t>(LocalTimeMinutes());
    if (definition != nullptr) {
        CopyFilmReality(world, *definition);
        CopyFilmWeather(world, *definition);
        Arena(world, *definition);
    }
    return world;
}

}  // namespace SORTIE
