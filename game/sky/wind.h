#pragma once

// The free-air wind: a horizontal vector that may change with time, made by
// model name from a parameter string ("Constant", "RotateConstant",
// "Rotate"). Every speed is clamped to 0..30.

#include <cstdint>
#include <memory>

#include "core/text/strings.h"

namespace SKY {

class WIND {
public:
    virtual ~WIND() = default;
    virtual std::unique_ptr<WIND> Clone() const = 0;
    // Recomputes direction, speed and vector at a clock value (ms).
    virtual void Update(std::uint32_t clockMs) = 0;

    float vector[2] = {0.0f, 0.0f};     // speed x direction
    float direction[2] = {1.0f, 0.0f};  // unit vector the wind blows towards
    float speed = 0.0f;                 // never negative
};

class CONSTANT_WIND : public WIND {
public:
    std::unique_ptr<WIND> Clone() const override { return std::make_unique<CONSTANT_WIND>(*this); }
    void Update(std::uint32_t) override {}
};

class ROTATE_CONSTANT_WIND : public WIND {
public:
    std::unique_ptr<WIND> Clone() const override { return std::make_unique<ROTATE_CONSTANT_WIND>(*this); }
    void Update(std::uint32_t clockMs) override;

    std::uint32_t periodMask = 0;
    float angularStep = 0.0f;
};

class ROTATE_WIND : public WIND {
public:
    std::unique_ptr<WIND> Clone() const override { return std::make_unique<ROTATE_WIND>(*this); }
    void Update(std::uint32_t clockMs) override;

    float meanSpeed = 0.0f;
    float speedAngularStep = 0.0f;
    float speedHalfRange = 0.0f;
    std::uint32_t speedPeriodMask = 0;
    float directionAngularStep = 0.0f;
    std::uint32_t directionPeriodMask = 0;
};

// One model's maker, listed by name; the three are static objects.
class WIND_FACTORY {
public:
    explicit WIND_FACTORY(const char* name);
    virtual ~WIND_FACTORY();
    WIND_FACTORY(const WIND_FACTORY&) = delete;
    WIND_FACTORY& operator=(const WIND_FACTORY&) = delete;

    virtual std::unique_ptr<WIND> Create(const char* parameters) const = 0;
    const CORE::STRING& Name() const { return name_; }
    const WIND_FACTORY* Next() const { return next_; }
    static const WIND_FACTORY* First();

private:
    CORE::STRING name_;
    WIND_FACTORY* next_ = nullptr;
    WIND_FACTORY* previous_ = nullptr;
};

// The model of that name (without regard to case) made from the parameter
// string; null for an unknown name.
std::unique_ptr<WIND> CreateWindByName(const char* name, const char* parameters);
// Whether a model of that name exists.
bool IsKnownWindName(const char* name);
// The wind a mission flies in: the named model, or a calm constant wind
// (logged) when the name is unknown.
std::unique_ptr<WIND> CreateCurrentWind(const char* name, const char* parameters);

// Turns of 2^time ms for the periodic models; time beyond 30 is clamped
// to 30 (the mask stays meaningful and the step non-zero).
std::uint32_t PeriodMask(std::int32_t time);
float PeriodStep(std::int32_t time);

}  // namespace SKY
