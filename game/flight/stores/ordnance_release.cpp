// The releases of a rack: one rocket, bomb, torpedo or drop tank at a time
// turned into the caller's body, placed in its slot with scatter and spin.

#include <algorithm>
#include <cmath>

#include "flight/bodies/cylindrical_body.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"

namespace {

// Turns the stores on a rack into free bodies supplied by the caller. The plain release methods
// check the rack and pass a world position to the matching method ending in At, which does the
// work: it finds the table record, lowers the rack's load, launches the body with the owner's
// motion and random scatter, and marks the rack. A missing record ends the release before any mass
// is taken. Slot offsets are derived from the remaining counts, so the moment at which a count is
// lowered decides where a store appears.
constexpr int kWingStationX = 556;
constexpr int kWingTorpedoX = 568;
constexpr int kWingTorpedoZ = 572;
constexpr int kCentreTorpedoZ = 576;
constexpr int kWingDropTankX = 580;
constexpr int kWingDropTankZ = 584;
constexpr int kCentreDropTankZ = 588;
// With 8 bytes per station, 600 + 8 * 1 = 608 is word A of station 1, the constant that follows.
constexpr int kStationLoad = 600;
constexpr int kFuselageStationA = 608;
constexpr int kBombCountry = 624;
constexpr int kRocketCountry = 625;
constexpr int kDropTankCountry = 626;
constexpr int kTorpedoCountry = 627;
constexpr int kStackedRocketRails = 874;

constexpr std::uint32_t kTiltedBay = 0x10000000;  // fuselage station word A
constexpr std::uint32_t kNarrowBay = 0x20000000;  // station word A
constexpr std::uint32_t kWideBay = 0x40000000;    // station word A
// A tank of exactly 400 still counts as small, because the test is strictly greater.
constexpr unsigned kLargeTankCapacity = 400;

// A draw's lowest bits picking one value of a table.
template <std::size_t N>
float Pick(const float (&table)[N]) {
    // The mask works only for table sizes that are powers of two. Eight entries give mask 7, but
    // six would give mask 5 and reach only entries 0, 1, 4 and 5.
    return table[FLIGHT::Draw() & (N - 1)];
}

// The offset is computed in float and added to a double position. amount is a distance only if
// axis has unit length.
void Move(double* p, const VECTOR3& axis, float amount) {
    p[0] += static_cast<double>(axis.x * amount);
    p[1] += static_cast<double>(axis.y * amount);
    p[2] += static_cast<double>(axis.z * amount);
}

VECTOR3 Normalised(const VECTOR3& v) {
    VECTOR3 out;
    VectorNormalizeTo(out, v);
    return out;
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    VECTOR3 out;
    VectorCross(out, a, b);
    return out;
}

VECTOR3 Plus(const VECTOR3& a, const VECTOR3& b, float s) {
    return VECTOR3{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s};
}

// The lowest kind of 1..kinds with a count in the word, 0 without one.
template <class COUNT>
int LowestKind(std::uint32_t word, int kinds, COUNT count) {
    for (int kind = 1; kind <= kinds; ++kind)
        if (count(word, kind) != 0)
            return kind;
    return 0;
}

}  // namespace

using namespace RACK_LOAD;

// Reads the type's word, not what is still carried, so its flags and tank size do not change as
// stores leave.
std::uint32_t PLN_BAY_OR_RACK::StationWordA() const {
    return data != nullptr ? data->Uint32(kStationLoad + 8 * rackIndex) : 0;
}

// Looks at the fuselage station whichever rack asks, so wing racks get the same answer.
bool PLN_BAY_OR_RACK::TiltedBayRelease() const {
    return data != nullptr && (data->Uint32(kFuselageStationA) & kTiltedBay) != 0;
}

void PLN_BAY_OR_RACK::TakeOrdnanceMass(unsigned mass) {
    float& carried = owner->rackLoadMass[rackIndex];
    carried = std::fmax(0.0f, carried - static_cast<float>(mass));
}

// The damage flag is raised by a plain release too, so it does not prove that the rack was hit.
void PLN_BAY_OR_RACK::MarkReleased() {
    damaged = 1;
    owner->MarkDamaged();
}

