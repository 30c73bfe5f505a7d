#pragma once

// WIND_SOCK_DRAW_CNTRL: turns the "Rudder" part of a wind sock's model into
// the wind and droops it by the wind's speed (upright from 10 m/s, hanging
// at -85.5 degrees up to 0.5 m/s). The wind is sampled at the sock every
// 20 s of game time, and at once after a mission is re-entered.

#include <cstdint>

#include "core/maths/vector.h"
#include "core/runtime/controller.h"

class WIND_SOCK_DRAW_CNTRL : public OBJECTCONTROLLERQ<WIND_SOCK_DRAW_CNTRL> {
public:
    static constexpr const char kClassName[] = "WIND_SOCK_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "WIND_SOCK_DRAW_CNTRL";
    static constexpr std::uint32_t kSamplePeriod = 20001;

    // The wind at a point of the world (the environment wind unless replaced).
    using WIND_AT_POINT = VECTOR3 (*)(const VECTOR3& point);
    static WIND_AT_POINT SetWindSource(WIND_AT_POINT source);

    // The first object of the owner's subtree whose render object is "Rudder".
    void Attach(OBJECT& owner) override;
    // 0 without a rudder; otherwise turns and droops it and answers 1.
    int Process(OBJECT& owner) override;
    // Samples the wind at the next step.
    void ResampleWind() { lastSample_ = 0; }

    // The droop in radians for a wind speed.
    static float Droop(float speed);

    OBJECT* Rudder() const { return rudder_; }
    float WindSpeed() const { return windSpeed_; }

private:
    OBJECT* rudder_ = nullptr;
    VECTOR3 wind_{0, 0, 0};
    float windSpeed_ = 0.0f;
    float initialHeading_ = 0.0f;
    std::uint32_t lastSample_ = 0;
    int headingWanted_ = 1;
};

// The draw controller of ground objects: stays on the model and changes nothing.
class TRN_O_DRAW_CNTRL : public OBJECTCONTROLLERQ<TRN_O_DRAW_CNTRL> {
public:
    static constexpr const char kClassName[] = "TRN_O_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_TRN_O_DRAW";
    int Process(OBJECT&) override { return 1; }
};
