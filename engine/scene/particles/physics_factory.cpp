// The "C_STD_PHYSICS" keyword file: parameters, accelerations and the
// actions of a STD_PHYSICS.

#include <memory>

#include "core/base/fatal_error.h"
#include "core/runtime/wakeup.h"
#include "scene/particles/physics.h"
#include "scene/records/keyword_file_factory.h"

namespace REGISTRY {

// Builds one STD_PHYSICS for each file: Begin creates it, Keyword fills it line by line, and End
// completes it and gives it away, while Abandon drops it.
class STD_PHYSICS_FACTORY : public FARSH_FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return STD_PHYSICS::kTypeName; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }

protected:
    // MaxVelocity and MaxRVelocity start at zero for every file: a file
    // without them does not inherit an earlier file's.
    void Begin() override {
        physics_ = std::make_unique<STD_PHYSICS>();
        maxVelocity_ = maxRVelocity_ = VECTOR3{0, 0, 0};
    }

    // Answers 1 for a keyword it used and 0 for one it does not know.
    int Keyword(const char* token, FARSH_LOAD::LINE& line) override {
        STD_PHYSICS& p = *physics_;
        // The chain stops at the first reader that accepts the token. The two top speeds go to
        // members of the factory, because only End can turn them into friction.
        if (FARSH_LOAD::ReadVector3("CoefAirFriction", token, line, p.parameters.CoefAirFriction) ||
            FARSH_LOAD::ReadVector3("CoefRotationAirFriction", token, line,
                                    p.parameters.CoefRotationAirFriction) ||
            FARSH_LOAD::ReadVector3("MaxVelocity", token, line, maxVelocity_) ||
            FARSH_LOAD::ReadVector3("MaxRVelocity", token, line, maxRVelocity_) ||
            FARSH_LOAD::ReadValue("Bounce", token, line, p.parameters.Bounce) ||
            FARSH_LOAD::ReadVector3("MaxAcceleration", token, line, p.MaxAcceleration) ||
            FARSH_LOAD::ReadVector3("MaxRAcceleration", token, line, p.MaxRAcceleration))
            return 1;
        // Each such line appends an action behind the built-in FORCE, so a repeated EarthGravity
        // line doubles the gravity.
        if (Is(token, "EarthGravity"))
            p.actions.Add(std::make_unique<PHYSICS_EARTH_GRAVITY>());
        else if (Is(token, "Airfriction"))
            p.actions.Add(std::make_unique<PHYSICS_AIRFRICTION>());
        else if (Is(token, "Collision"))
            p.actions.Add(std::make_unique<VT_PHYS_ACTION>());
        else if (Is(token, "Lift"))
            p.actions.Add(ReadLift(line));
        else
            return 0;
        return 1;
    }

    OBJECT_CONTROLLER* End() override {
        // Picks the friction that cancels full throttle at top speed: MaxAcceleration 20 and
        // MaxVelocity 50 give 0.4, and 0.4 × 50 is 20 again. Done here because the lines may come
        // in either order; the result replaces a CoefAirFriction from the file.
        STD_PHYSICS& p = *physics_;
        // A zero component keeps the coefficient the file gave.
        if (!IsNegligible(maxVelocity_))
            Divide(p.parameters.CoefAirFriction, p.MaxAcceleration, maxVelocity_, 1.0f);
        // The same quotient, scaled: 2 over 100 times 57.29578 gives about 1.146.
        if (!IsNegligible(maxRVelocity_))
            Divide(p.parameters.CoefRotationAirFriction, p.MaxRAcceleration, maxRVelocity_, 57.29578f);
        // The caller now owns the object, and physics_ is null until the next Begin.
        return physics_.release();
    }

    void Abandon() override { physics_.reset(); }

private:
    // Keywords match in upper or lower case.
    static bool Is(const char* token, const char* keyword) {
        return CORE::STRING(token).CompareNoCase(keyword) == 0;
    }

    // Works per axis, so b = (50, 0, 25) sets x and z, leaves y as it was and never divides by
    // zero.
    static void Divide(VECTOR3& out, const VECTOR3& a, const VECTOR3& b, float scale) {
        auto one = [scale](float& o, float x, float y) {
            if (y != 0)
                o = x / y * scale;
        };
        one(out.x, a.x, b.x);
        one(out.y, a.y, b.y);
        one(out.z, a.z, b.z);
    }

    // "Lift LiftCoef c MaxHeight h Attack a"; a missing or non-positive
    // MaxHeight is a malformed line (it divides the height factor).
    static std::unique_ptr<PHYSICS::ACTION> ReadLift(FARSH_LOAD::LINE& line) {
        float coef = 0, maxHeight = 0, attack = 0;
        if (!ReadNamed(line, "LiftCoef", coef))
            CORE::FatalError("Cant read LiftCoef, file: %s string #%d", line.File().c_str(), line.Number());
        // Written as a negated test so that a NaN is refused as well.
        if (!ReadNamed(line, "MaxHeight", maxHeight) || !(maxHeight > 0))
            CORE::FatalError("Cant read MaxHeight, file: %s string #%d", line.File().c_str(), line.Number());
        if (!ReadNamed(line, "Attack", attack))
            CORE::FatalError("Cant read Attack, file: %s string #%d", line.File().c_str(), line.Number());
        return std::make_unique<LIFT>(coef, maxHeight, attack);
    }

    // Takes the next token even when the name is wrong, so the three pairs must come in the order
    // ReadLift asks for them. On failure out keeps its value.
    static bool ReadNamed(FARSH_LOAD::LINE& line, const char* name, float& out) {
        const char* token = line.Next();
        if (!token || !Is(token, name))
            return false;
        const char* value = line.Next();
        if (!value)
            return false;
        out = FARSH_LOAD::ToFloat(value);
        return true;
    }

    // Set only between Begin and End or Abandon; Keyword and End use it without a null test.
    std::unique_ptr<STD_PHYSICS> physics_;
    VECTOR3 maxVelocity_{0, 0, 0};
    VECTOR3 maxRVelocity_{0, 0, 0};
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::STD_PHYSICS_FACTORY, 0> stdPhysicsFactory;
}  // namespace