// The factor 0.02 is the one that turns burn and run steps into lifetimes below, so a wind
// component of 10 becomes a drift of 0.2 per step. Without wind SetDrift is not called.
void PLN_BAY_OR_RACK::ApplyWindDrift(PHYS_ROUND_BODY& body) const {
    if (owner->wind != 0) {
        VECTOR3 drift;
        VectorScaled(drift, owner->windVelocity, 0.02f);
        body.SetDrift(drift);
    }
}

// seconds is how long ago the rocket left: the body is moved ahead by that time at its launch
// speed. The position passed in is the rack's, and the rail offset is added here.
bool PLN_BAY_OR_RACK::ReleaseRocketAt(PHYS_ROUND_BODY* body, const double* at, float seconds) {
    if (body == nullptr || at == nullptr || rocketCount == 0 || data == nullptr)
        return false;
    const int kind = LowestKind(Carried(0), 4, RocketCount);
    // The count claims rockets but the load word has none, so the count is brought into line and
    // later calls stop at the first test.
    if (kind == 0) {
        rocketCount = 0;
        return false;
    }
    const ROCKET_TABLE_RECORD* record = FindRocketRecord(kind, data->Uint8(kRocketCountry));
    if (record == nullptr)
        return false;
    Carried(0) = WithRocketCount(Carried(0), kind, RocketCount(Carried(0), kind) - 1);
    --rocketCount;
    // The clamp keeps the unsigned subtraction from wrapping when the record weighs more than the
    // mass left.
    rocketMass = static_cast<std::uint16_t>(rocketMass > record->mass ? rocketMass - record->mass : 0);
    TakeOrdnanceMass(record->mass);
    if (owner->rocketTotal > 0)
        --owner->rocketTotal;

    const FLIGHT::ATTITUDE& axes = owner->attitude;
    // Aims slightly above the nose, about 3.4 degrees for a rise of 0.06. Six of the eight draws
    // then nudge one world axis by 0.02, while 6 and 7 add nothing.
    VECTOR3 d = Plus(axes.forward, axes.up, 0.06f);
    switch (FLIGHT::Draw() & 7) {
        case 0:
            d.x += 0.02f;
            break;
        case 1:
            d.x -= 0.02f;
            break;
        case 2:
            d.z += 0.02f;
            break;
        case 3:
            d.z -= 0.02f;
            break;
        case 4:
            d.y += 0.02f;
            break;
        case 5:
            d.y -= 0.02f;
            break;
        default:
            break;
    }
    d = Normalised(d);
    const float c = static_cast<float>(record->calibre) * 0.001f;
    double p[3] = {at[0], at[1], at[2]};
    if (rackIndex != 1) {
        const int total = initialRocketCount, left = rocketCount;
        // rocketCount is already lowered here. With 8 rockets the first release has left = 7 and k
        // = 4 - 7 = -3, and the last has k = 4, so the launch point walks across the rack.
        const int k = total / 2 - left;
        const float spacing = record->kind == 1 ? 1.6f * c : 2.0f * c + 0.07f;
        const float offset = static_cast<float>(k) * spacing;
        float lateral = offset;
        // Stacked rails also spread the rockets in height. For 4 rockets of kind 1 with c = 0.1,
        // the first has k = -1 and offset -0.16, so it starts 0.48 + 0.16 = 0.64 lower and 0.15 to
        // the side. With an odd total, one rocket stays in the middle.
        if (data->Uint8(kStackedRocketRails) != 0) {
            Move(p, axes.up, -(static_cast<float>(total) * c * 1.2f - offset));
            const float sign = k > 0 ? 1.0f : k < 0 ? -1.0f : 0.0f;
            lateral = (total % 2 == 1 && left == (total + 1) / 2) ? 0.0f
                                                                  : (sign + 0.5f * static_cast<float>(k)) * c;
        }
        // The right wing mirrors the left, so both use the same release order.
        if (rackIndex == 2)
            lateral = -lateral;
        Move(p, axes.right, lateral);
    }
    body->LaunchAtSpeed(record->scatter != 0 ? 15 : 13, record->mass, record->charge, p, &d,
                        owner->airflowSpeed + 50.0f);
    ApplyWindDrift(*body);
    body->SetCalibreAndDrag(c, 0.05f);
    body->Advance(seconds * body->Speed());
    const float burn = static_cast<float>(record->burnSteps) * 0.02f;
    // Without scatter the rocket lives twice its burn time. With it, the draw shifts the burn time
    // by -0.2 to +0.1, so a burn of 1.0 gives a life between 0.8 and 1.1.
    const float life = record->scatter == 0
                           ? burn * 2.0f
                           : burn + static_cast<float>(static_cast<int>(FLIGHT::Draw() & 3) - 2) * 0.1f;
    body->SetLifeTime(life);
    body->Ignite(80.0f * static_cast<float>(record->mass), std::fmin(life, 4.5f));
    // d has been tilted away from the nose, so the owner's right axis is no longer square to it.
    // Two cross products rebuild up and side around d.
    VECTOR3 side = Normalised(axes.right);
    const VECTOR3 up = Normalised(Cross(d, side));
    side = Normalised(Cross(up, d));
    body->SetFrame(up, side);
    MarkReleased();
    return true;
}

