/*
 * Drives the flight model without a world by copying the surroundings a test sets into the model's
 * inherited fields. StepOnce writes them before each step, Run repeats StepOnce, and PlaceOnGround
 * writes the ground and deck values before placing the plane. CommitDamage records what the model
 * commits and passes it on, and FirstNonFinite can be asked between steps.
 */
#include "flight/testing/test_plane.h"

#include <cmath>

#include "flight/ground/mounting_element.h"

namespace FLIGHT_TESTING {

namespace {
// The world's y-up normal in the z-up order the plane hands it over in.
VECTOR3 ZUp(const VECTOR3& n) {
    // Swaps y and z: level ground (0, 1, 0) becomes (0, 0, 1).
    return VECTOR3{n.x, n.z, n.y};
}
}  // namespace

void TEST_PLANE::WriteDeck() {
    // Bit 0x8 holds the deck state from before this step; set against surroundings.onDeck it tells
    // coming onto the deck, staying on it and leaving it apart.
    const bool wasOnDeck = (groundFlags & 0x8) != 0;
    if (surroundings.onDeck && (!wasOnDeck || surroundings.atCables)) {
        SetPlatformMotion(surroundings.deckVelocity, surroundings.deckAxis, false, surroundings.atCables);
    } else if (surroundings.onDeck) {
        // Staying on the deck away from the cables refreshes just the motion and drops the
        // arrester flag, so a flag from an earlier step at the cables doesn't linger.
        platformVelocity = surroundings.deckVelocity;
        platformAxis = surroundings.deckAxis;
        groundFlags = static_cast<std::uint16_t>(groundFlags & ~GROUND_FLAG::kOnArrester);
    } else if (wasOnDeck) {
        ClearPlatformMotion();
    }
    deckHeight = surroundings.deckHeight;
    onShipDeck = surroundings.onDeck ? 1 : 0;
}

bool TEST_PLANE::StepOnce() {
    groundHeight = surroundings.groundHeight;
    WriteDeck();
    overWater = surroundings.overWater ? 1 : 0;
    windVelocity = surroundings.wind;
    SetGroundNormal(ZUp(surroundings.groundNormal));
    lowAltitude = surroundings.lowAltitude;
    // The deck's height counts from the ground and only while on deck: ground 10 and deck 15 put
    // the floor at 25, so a plane at y = 40 is 15 above it.
    const float floor = groundHeight + (surroundings.onDeck ? deckHeight : 0.0f);
    heightAboveGround = static_cast<float>(worldPosition[1]) - floor;
    // The ground frame is updated after the height and normal are written and before Step, so the
    // step doesn't run on the previous step's frame.
    if (Mounting() != nullptr)
        Mounting()->UpdateGroundFrame();
    return Step();
}

int TEST_PLANE::PlaceOnGround(const double* position, const VECTOR3* forward) {
    groundHeight = surroundings.groundHeight;
    if (surroundings.onDeck) {
        // Set ahead of PlaceFlightModel, so the placement already finds the deck's height and
        // motion in the model.
        platformVelocity = surroundings.deckVelocity;
        platformAxis = surroundings.deckAxis;
        deckHeight = surroundings.deckHeight;
    }
    const int placed = PlaceFlightModel(0, position, forward, nullptr, nullptr, surroundings.onDeck);
    // Zero means no placement, so the settling is skipped; another result is handed back
    // unchanged.
    if (placed == 0)
        return 0;
    SetGroundNormal(ZUp(surroundings.groundNormal));
    Mounting()->UpdateGroundFrame();
    Mounting()->SelectContacts();
    Mounting()->SettleOnGround();
    return placed;
}

int TEST_PLANE::Run(int steps) {
    // The step that answers false isn't counted: if the third of ten does, i is 2 and Run answers
    // 2.
    for (int i = 0; i < steps; ++i)
        if (!StepOnce())
            return i;
    return steps;
}

void TEST_PLANE::CommitDamage(int kind, int value) {
    // Recorded before the base class acts, so commits made from within that call would be listed
    // after this one.
    commits.push_back(COMMIT{kind, value});
    PLN_PHYS::CommitDamage(kind, value);
}

namespace {
bool Finite(const VECTOR3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

const char* TEST_PLANE::FirstNonFinite() const {
    // Checks position, then vectors, then single values, and stops at the first NaN or infinity.
    // The name given is the first in this order, which need not be where the bad value arose.
    for (const double p : worldPosition)
        if (!std::isfinite(p))
            return "worldPosition";
    // The table copies the values at the time of the call. Its names are string literals, so the
    // returned pointer outlives the table.
    const struct {
        const char* name;
        VECTOR3 value;
    } vectors[] = {
        {"groundVelocity", groundVelocity},   {"airVelocity", airVelocity}, {"bodyVelocity", bodyVelocity},
        {"angularVelocity", angularVelocity}, {"airflow", airflow},         {"force", force},
        {"forward", attitude.forward},        {"up", attitude.up},          {"right", attitude.right},
    };
    for (const auto& v : vectors)
        if (!Finite(v.value))
            return v.name;
    const struct {
        const char* name;
        float value;
    } values[] = {
        {"mass", mass},
        {"inverseMass", inverseMass},
        {"fuel", fuel},
        {"totalFuel", totalFuel},
        {"airDensity", airDensity},
        {"trueAirspeed", trueAirspeed},
        {"indicatedAirspeed", indicatedAirspeed},
        {"dynamicPressure", dynamicPressure},
        {"angleOfAttack", angleOfAttack},
        {"sideslip", sideslip},
        {"lift", lift},
        {"drag", drag},
        {"tailLift", tailLift},
        {"tailDrag", tailDrag},
        {"rudderSideForce", rudderSideForce},
        {"thrust", thrust},
        {"loadFactor", loadFactor},
        {"smoothedLoad", smoothedLoad},
        {"averageLoadFactor", averageLoadFactor},
        {"negativeGLoad", negativeGLoad},
        {"condition", condition},
        {"mach", mach},
    };
    for (const auto& v : values)
        if (!std::isfinite(v.value))
            return v.name;
    return nullptr;
}

}  // namespace FLIGHT_TESTING
