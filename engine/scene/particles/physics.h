#pragma once

// PHYSICS: a controller that moves its object as a simple rigid body. Each
// frame it integrates velocity and angular velocity (in the object's own
// frame) from the accelerations of its actions in fixed steps (0.025 s;
// 0.1666 s after a stall longer than 6.66 s), moves and turns the object's
// local matrix, and lets collision actions bounce it off the terrain and the
// world's objects. STD_PHYSICS adds a throttle-driven force and is read from
// "C_STD_PHYSICS" keyword files (physics_factory.cpp). World Z is up.

#include <memory>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/runtime/controller.h"

class PHYSICS;

// Every component below 0.00001 in magnitude.
bool IsNegligible(const VECTOR3& v);

struct PHYSICS_PARAMETERS {
    VECTOR3 CoefAirFriction{0, 0, 0};
    VECTOR3 CoefRotationAirFriction{0, 0, 0};
    float Bounce = 1.0f;
};

class PHYSICS_LISTENER {
public:
    virtual ~PHYSICS_LISTENER() = default;
    virtual void OnCollision(OBJECT& object, float impact, OBJECT* contact, void* contactData) = 0;
    virtual PHYSICS_LISTENER* Clone() const = 0;
};

class PHYSICS_DRIVER {
public:
    virtual ~PHYSICS_DRIVER() = default;
    // False removes and deletes the driver.
    virtual bool Drive(PHYSICS& physics, OBJECT& object, double step) = 0;
    virtual PHYSICS_DRIVER* Clone() const = 0;
    virtual int Reset(PHYSICS& physics, int argument) = 0;
};

class PHYSICS_STEP_HOOK {
public:
    virtual ~PHYSICS_STEP_HOOK() = default;
    virtual PHYSICS_STEP_HOOK* Clone() const = 0;
    virtual void BeforeStep(PHYSICS& physics, OBJECT& object) = 0;
};

class PHYSICS : public OBJECTCONTROLLERQ<PHYSICS> {
public:
    static constexpr const char kClassName[] = "PHYSICS";
    static constexpr const char kTypeName[] = "C_PHYSICS";

    class ACTION {
    public:
        virtual ~ACTION() = default;
        virtual void Prepare(const MATRIX4& inverseLocal) { (void)inverseLocal; }
        virtual ACTION* Clone() const = 0;
        // The caller zeroes both outputs.
        virtual void Accelerate(const MATRIX4& local, const VECTOR3& velocity, const VECTOR3& angularVelocity,
                                const PHYSICS_PARAMETERS& parameters, VECTOR3& linear, VECTOR3& angular,
                                double step) = 0;
        virtual bool Collide(OBJECT& object, VECTOR3& velocity, VECTOR3& angularVelocity,
                             const PHYSICS_PARAMETERS& parameters, VECTOR3 corners[8], float radius,
                             OBJECT*& contact, void*& contactData, double step) {
            (void)object, (void)velocity, (void)angularVelocity, (void)parameters, (void)corners,
                (void)radius;
            (void)contact, (void)contactData, (void)step;
            return false;
        }
        virtual void Reset(PHYSICS& physics, int argument) { (void)physics, (void)argument; }
    };

    PHYSICS() = default;
    PHYSICS(const PHYSICS& other);
    PHYSICS& operator=(const PHYSICS&) = delete;

    int Process(OBJECT& owner) override;
    void Attach(OBJECT& owner) override;
    virtual int Reset(int argument);

    // Fine and coarse steps, and the frame time above which the coarse one is used.
    static constexpr double kStep = 0.025;
    static constexpr double kCoarseStep = 0.1666;
    static constexpr double kCoarseAbove = 6.66;

    VECTOR3 velocity{0, 0, 0};
    VECTOR3 angularVelocity{0, 0, 0};
    VECTOR3 lastAcceleration{0, 0, 0};
    VECTOR3 lastAngularAcceleration{0, 0, 0};
    double lastTime = 0;
    PHYSICS_PARAMETERS parameters;
    std::unique_ptr<PHYSICS_LISTENER> listener;
    CORE::ARRAY<std::unique_ptr<ACTION>> actions;
    int enabled = 1;
    int stepCount = 0;  // integration steps run so far

protected:
    void Integrate(OBJECT& owner, double step);
    void CollisionStage(OBJECT& owner, double step);
};