bool PLN_BAY_OR_RACK::ReleaseRocket(PHYS_ROUND_BODY* body) {
    if (body == nullptr || rocketCount == 0)
        return false;
    const FLIGHT::ATTITUDE& axes = owner->attitude;
    double p[3] = {owner->worldPosition[0], owner->worldPosition[1], owner->worldPosition[2]};
    Move(p, axes.right, releaseX);
    Move(p, axes.up, releaseY);
    // The extra 4 puts the rocket ahead of the rack at launch.
    Move(p, axes.forward, releaseZ + 4.0f);
    return ReleaseRocketAt(body, p, 0.0f);
}

// Must be called before bombCount is lowered, since the number already released selects the slot.
// Layers reuse the same slots: with 6 per layer and 2 across, released = 7 gives slot 1, which is
// row 0, column 1. bayLayerSize and bayWidthSlots must not be zero.
VECTOR3 PLN_BAY_OR_RACK::BaySlotOffset(unsigned m, float c) const {
    const unsigned released = initialBombCount - bombCount;
    const unsigned slot = released % bayLayerSize;
    const int i = static_cast<int>(slot / bayWidthSlots), j = static_cast<int>(slot % bayWidthSlots);
    const std::uint32_t stationA = StationWordA();
    const bool tilted = TiltedBayRelease();
    float l = 0.0f, w = 0.0f;
    if (bayLengthSlots >= 2) {
        if ((stationA & kNarrowBay) != 0)
            l = tilted ? 0.3f : m > 200 ? 0.0f : m > 90 ? 0.6f : 0.4f;
        else
            l = m > 800 ? 1.25f : m > 400 ? 1.05f : m > 200 ? 0.85f : m > 90 ? 0.8f : 0.65f;
    }
    if (bayWidthSlots >= 2) {
        if ((stationA & kWideBay) == 0)
            w = 1.2f * c;
        else
            w = tilted ? 0.7f : std::fmax(1.2f * c, OwnerPlaneClass() < 4 ? 0.4f : 0.5f);
    }
    if ((stationA & kNarrowBay) != 0) {
        l *= 0.75f;
        if (bayWidthSlots > 2)
            w *= 0.8f;
    }
    const float fj = static_cast<float>(j), fi = static_cast<float>(i);
    float x = 0.0f, z = 0.0f;
    // Columns are centred on the bay. Four of them lie at -1.6, -0.6, 0.6 and 1.6 times w, a
    // little further apart in the middle. Other widths stay on the centre line.
    switch (bayWidthSlots) {
        case 2:
            x = (j == 0 ? -0.55f : 0.55f) * w;
            break;
        case 3:
            x = (fj - 1.0f) * w;
            break;
        case 4:
            x = (j < 2 ? fj - 1.6f : fj - 1.4f) * w;
            break;
        default:
            break;
    }
    // Rows run from front to back, so the first bomb of a layer leaves from the foremost one. Four
    // rows lie at 3.2, 1.2, -1.2 and -3.2 times l.
    switch (bayLengthSlots) {
        case 2:
            z = (i == 0 ? 1.2f : -1.2f) * l;
            break;
        case 3:
            z = (2.0f - 2.0f * fi) * l;
            break;
        case 4:
            z = 2.0f * (i < 2 ? 1.6f - fi : 1.4f - fi) * l;
            break;
        case 5:
            z = 2.0f * (2.0f - fi) * l;
            break;
        case 6:
            z = 2.0f * (i < 3 ? 2.6f - fi : 2.4f - fi) * l;
            break;
        default:
            break;
    }
    return VECTOR3{x, 0.0f, z};
}

