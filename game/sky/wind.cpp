/*
 * Makes winds from a model name and a parameter string, and computes their state from a
 * millisecond clock. Factories link themselves into one shared list when constructed; a lookup
 * walks that list, and the factory it finds parses the parameters into a new wind. The periodic
 * models keep a mask and a step instead of an accumulated angle, so Update can be called with
 * clock values in any order. Speed, direction and vector must agree, so SetVector comes last
 * wherever speed or direction is set.
 */
#include "sky/wind.h"

#include <algorithm>
#include <cmath>

#include "base/param_string.h"
#include "core/base/debug_log.h"
#include "flight/model/fast_maths.h"

namespace SKY {

namespace {

constexpr float kMostSpeed = 30.0f;
constexpr double kDegree = 0.017453292519943295;
constexpr double kTurn = 6.283185307179586;
constexpr std::int32_t kLongestTime = 30;

// A local static is ready at the first call, even from the constructor of a static factory. It is
// returned by reference so that the constructor and destructor can replace the head.
WIND_FACTORY*& Head() {
    static WIND_FACTORY* head = nullptr;
    return head;
}

float ClampedSpeed(float speed) {
    return std::clamp(speed, 0.0f, kMostSpeed);
}

// The result is 0..30 for any input, which keeps 1u << result well defined: 42 gives 10, 31 gives
// 30 and -1 (low bits 31) gives 30.
std::int32_t ClampedTime(std::int32_t time) {
    // The shift count is taken modulo 32; past 2^30 the turn is not meaningful.
    return std::min(time & 31, kLongestTime);
}

void SetVector(WIND& wind) {
    wind.vector[0] = wind.speed * wind.direction[0];
    wind.vector[1] = wind.speed * wind.direction[1];
}

// Masking is the remainder by a power of two and comes before the conversion to float, which keeps
// periods up to 2^24 ms exact. Since 2^32 is a multiple of every such period, the clock's own wrap
// causes no jump in phase.
float Phase(std::uint32_t clockMs, std::uint32_t mask, float step) {
    return static_cast<float>(clockMs & mask) * step;
}

class CONSTANT_WIND_FACTORY : public WIND_FACTORY {
public:
    CONSTANT_WIND_FACTORY() : WIND_FACTORY("Constant") {}
    std::unique_ptr<WIND> Create(const char* parameters) const override {
        GAME::PARAM_STRING p;
        p.Parse(parameters);
        p.SelectGroup(nullptr);
        auto wind = std::make_unique<CONSTANT_WIND>();
        wind->speed = ClampedSpeed(p.GetFloat("Speed", 0.0f));
        // Turns a compass angle, clockwise from +y, into the anticlockwise angle from +x that cos
        // and sin expect: Dir=0 gives (0, 1), Dir=90 gives (1, 0).
        const double angle = (90.0 - static_cast<double>(p.GetInt("Dir", 0))) * kDegree;
        wind->direction[0] = static_cast<float>(std::cos(angle));
        wind->direction[1] = static_cast<float>(std::sin(angle));
        SetVector(*wind);
        return wind;
    }
};

class ROTATE_CONSTANT_WIND_FACTORY : public WIND_FACTORY {
public:
    ROTATE_CONSTANT_WIND_FACTORY() : WIND_FACTORY("RotateConstant") {}
    std::unique_ptr<WIND> Create(const char* parameters) const override {
        GAME::PARAM_STRING p;
        p.Parse(parameters);
        p.SelectGroup(nullptr);
        auto wind = std::make_unique<ROTATE_CONSTANT_WIND>();
        wind->speed = ClampedSpeed(p.GetFloat("Speed", 0.0f));
        const std::int32_t time = p.GetInt("Time", 24);
        wind->periodMask = PeriodMask(time);
        wind->angularStep = PeriodStep(time);
        // The direction is still the default (1, 0), which is also the direction at phase 0, so
        // the vector is usable before the first Update.
        SetVector(*wind);
        return wind;
    }
};

class ROTATE_WIND_FACTORY : public WIND_FACTORY {
public:
    ROTATE_WIND_FACTORY() : WIND_FACTORY("Rotate") {}
    std::unique_ptr<WIND> Create(const char* parameters) const override {
        GAME::PARAM_STRING p;
        p.Parse(parameters);
        auto wind = std::make_unique<ROTATE_WIND>();
        // Both groups have a "Time", so the group must be selected before its values are read.
        p.SelectGroup("Speed");
        const float least = ClampedSpeed(p.GetFloat("Min", 0.0f));
        const float most = ClampedSpeed(p.GetFloat("Max", 0.0f));
        const std::int32_t speedTime = p.GetInt("Time", 22);
        // Min=2 and Max=6 become 4 and 2, and the speed swings as 4 + 2 cos. Because both ends
        // were clamped first, the whole swing stays within 0..30.
        wind->meanSpeed = (least + most) * 0.5f;
        wind->speedHalfRange = (most - least) * 0.5f;
        wind->speedPeriodMask = PeriodMask(speedTime);
        wind->speedAngularStep = PeriodStep(speedTime);
        p.SelectGroup("Rotate");
        const std::int32_t rotateTime = p.GetInt("Time", 24);
        wind->directionPeriodMask = PeriodMask(rotateTime);
        wind->directionAngularStep = PeriodStep(rotateTime);
        // The cosine is 1 at phase 0, so the wind starts at Max.
        wind->speed = wind->meanSpeed + wind->speedHalfRange;
        SetVector(*wind);
        return wind;
    }
};

// Constructing these objects is what registers the models. Each goes to the front of the list, so
// of the three "Rotate" is met first. A lookup from another file's static initialiser may run
// before them.
const CONSTANT_WIND_FACTORY constantFactory;
const ROTATE_CONSTANT_WIND_FACTORY rotateConstantFactory;
const ROTATE_WIND_FACTORY rotateFactory;

}  // namespace

// Time 10 gives 1023. Time 0 gives 0, which holds the phase at 0, so such a wind does not turn.
std::uint32_t PeriodMask(std::int32_t time) {
    return (1u << ClampedTime(time)) - 1u;
}

// Radians per millisecond: a full turn divided by the period. Mask and step must come from the
// same time value, or the phase would jump where the mask wraps.
float PeriodStep(std::int32_t time) {
    return static_cast<float>(kTurn / static_cast<double>(1u << ClampedTime(time)));
}

void ROTATE_CONSTANT_WIND::Update(std::uint32_t clockMs) {
    const float phase = Phase(clockMs, periodMask, angularStep);
    direction[0] = FLIGHT::FastCos(phase);
    direction[1] = FLIGHT::FastSin(phase);
    SetVector(*this);
}

// Speed and direction run on separate periods. With mean 4, half range 2 and a speed period of
// 4096 ms, clock 2048 has a cosine of -1 and gives speed 2.
void ROTATE_WIND::Update(std::uint32_t clockMs) {
    speed = meanSpeed + speedHalfRange * FLIGHT::FastCos(Phase(clockMs, speedPeriodMask, speedAngularStep));
    const float phase = Phase(clockMs, directionPeriodMask, directionAngularStep);
    direction[0] = FLIGHT::FastCos(phase);
    direction[1] = FLIGHT::FastSin(phase);
    SetVector(*this);
}

// Adds the new factory at the front. Its previous_ stays null, which the destructor takes as the
// mark of the head.
WIND_FACTORY::WIND_FACTORY(const char* name) : name_(name) {
    next_ = Head();
    if (next_ != nullptr)
        next_->previous_ = this;
    Head() = this;
}

WIND_FACTORY::~WIND_FACTORY() {
    if (previous_ != nullptr)
        previous_->next_ = next_;
    else
        Head() = next_;
    if (next_ != nullptr)
        next_->previous_ = previous_;
}

const WIND_FACTORY* WIND_FACTORY::First() {
    return Head();
}

namespace {
// The walk starts at the newest factory, so of two with the same name the later one is found.
const WIND_FACTORY* FindFactory(const char* name) {
    if (name == nullptr)
        return nullptr;
    for (const WIND_FACTORY* f = WIND_FACTORY::First(); f != nullptr; f = f->Next())
        if (f->Name().CompareNoCase(name) == 0)
            return f;
    return nullptr;
}
}  // namespace

std::unique_ptr<WIND> CreateWindByName(const char* name, const char* parameters) {
    const WIND_FACTORY* factory = FindFactory(name);
    // Factories are handed an empty string in place of null, so Create need not handle null
    // parameters.
    return factory != nullptr ? factory->Create(parameters != nullptr ? parameters : "") : nullptr;
}

bool IsKnownWindName(const char* name) {
    return FindFactory(name) != nullptr;
}

std::unique_ptr<WIND> CreateCurrentWind(const char* name, const char* parameters) {
    if (std::unique_ptr<WIND> wind = CreateWindByName(name, parameters))
        return wind;
    DebugLogPrintf(nullptr, "Unknown wind model \"%s\": calm\n", name != nullptr ? name : "");
    // A default constant wind has speed 0 and a zero vector, and its Update changes nothing, so
    // the caller gets a usable wind even for a null name.
    return std::make_unique<CONSTANT_WIND>();
}

}  // namespace SKY