class STD_PHYSICS : public PHYSICS {
public:
    static constexpr const char kTypeName[] = "C_STD_PHYSICS";

    // One FORCE action first in the list.
    STD_PHYSICS();
    STD_PHYSICS(const STD_PHYSICS& other);

    int Process(OBJECT& owner) override;
    OBJECT_CONTROLLER* Clone() const override { return new STD_PHYSICS(*this); }
    const CORE::STRING& GetTypeName() const override;
    int Reset(int argument) override;

    // MaxAcceleration × throttle and MaxRAcceleration × rotation throttle
    // while linked to a step.
    class FORCE : public ACTION {
    public:
        ACTION* Clone() const override { return new FORCE(); }
        void Accelerate(const MATRIX4&, const VECTOR3&, const VECTOR3&, const PHYSICS_PARAMETERS&,
                        VECTOR3& linear, VECTOR3& angular, double step) override;
        STD_PHYSICS* physics = nullptr;
        OBJECT* object = nullptr;
    };

    std::unique_ptr<PHYSICS_DRIVER> driver;
    std::unique_ptr<PHYSICS_STEP_HOOK> stepHook;
    VECTOR3 MaxAcceleration{0, 0, 0};
    VECTOR3 MaxRAcceleration{0, 0, 0};
    VECTOR3 throttle{0, 0, 0};
    VECTOR3 rotationThrottle{0, 0, 0};

private:
    FORCE& Force() { return static_cast<FORCE&>(*actions[0]); }
};

// Gravity (the environment gravity vector) in the object's frame.
class PHYSICS_EARTH_GRAVITY : public PHYSICS::ACTION {
public:
    void Prepare(const MATRIX4& inverseLocal) override { inverse = inverseLocal; }
    ACTION* Clone() const override { return new PHYSICS_EARTH_GRAVITY(*this); }
    void Accelerate(const MATRIX4&, const VECTOR3&, const VECTOR3&, const PHYSICS_PARAMETERS&,
                    VECTOR3& linear, VECTOR3&, double) override;
    MATRIX4 inverse = MATRIX4::Identity;
};

class PHYSICS_AIRFRICTION : public PHYSICS::ACTION {
public:
    ACTION* Clone() const override { return new PHYSICS_AIRFRICTION(*this); }
    void Accelerate(const MATRIX4&, const VECTOR3& velocity, const VECTOR3& angularVelocity,
                    const PHYSICS_PARAMETERS& parameters, VECTOR3& linear, VECTOR3& angular, double) override;
};

class LIFT : public PHYSICS::ACTION {
public:
    LIFT(float coef, float maxHeight, float attack) : LiftCoef(coef), MaxHeight(maxHeight), Attack(attack) {}
    ACTION* Clone() const override { return new LIFT(*this); }
    void Accelerate(const MATRIX4& local, const VECTOR3& velocity, const VECTOR3&, const PHYSICS_PARAMETERS&,
                    VECTOR3& linear, VECTOR3&, double) override;
    float LiftCoef, MaxHeight, Attack;
};

// Sweeps the box corners from the previous step against the terrain and the
// world's objects; on a hit reflects the velocity (times Bounce), stops the
// spin and puts the object back where it was.
class VT_PHYS_ACTION : public PHYSICS::ACTION {
public:
    void Prepare(const MATRIX4& inverseLocal) override { inverse = inverseLocal; }
    ACTION* Clone() const override { return new VT_PHYS_ACTION(*this); }
    void Accelerate(const MATRIX4&, const VECTOR3&, const VECTOR3&, const PHYSICS_PARAMETERS&, VECTOR3&,
                    VECTOR3&, double) override {}
    bool Collide(OBJECT& object, VECTOR3& velocity, VECTOR3& angularVelocity,
                 const PHYSICS_PARAMETERS& parameters, VECTOR3 corners[8], float radius, OBJECT*& contact,
                 void*& contactData, double step) override;
    void Reset(PHYSICS&, int) override { hasHistory = 0; }

    MATRIX4 inverse = MATRIX4::Identity;
    int hasHistory = 0;
    VECTOR3 previousCorners[8]{};
    MATRIX4 previousMatrix = MATRIX4::Identity;
};