// Like the bay version, this needs bombCount as it was before the release: n counts the bomb now
// leaving.
VECTOR3 PLN_BAY_OR_RACK::ExternalSlotOffset(unsigned m, float c) const {
    const int total = initialBombCount, n = bombCount;
    const int released = total - n;
    const int planeClass = OwnerPlaneClass();
    // Without type data TiltedBayRelease is false, so the short circuit also protects the read of
    // the station's position. For class 3 the limit is 0.5 + 0.15 = 0.65.
    const bool close = TiltedBayRelease() && planeClass > 1 &&
                       0.5f + 0.05f * static_cast<float>(planeClass) > data->Float(kWingStationX);
    VECTOR3 o{0.0f, 0.0f, 0.0f};
    if (total < 2) {
        if (close && m == 1000) {
            o.z = 0.8f;
        } else if (m == 800) {
            o.x = 0.2f;
            o.z = 0.2f;
        }
        return o;
    }
    if (close) {
        o.z = n == 2 ? -0.5f : 0.85f;
    } else if (rackIndex != 1) {
        // Wing bombs leave from the outside in. With three bombs and c = 0.3 the step is 0.42,
        // giving 0.84, 0.42 and finally 0, the station itself.
        o.x = (rackIndex == 0 ? -1.0f : 1.0f) * (0.8f * c + 0.18f) * static_cast<float>(n - 1);
    } else {
        o.x = released % 2 == 1 ? 0.25f : -0.25f;
        const float spread = m > 800 ? 2.2f : m > 400 ? 1.9f : m > 200 ? 1.4f : m > 90 ? 1.0f : 0.6f;
        if (total == 2) {
            o.x *= 1.2f;
        } else if (total == 3) {
            o.x = n == 3 ? -0.3f : 0.22f;
            o.z = n == 3 ? -0.48f : n == 2 ? -1.5f : 0.17f;
        } else {
            // With four bombs the first two leave from the front pair and the last two from the
            // rear pair.
            o.z = n < 3 ? -spread : spread;
            if (total == 4 && m < 90) {
                // The sign change swaps sides for the rear pair: the four small bombs leave at x =
                // -0.09, 0.09, 0.09 and -0.09.
                o.x *= n > 2 ? 0.36f : -0.36f;
                o.z = n > 2 ? 0.2f : -0.41f;
                o.y = n > 2 ? -0.06f : -0.02f;
            }
        }
    }
    return o;
}

VECTOR3 PLN_BAY_OR_RACK::BombOffset(unsigned m, float c) const {
    if (external != 0)
        return ExternalSlotOffset(m, c);
    if (initialBombCount >= 2)
        return BaySlotOffset(m, c);
    return VECTOR3{0.0f, 0.0f, 0.0f};
}

