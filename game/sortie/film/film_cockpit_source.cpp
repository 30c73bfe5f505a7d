/*
 * Turns a film plane's recorded track and record values into the state a live plane's cockpit is
 * drawn from. ReadCockpitState sets the frame, view, units and clock, then asks its callback for
 * the plane and passes it to FillFilmCockpitState for the flight part. That function reads no
 * settings itself, and the film's overlays call it too, so needles and text show the same figures.
 */
#include "sortie/film/film_cockpit_source.h"

#include <algorithm>
#include <cmath>

#include "base/events/game_clock.h"
#include "cockpit/film_or_live.h"
#include "cockpit/view_state.h"
#include "flight/model/atmosphere.h"
#include "flight/model/attitude_angles.h"
#include "prefs/game_config.h"

namespace SORTIE {

namespace {

// The flight model's axes are (x, up, forward); the film's are the world's
// (x, forward, up).
VECTOR3 FlightAxes(const std::array<float, 3>& v) {
    return VECTOR3{v[0], v[2], v[1]};
}

float Dot(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// sqrt(density / 1.225): the indicated airspeed's share of the true one.
constexpr float kIndicatedFactor = 0.8161473f;

}  // namespace

void FillFilmCockpitState(const FILM_COCKPIT_PLANE& p, COCKPIT::CBN_DRAW_STATE& s) {
    const FILM::PLANE_TRACK& track = p.track;
    const FILM_COCKPIT_VALUES& v = p.values;
    // In the air: the airspeed needle reads the indicated airspeed.
    s.flightState = 1;
    // Film time is in thousandths: 2500 gives 2.5.
    s.time = static_cast<float>(p.time) * 0.001f;
    FLIGHT::ATTITUDE attitude;
    attitude.forward = FlightAxes(track.forward);
    attitude.up = FlightAxes(track.up);
    // The track holds only forward and up, so the right axis is rebuilt before the angles are
    // taken.
    FLIGHT::RebuildRightAxis(attitude);
    FLIGHT::UpdateAttitudeAngles(attitude);
    s.heading = attitude.heading, s.pitch = attitude.pitchAngle, s.bank = attitude.bank;
    const std::array<float, 3> position = FILM::TrackPosition(track, p.time);
    // The altitude counts from the ground at the start, but the air density below needs the full
    // height.
    s.altitude = ConvertAltitude(position[2] - p.startHeight);
    s.airDensity = FLIGHT::AirDensityAt(position[2]);
    const float speed = std::sqrt(Dot(track.velocity, track.velocity));
    const float forwardLength = std::sqrt(Dot(track.forward, track.forward));
    // The velocity's share along the nose. Dividing by the length allows for a forward vector that
    // is not exactly unit, and a zero one falls back to the whole speed.
    s.forwardAirVelocity = forwardLength > 0.0f ? Dot(track.velocity, track.forward) / forwardLength : speed;
    s.trueAirspeed = speed;
    // At a density of 1.225 the root is about 1; at a quarter of it, about 0.306, a true 100 reads
    // about 50.
    s.indicatedSpeed = std::sqrt(s.airDensity * kIndicatedFactor) * speed;
    s.horizontalSpeed =
        std::sqrt(track.velocity[0] * track.velocity[0] + track.velocity[1] * track.velocity[1]);
    s.verticalSpeed = track.velocity[2];
    // At least one engine, which also keeps the means below from dividing by zero.
    s.engineCount = std::clamp(p.engineCount, 1, COCKPIT::CBN_DRAW_STATE::kEngines);
    float power = 0.0f, throttle = 0.0f;
    s.anyEngineRunning = false;
    for (int k = 0; k < s.engineCount; ++k) {
        const FILM_COCKPIT_VALUES::ENGINE& e = v.engines[static_cast<std::size_t>(k)];
        s.enginePower[k] = e.power;
        s.engineRunning[k] = e.running;
        s.smoothedThrottle[k] = e.throttle;
        // The film has one throttle value per engine, so it serves as both the raw and the
        // smoothed one.
        s.engineThrottle[k] = e.throttle;
        s.anyEngineRunning = s.anyEngineRunning || e.running;
        power += e.power;
        throttle += e.throttle;
    }
    s.meanEnginePower = power / static_cast<float>(s.engineCount);
    s.meanSmoothedThrottle = s.meanThrottle = throttle / static_cast<float>(s.engineCount);
    for (int leg = 0; leg < COCKPIT::CBN_DRAW_STATE::kLegs; ++leg)
        s.gearExtension[leg] = v.gear[static_cast<std::size_t>(leg)];
    s.flapExtension = v.flaps;
    s.aileron = v.roll, s.rudder = v.yaw, s.elevator = v.pitch;
}

void FILM_COCKPIT_SOURCE::ReadCockpitState(COCKPIT::CBN_DRAW_STATE& s) const {
    s.frame = GAME::GAME_TIME::GetFrameTime();
    s.viewMode = COCKPIT::View().mode;
    s.metric = GameConfig().metric != 0;
    const int minutes = COCKPIT::GetMinuteOfDay();
    s.hour = minutes / 60, s.minute = minutes % 60;
    // Without a plane the flight fields keep whatever the caller's state held.
    if (const std::optional<FILM_COCKPIT_PLANE> plane = plane_())
        FillFilmCockpitState(*plane, s);
}

}  // namespace SORTIE
