/*
 * Owns the single rain of the current world and feeds it wind and plane velocity. DrawProgramRain
 * creates it on demand and steps it, and ProgramRainGone destroys it, after which a pointer from
 * ProgramRain must not be used.
 */
#include "sky/rain/program_rain.h"

#include <memory>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "planes/core/player_plane.h"
#include "sky/clouds/weather.h"
#include "sky/rain/rain_drawing.h"
#include "world/atmosphere/world_weather.h"

namespace SKY {

namespace {

constexpr int kLayeredDeck = 2;

class PROGRAM_RAIN_INPUTS : public RAIN_INPUTS {
public:
    VECTOR3 WindAtCamera() override { return GAME::Use<WORLD_WEATHER>().WindAt(camera); }
    bool PlayerVelocity(VECTOR3& velocity) override {
        const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
        velocity = plane != nullptr ? plane->GetVelocity() : VECTOR3{0, 0, 0};
        return true;  // a viewer without a plane hovers
    }
    VECTOR3 camera{0, 0, 0};
};

struct PROGRAM_RAIN {
    // Must stay declared before drawing, which keeps a reference to it; members are built in
    // declaration order.
    PROGRAM_RAIN_INPUTS inputs;
    RAIN_DRAWING drawing{inputs};
};

std::unique_ptr<PROGRAM_RAIN>& Rain() {
    static std::unique_ptr<PROGRAM_RAIN> rain;
    return rain;
}

}  // namespace

void DrawProgramRain(const MATRIX4& camera) {
    const WORLD_WEATHER_STATE& weather = WorldWeather();
    // Returning here keeps an existing rain, so it carries on when the layered deck is back.
    if (!weather.Built() || weather.CloudsType() != kLayeredDeck)
        return;
    if (!Rain())
        Rain() = std::make_unique<PROGRAM_RAIN>();
    // Set before Draw, because Draw may ask for the wind at this position.
    Rain()->inputs.camera = VECTOR3{camera.m[3][0], camera.m[3][1], camera.m[3][2]};
    Rain()->drawing.Draw(camera, static_cast<std::int32_t>(GAME::GAME_TIME::Now()), weather.UpperHeight());
}

void ProgramRainGone() {
    Rain().reset();
}

const RAIN_DRAWING* ProgramRain() {
    return Rain() ? &Rain()->drawing : nullptr;
}

}  // namespace SKY