// Adds the rack and slot offsets to the position itself, so callers pass the owner's position
// without them.
bool PLN_BAY_OR_RACK::ReleaseBombAt(PHYS_CYLINDRICAL_BODY* body, const double* at) {
    if (body == nullptr || at == nullptr || bombCount == 0 || data == nullptr)
        return false;
    const int kind = LowestKind(Carried(1), 6, BombCount);
    if (kind == 0) {
        bombCount = 0;
        return false;
    }
    const BOMB_TABLE_RECORD* record = FindBombRecord(kind, data->Uint8(kBombCountry));
    if (record == nullptr)
        return false;
    // The body takes its mass, calibre and length from the record for country 2 if there is one.
    // Charge, blast radius and the mass taken off the plane come from the rack's own country.
    const BOMB_TABLE_RECORD* reference = FindBombRecord(kind, 2);
    if (reference == nullptr)
        reference = record;
    Carried(1) = WithBombCount(Carried(1), kind, BombCount(Carried(1), kind) - 1);

    const FLIGHT::ATTITUDE& axes = owner->attitude;
    // Has to stay ahead of the bombCount decrement below, or the first bomb would appear in the
    // second slot.
    const VECTOR3 o = BombOffset(record->mass, static_cast<float>(record->calibre) * 0.001f);
    double p[3] = {at[0], at[1], at[2]};
    Move(p, axes.right, o.x + position.x);
    Move(p, axes.up, o.y + releaseY);
    Move(p, axes.forward, o.z + releaseZ);

    --bombCount;
    bombMass = bombMass > record->mass ? bombMass - record->mass : 0;
    TakeOrdnanceMass(record->mass);
    if (owner->bombTotal > 0)
        --owner->bombTotal;

    const bool bay = external == 0;
    const bool tilted = bay && TiltedBayRelease();
    static constexpr float kDrop[8] = {0.05f, 0.1f, 0.15f, 0.2f, 0.05f, -0.05f, -0.1f, 0.0f};
    static constexpr float kSideways[8] = {0.2f, -0.2f, 0.1f, -0.1f, 0.15f, -0.15f, 0.05f, -0.05f};
    static constexpr float kAlong[8] = {0.05f, -0.05f, 0.1f, -0.1f, 0.15f, -0.15f, 0.2f, -0.2f};
    VECTOR3 v = owner->airVelocity;
    // The three draws build on one another: a goes into b, and b into e. In a bay, draws of 0.1,
    // 0.2 and 0.05 give b = 2 * 0.3 = 0.6 and e = 2 * 0.65 = 1.3. On an external rack a is 0 and
    // nothing is doubled.
    const float a = bay ? Pick(kDrop) : 0.0f;
    v.y -= a;
    float b = a + Pick(kSideways);
    if (bay)
        b *= 2.0f;
    v.x += b;
    float e = b + Pick(kAlong);
    if (bay)
        e *= 2.0f;
    v.z += e;
    const float charge = owner->inertRelease != 0 ? 0.0f : static_cast<float>(record->charge);
    // A tilted bay lets the bomb go pointing steeply down, about 76 degrees below the nose.
    const VECTOR3 d = tilted ? Normalised(Plus(axes.forward, axes.up, -4.0f)) : axes.forward;
    body->Launch(17, reference->mass, charge, p, &d, &v);
    ApplyWindDrift(*body);
    body->SetShape(static_cast<float>(reference->calibre) * 0.001f, 0.35f,
                   static_cast<float>(reference->length) * 0.01f, 0.5f, 0.2f);
    body->SetLifeTime(120.0f);
    body->SetFuseDelay(owner->bombFuseDelay);
    body->SetBlastRadius(record->blastRadius);
    body->SetFrame(Normalised(Cross(d, axes.right)), axes.right);

    static constexpr float kYaw[8] = {-0.05f, 0.05f, -0.1f, 0.1f, -0.15f, 0.15f, 0.0f, 0.0f};
    static constexpr float kPitch[8] = {0.2f, -0.1f, -0.15f, 0.1f, 0.05f, -0.05f, -0.2f, 0.0f};
    VECTOR3 rate = owner->angularVelocity;
    // The yaw value carries over into the pitch rate. In an untilted bay, draws of 0.05 and 0.1
    // give a yaw of 0.1 and then (0.1 + 0.1) * 2 = 0.4 off rate.x.
    float h = Pick(kYaw);
    if (bay && !tilted)
        h *= 2.0f;
    rate.y += h;
    h += Pick(kPitch);
    if (bay)
        h *= tilted ? 0.75f : 2.0f;
    rate.x -= h;
    body->SetAngularRate(rate);
    body->Rotate(!bay || tilted ? 4 : 24);
    MarkReleased();
    return true;
}

bool PLN_BAY_OR_RACK::ReleaseBomb(PHYS_CYLINDRICAL_BODY* body) {
    if (body == nullptr || bombCount == 0)
        return false;
    return ReleaseBombAt(body, owner->worldPosition);
}

// A failure part way returns false, yet the bodies before it are already launched. released tells
// the caller how many, so it must be read on failure too.
bool PLN_BAY_OR_RACK::ReleaseBombSalvo(int available, int wanted, PHYS_CYLINDRICAL_BODY* const* bodies,
                                       int& released) {
    released = 0;
    if (strength == 0.0f || bombCount == 0 || available < 1 || wanted < 1 || bodies == nullptr)
        return false;
    int n = std::min({wanted, static_cast<int>(bombCount), available});
    // One bay layer is the limit, because the next layer would start again in the same slots.
    if (external == 0)
        n = std::min(n, static_cast<int>(bayLayerSize));
    for (int k = 0; k < n; ++k) {
        double p[3] = {owner->worldPosition[0], owner->worldPosition[1], owner->worldPosition[2]};
        // Earlier bombs start lower so that the salvo is stacked: three bombs begin 0.2, 0.1 and 0
        // below the owner's position.
        p[1] -= 0.1 * static_cast<double>(n - 1 - k);
        if (!ReleaseBombAt(bodies[k], p))
            return false;
        released = k + 1;
    }
    return true;
}

