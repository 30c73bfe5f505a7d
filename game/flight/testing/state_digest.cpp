/*
 * Folds a flight model's state into one 64-bit hash, so two runs can be compared by a single
 * number. StateDigest makes one DIGEST and passes it by reference through the Add functions, each
 * continuing the same running hash. The order of calls and of fields is therefore part of the
 * result: adding, removing or moving a value changes the digest of an unchanged state, and digests
 * stored earlier no longer compare.
 */
#include "flight/testing/state_digest.h"

#include <cstring>
#include <type_traits>

#include "flight/elements/fuel_tank.h"
#include "flight/engines/engine_element.h"
#include "flight/ground/mounting_element.h"

namespace FLIGHT_TESTING {

namespace {

// FNV-1a over the bytes of each value in turn.
class DIGEST {
public:
    // Overload resolution sorts the values: a VECTOR3 prefers the exact non-template overload, an
    // array the more specialised array template, and single numbers come here.
    template <class T>
    void Add(const T& value) {
        // Refuses structs, pointers and enums at compile time. A struct hashed whole could bring
        // in padding, and a pointer would differ from run to run.
        static_assert(std::is_arithmetic_v<T>);
        unsigned char bytes[sizeof(T)];
        // Bits are compared, not values: 0.0f and -0.0f are equal as numbers but give different
        // digests. The bytes come in the host's order, so digests compare only between machines of
        // the same byte order.
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) {
            // FNV-1a mixes the byte in before it multiplies; swapping the two lines would make it
            // FNV-1. The product wraps modulo 2^64, which is well defined for an unsigned type.
            hash_ ^= b;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(const VECTOR3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    template <class T, std::size_t N>
    void Add(const T (&values)[N]) {
        // Calls Add again for each element, so arrays of vectors or of arrays work as well. The
        // length isn't hashed.
        for (const T& v : values) Add(v);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

void AddAttitude(DIGEST& d, const FLIGHT::ATTITUDE& a) {
    d.Add(a.forward);
    d.Add(a.up);
    d.Add(a.right);
    // A braced list in a range-for needs a single element type, so just the float members can
    // stand here; a member of another type needs its own Add call.
    for (const float v : {a.pitchAngle, a.heading, a.bank, a.absPitch, a.absBank, a.sinPitch, a.cosPitch,
                          a.sinHeading, a.cosHeading, a.sinBank, a.cosBank, a.inverseCosBank})
        d.Add(v);
}

void AddEngine(DIGEST& d, const PLN_ENGINE& e) {
    d.Add(e.running);
    d.Add(e.boostOn);
    d.Add(e.boostTimeLimit);
    for (const float v :
         {e.boostTimeUsed, e.boostHeatTime, e.maxThrottle, e.throttleCap, e.smoothedThrottle,
          e.appliedThrottle, e.rpmFraction, e.prevRpmFraction, e.relativeRpm, e.thrust, e.headTemperature,
          e.coolingFlap, e.overheatExcess, e.temperature, e.temperatureRate})
        d.Add(v);
    d.Add(e.startState);
    d.Add(e.overrunStartStep);
    d.Add(e.burning);
    d.Add(e.overheatDamaged);
    d.Add(e.fireStartStep);
}

// Walks the tree depth first, a parent before its children, so the same elements in another order
// give another digest. childCount is hashed ahead of the children and so puts the shape of the
// tree into the result.
void AddElements(DIGEST& d, const PLN_ELEM& e) {
    d.Add(e.type);
    d.Add(e.id);
    d.Add(e.childCount);
    d.Add(e.auxFlag);
    d.Add(e.param);
    d.Add(e.strength);
    d.Add(e.hitPoints);
    d.Add(e.damaged);
    d.Add(e.position);
    // The element's real type decides what more is added: an engine or a fuel tank brings its own
    // fields, while another kind fails both casts and contributes the common fields alone.
    if (const auto* engine = dynamic_cast<const PLN_ENGINE*>(&e))
        AddEngine(d, *engine);
    if (const auto* tank = dynamic_cast<const PLN_FUEL*>(&e)) {
        // As an int the group passes Add's arithmetic check and is hashed at the same width
        // whatever its declared type.
        d.Add(static_cast<int>(tank->group));
        d.Add(tank->burning);
        d.Add(tank->leaking);
    }
    // An empty child slot is skipped and adds nothing of its own.
    for (int i = 0; i < e.childCount; ++i)
        if (e.children[i] != nullptr)
            AddElements(d, *e.children[i]);
}

void AddMotion(DIGEST& d, const PLN_PHYS& m) {
    d.Add(m.worldPosition);
    d.Add(m.referencePoint);
    for (const VECTOR3& v :
         {m.groundVelocity, m.airVelocity, m.bodyVelocity, m.angularVelocity, m.airflow, m.force,
          m.acceleration, m.moment, m.averageRates, m.worldAngularVelocity, m.angularAcceleration,
          m.surfaceRelVelocity, m.surfaceRelVelocityWorld, m.windVelocity, m.platformVelocity})
        d.Add(v);
    AddAttitude(d, m.attitude);
    for (const float v : {m.groundSpeed,
                          m.heightAboveGround,
                          m.thrust,
                          m.engineRpmAverage,
                          m.trueAirspeed,
                          m.indicatedAirspeed,
                          m.rotationRate,
                          m.airflowSpeed,
                          m.dynamicPressure,
                          m.angleOfAttack,
                          m.sideslip,
                          m.effectiveMach,
                          m.mach,
                          m.airDensity,
                          m.surfaceSpeed,
                          m.weight,
                          m.mass,
                          m.lift,
                          m.drag,
                          m.leftWingDrag,
                          m.rightWingDrag,
                          m.tailLift,
                          m.leftWingLift,
                          m.rightWingLift,
                          m.finSideForce,
                          m.rudderSideForce,
                          m.tailDrag,
                          m.liftCoefficient,
                          m.stallTime,
                          m.loadFactor,
                          m.smoothedLoad,
                          m.averageLoadFactor,
                          m.negativeGLoad})
        d.Add(v);
    d.Add(m.loadRing);
}

void AddControls(DIGEST& d, const PLN_PHYS& m) {
    for (const float v :
         {m.rollInput,       m.pitchInput,     m.yawInput,       m.elevatorTrim, m.rudderTrim,
          m.aileronTrim,     m.pitchNeutral,   m.rollNeutral,    m.yawNeutral,   m.pitchStickForce,
          m.rollStickForce,  m.yawStickForce,  m.tailAngle,      m.finAngle,     m.elevatorAngle,
          m.rudderAngle,     m.flapDeflection, m.flapFraction,   m.flapLift,     m.wheelBrake,
          m.throttleCommand, m.spinYawRateSum, m.spinRollRateSum})
        d.Add(v);
    // These are added singly, each with its own type and width, outside the float list above.
    d.Add(m.flapTargetStage);
    d.Add(m.flapMotion);
    d.Add(m.flapStage);
    d.Add(m.gearPosition);
    d.Add(m.gearMotion);
    d.Add(m.gearLegExtension);
    d.Add(m.gearLegMotion);
    d.Add(m.wheelSpin);
    d.Add(m.spinDirection);
    d.Add(m.spinSampleCount);
    d.Add(m.lastCommandStep);
}

// Counters, flags and pending values matter even while two runs still move alike: a difference in
// them shows in the digest before it reaches position or velocity.
void AddStateAndStores(DIGEST& d, const PLN_PHYS& m) {
    d.Add(m.flightState);
    d.Add(m.stateFlags);
    d.Add(m.lostPartsMask);
    d.Add(m.groundFlags);
    d.Add(m.stepCount);
    d.Add(m.airSteps);
    d.Add(m.groundSteps);
    d.Add(m.settleSteps);
    d.Add(m.fireSteps);
    d.Add(m.restartPending);
    d.Add(m.condition);
    d.Add(m.pilotHealth);
    d.Add(m.pendingSectionValues);
    d.Add(m.sectionValues);
    d.Add(m.pendingSectionMask);
    d.Add(m.brokenSectionMask);
    d.Add(m.everBrokenSectionMask);
    d.Add(m.fuel);
    d.Add(m.fuelInTanks);
    d.Add(m.totalFuel);
    d.Add(m.fuelGroupContent);
    d.Add(m.dropTankFuel);
    d.Add(m.guns.ammoMass);
    d.Add(m.guns.machineGunRounds);
    d.Add(m.guns.cannonRounds);
    d.Add(m.guns.groupRounds);
}

}  // namespace

std::uint64_t StateDigest(const PLN_PHYS& model) {
    DIGEST d;
    AddMotion(d, model);
    AddControls(d, model);
    AddStateAndStores(d, model);
    // A model without a mounting simply adds nothing here.
    if (const PLN_MOUNTING* mounting = model.Mounting()) {
        d.Add(mounting->strutCompression);
        d.Add(mounting->restDepth);
        d.Add(mounting->groundPitch);
        d.Add(mounting->groundBank);
    }
    // The model is itself the root element, so the walk starts with the plane's own element fields
    // and goes down from there.
    AddElements(d, model);
    return d.Value();
}

}  // namespace FLIGHT_TESTING