// Unlike the bomb version it launches from the given position as it stands, so the caller must
// already have added the station offset.
bool PLN_BAY_OR_RACK::ReleaseTorpedoAt(PHYS_CYLINDRICAL_BODY* body, const double* at) {
    if (body == nullptr || at == nullptr || torpedoCount == 0 || data == nullptr)
        return false;
    // The load word has one bit per torpedo kind, and kind 1 leaves before kind 2.
    const std::uint32_t bit = (Carried(1) & kTorpedo1) != 0   ? kTorpedo1
                              : (Carried(1) & kTorpedo2) != 0 ? kTorpedo2
                                                              : 0;
    if (bit == 0)
        return false;
    const TORPEDO_TABLE_RECORD* record =
        FindTorpedoRecord(bit == kTorpedo1 ? 1 : 2, data->Uint8(kTorpedoCountry));
    if (record == nullptr)
        return false;
    Carried(1) &= ~bit;
    --torpedoCount;
    torpedoMass = static_cast<std::uint16_t>(torpedoMass > record->mass ? torpedoMass - record->mass : 0);
    TakeOrdnanceMass(record->mass);
    if (owner->torpedoTotal > 0)
        --owner->torpedoTotal;

    const bool bay = external == 0;
    static constexpr float kDrop[4] = {0.05f, 0.1f, 0.15f, 0.0f};
    static constexpr float kSideways[8] = {0.25f, -0.25f, 0.2f, -0.2f, 0.15f, -0.15f, 0.1f, -0.1f};
    static constexpr float kAlong[8] = {0.2f, -0.2f, 0.25f, -0.25f, 0.1f, -0.15f, 0.1f, -0.1f};
    const FLIGHT::ATTITUDE& axes = owner->attitude;
    VECTOR3 v = owner->airVelocity;
    if (bay)
        v.y -= Pick(kDrop);
    const float scatter = bay ? 1.0f : 0.5f;
    v.x += Pick(kSideways) * scatter;
    v.z += Pick(kAlong) * scatter;
    const float charge = owner->inertRelease != 0 ? 0.0f : static_cast<float>(record->charge);
    const VECTOR3 d = Normalised(Plus(axes.forward, axes.up, -0.02f));
    body->Launch(33, record->mass, charge, at, &d, &v);
    ApplyWindDrift(*body);
    body->SetShape(static_cast<float>(record->calibre) * 0.001f, 0.25f,
                   static_cast<float>(record->length) * 0.01f, 0.5f, 0.3f);
    // The running time is added to a fixed 120, so 3000 steps give 60 + 120 = 180.
    body->SetLifeTime(static_cast<float>(record->runSteps) * 0.02f + 120.0f);
    body->SetTorpedoRun(record->runSteps, static_cast<float>(record->runSpeed) * 0.01f);
    body->SetFrame(Cross(d, axes.right), axes.right);

    static constexpr float kYaw[8] = {-0.05f, 0.05f, -0.01f, 0.01f, -0.02f, 0.02f, 0.0f, 0.0f};
    static constexpr float kNoseDown[8] = {0.35f, 0.5f, 0.45f, 0.3f, 0.4f, 0.25f, 0.3f, 0.15f};
    VECTOR3 rate = owner->angularVelocity;
    float h = Pick(kYaw) * (bay ? 1.0f : 0.5f);
    rate.y += h;
    h += Pick(kNoseDown);
    // Flips the nose-down turn when the plane is inverted, and drops it when the up axis is
    // exactly level. The smallest h is 0.15 - 0.05 = 0.1, so the draws cannot reverse the turn.
    const float upright = axes.up.y > 0.0f ? 1.0f : axes.up.y < 0.0f ? -1.0f : 0.0f;
    rate.x -= upright * h;
    body->SetAngularRate(rate);
    body->Rotate(1);
    MarkReleased();
    return true;
}

bool PLN_BAY_OR_RACK::ReleaseTorpedo(PHYS_CYLINDRICAL_BODY* body) {
    // data is tested here as well because the station offsets are read from it before the call to
    // ReleaseTorpedoAt.
    if (body == nullptr || torpedoCount == 0 || data == nullptr)
        return false;
    const FLIGHT::ATTITUDE& axes = owner->attitude;
    double p[3] = {owner->worldPosition[0], owner->worldPosition[1], owner->worldPosition[2]};
    Move(p, axes.up, releaseY);
    if (rackIndex == 1) {
        Move(p, axes.forward, data->Float(kCentreTorpedoZ));
    } else {
        Move(p, axes.right, (rackIndex == 0 ? -1.0f : 1.0f) * data->Float(kWingTorpedoX));
        Move(p, axes.forward, data->Float(kWingTorpedoZ));
    }
    return ReleaseTorpedoAt(body, p);
}

bool PLN_BAY_OR_RACK::ReleaseDropTankAt(PHYS_CYLINDRICAL_BODY* body, const double* at) {
    if (body == nullptr || at == nullptr || dropTankMass == 0 || data == nullptr)
        return false;
    // Size follows the type's tank fuel, not the fuel left, so a nearly empty large tank still
    // gets the large record.
    const bool large = (StationWordA() & kTankFuel) > kLargeTankCapacity;
    const DROP_TANK_TABLE_RECORD* record = FindDropTankRecord(large ? 2 : 1, data->Uint8(kDropTankCountry));
    if (record == nullptr)
        return false;
    // The remaining fuel falls with the tank, so it must be added up before the lines below set it
    // to zero. A zero dropTankMass then makes a second release fail.
    const float mass = static_cast<float>(dropTankMass) + OwnerTankFuel();
    tankFuel = 0.0f;
    OwnerTankFuel() = 0.0f;
    leakRate = 0.0f;
    dropTankMass = 0;
    Carried(0) &= ~kTankFuel;

    static constexpr float kPush[8] = {0.5f, -0.5f, 0.3f, -0.3f, 0.4f, -0.4f, 0.0f, 0.0f};
    static constexpr float kTumble[8] = {-0.2f, 0.1f, -0.8f, -0.6f, -0.3f, 0.2f, -0.4f, -0.5f};
    const FLIGHT::ATTITUDE& axes = owner->attitude;
    VECTOR3 v = owner->airVelocity;
    v.x += Pick(kPush);
    v.z += Pick(kPush);
    body->Launch(64, mass, large ? 10.0f : 5.0f, at, &axes.forward, &v);
    ApplyWindDrift(*body);
    // Tank calibre is scaled by 0.01, where the other stores use 0.001.
    body->SetShape(static_cast<float>(record->calibre) * 0.01f, 0.35f,
                   static_cast<float>(record->length) * 0.01f, 0.75f, 0.5f);
    body->SetLifeTime(300.0f);
    body->SetFrame(axes.up, axes.right);
    VECTOR3 rate = owner->angularVelocity;
    rate.x += Pick(kTumble);
    body->SetAngularRate(rate);
    body->Rotate(4);
    MarkReleased();
    // A small drag stays on the rack after the tank has gone.
    dropTankDrag = 0.0002f;
    // Dropping the tank ends a leak. Otherwise a fire goes out only if the draw's low three bits
    // are zero and the airspeed is above 90, and no draw is made unless the rack burns.
    if (leaking != 0)
        SetLeaking(false);
    else if (burning != 0 && (FLIGHT::Draw() & 7) == 0 && owner->indicatedAirspeed > 90.0f)
        SetBurning(false);
    return true;
}

bool PLN_BAY_OR_RACK::ReleaseDropTank(PHYS_CYLINDRICAL_BODY* body) {
    if (body == nullptr || dropTankMass == 0 || data == nullptr)
        return false;
    const FLIGHT::ATTITUDE& axes = owner->attitude;
    double p[3] = {owner->worldPosition[0], owner->worldPosition[1], owner->worldPosition[2]};
    if (rackIndex == 1) {
        // The centre tank starts 0.05 lower than the rack's release height, while wing tanks start
        // at that height.
        Move(p, axes.up, releaseY - 0.05f);
        Move(p, axes.forward, data->Float(kCentreDropTankZ));
    } else {
        Move(p, axes.up, releaseY);
        Move(p, axes.right, (rackIndex == 0 ? -1.0f : 1.0f) * data->Float(kWingDropTankX));
        Move(p, axes.forward, data->Float(kWingDropTankZ));
    }
    return ReleaseDropTankAt(body, p);
}
