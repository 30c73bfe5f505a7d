// The payload stations of the flight model: the racks built from and
// cleared to the load words, the attitude check of every release, and the
// arming and timing of rockets, bomb salvoes, drop tanks and torpedoes.

#include <algorithm>
#include <cmath>

#include "flight/bodies/cylindrical_body.h"
#include "flight/data/phys_data.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/bay_or_rack.h"

namespace {

// Byte offsets into the plane type's data: the fuel capacity as a float, then the stations' load
// words, one pair for each of the three stations.
constexpr int kFuelCapacity = 532;
constexpr int kStationLoad = 600;
// Any one of these state bits makes every Arm method refuse before it looks at the racks.
constexpr std::uint32_t kArmingBlocked =
    PLN_STATE::kOutOfControl | PLN_STATE::kPilotDead | PLN_STATE::kBurnOutSparesPilot;
// The spacings and delays count simulation steps and are added to the next...Step deadlines, which
// are compared with stepCount.
constexpr std::uint32_t kRocketSpacingSteps = 16;
constexpr std::uint32_t kTorpedoSpacingSteps = 24;
constexpr std::uint32_t kDropTankDelaySteps = 12;
constexpr std::uint32_t kBayDoorSteps = 5;

// The bomb kind the throw distance was last asked for.
int lastThrowKind = 3;

// Both tables are indexed by bomb kind minus one, so they cover kinds 1 to 6. The first holds the
// basic loss of speed, the second how much that loss grows with the time of fall.
constexpr float kThrowDrag[6] = {0.01f, 0.0065f, 0.0032f, 0.0032f, 0.0031f, 0.001f};
constexpr float kThrowDragGrowth[6] = {0.004f, 0.018f, 0.019f, 0.022f, 0.026f, 0.032f};

// Zero answers zero, so a plane without fuel or capacity gets no infinite factor.
float Reciprocal(float x) {
    return x != 0.0f ? 1.0f / x : 0.0f;
}

}  // namespace

using namespace RACK_LOAD;

// Builds a rack for each station with a chosen load, hangs it on its wing or fuselage element and
// adds its tank fuel to the fuel sums. The chosen words are completed from the type's station
// words before the rack is constructed. The result is read from racks[], which this method doesn't
// fill itself.
bool PLN_PHYS::BuildRacks() {
    const float capacity = TypeFloat(kFuelCapacity);
    fuelAndLoadB = fuel;
    // With no capacity in the type data, the fuel aboard stands in as the divisor.
    fuelCapacityInv = capacity != 0.0f ? 1.0f / capacity : Reciprocal(fuel);
    bombTotal = rocketTotal = torpedoTotal = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint32_t* chosen = chosenLoad[i];
        // The external bit alone says how a station is built, not that something hangs there, so
        // it doesn't count as a load.
        if ((chosen[0] & ~kExternal) == 0 && chosen[1] == 0)
            continue;
        // Station 0 hangs on wing element 1, station 1 on fuselage element 0 and station 2 on wing
        // element 2.
        PLN_ELEM* parent =
            FindDescendant(i == 1 ? kElemFuselage : kElemWing, static_cast<std::uint16_t>(i == 0   ? 1
                                                                                          : i == 1 ? 0
                                                                                                   : 2));
        if (parent == nullptr || data == nullptr)
            continue;
        // Each station has two 32-bit words, 8 bytes apart from the next pair: station 2 reads
        // offsets 616 and 620.
        const std::uint32_t stationA = data->Uint32(kStationLoad + 8 * i);
        const std::uint32_t stationB = data->Uint32(kStationLoad + 4 + 8 * i);
        chosen[0] |= stationA & kExternal;
        // The flag is copied for whatever load is chosen, but it turns the rack external only when
        // a torpedo is part of that load.
        if ((stationB & kTorpedoOutside) != 0) {
            chosen[1] |= kTorpedoOutside;
            if ((chosen[1] & (kTorpedo1 | kTorpedo2)) != 0)
                chosen[0] |= kExternal;
        }
        chosen[0] |= stationA & kStationCopy;
        auto* rack = new PLN_BAY_OR_RACK(parent, this, i);
        // A null answer means the parent didn't take the rack, so it is still owned here and must
        // be deleted. The carried words are emptied with it, so that no load is counted without a
        // rack.
        if (parent->AddChild(rack) == nullptr) {
            delete rack;
            carriedLoad[i][0] = carriedLoad[i][1] = 0;
            continue;
        }
        fuelAndLoadB += rack->GetDropTankFuel();
        // fuelAndLoadB minus fuel is the drop-tank fuel added so far, so the factor covers the
        // internal capacity plus those tanks. A capacity of 500 with 300 in drop tanks gives
        // 1/800.
        fuelCapacityInv = Reciprocal(fuelAndLoadB - fuel + capacity);
    }
    fuelInTanks = fuelGroupContent[0] + fuelGroupContent[1] + fuelGroupContent[2] + fuelGroupContent[3];
    totalFuel = fuelInTanks + dropTankFuel[0] + dropTankFuel[1] + dropTankFuel[2];
    return racks[0] != nullptr || racks[1] != nullptr || racks[2] != nullptr;
}

// Deletes the racks and returns the load sums to a plane without stores; true if there was a rack
// to delete. The chosen words aren't written here, only the carried ones.
bool PLN_PHYS::ClearRacks() {
    bool deleted = false;
    for (int i = 0; i < 3; ++i) {
        if (racks[i] != nullptr) {
            delete racks[i];  // its destructor empties the slot and its bookkeeping
            racks[i] = nullptr;
            deleted = true;
        }
        // The carried word falls back to the station's own external bit, or to 0 without type
        // data.
        const std::uint32_t stationA = data != nullptr ? data->Uint32(kStationLoad + 8 * i) : 0;
        carriedLoad[i][0] = stationA & kExternal;
        carriedLoad[i][1] = 0;
    }
    fuelAndLoadB = fuel;
    // Here a zero capacity gives 0; the fuel aboard is not used instead, as it is in BuildRacks.
    fuelCapacityInv = Reciprocal(TypeFloat(kFuelCapacity));
    bombTotal = rocketTotal = torpedoTotal = 0;
    return deleted;
}

// The common check for bombs, drop tanks and torpedoes, made when arming and again at each release
// step, and also before a throw distance is given. Rockets don't use it. Flight state 1 also needs
// some strength left, state 2 does not.
bool PLN_PHYS::CanReleaseBombs(const PLN_PHYS& m) {
    if (!((m.flightState == 1 && m.strength != 0.0f) || m.flightState == 2))
        return false;
    // The ranges are written as a negated "inside" test, so a value that is not a number also
    // refuses the release.
    if (!(m.loadFactor > 0.0f && m.loadFactor < 7.0f))
        return false;
    if (!(std::fabs(m.sideslip) < 0.3f && m.attitude.absBank < 0.8f))
        return false;
    // Classes from 4 up have tighter limits on top of the general ones: a bank of 0.5 passes for
    // class 3 but not for class 4.
    if (m.planeClass >= 4 &&
        !(m.loadFactor <= 4.0f && m.attitude.absPitch <= 0.5f && m.attitude.absBank <= 0.2f))
        return false;
    return true;
}

// Arms when some rack still has rockets. Calling it again while armed changes nothing, so the
// running schedule is kept.
bool PLN_PHYS::ArmRockets() {
    if ((stateFlags & kArmingBlocked) != 0)
        return false;
    if (rocketsArmed != 0)
        return true;
    for (const PLN_BAY_OR_RACK* rack : racks)
        if (rack != nullptr && rack->rocketCount != 0)
            rocketsArmed = 1;
    // The first rocket is due in the current step; only the following ones wait for the spacing.
    if (rocketsArmed != 0)
        nextRocketStep = stepCount;
    return rocketsArmed != 0;
}

// Launches at most one rocket into the given body. Going by the return value is essential: while
// waiting or after a refused call, count and rackIndex are not written.
bool PLN_PHYS::StepRocketRelease(int available, PHYS_ROUND_BODY* body, int* count, int* rackIndex) {
    // A missing argument or no free body ends the launch altogether; it has to be armed again.
    if (rocketsArmed == 0 || body == nullptr || count == nullptr || rackIndex == nullptr || available < 1) {
        rocketsArmed = 0;
        nextRocketStep = 0;
        return false;
    }
    if (stepCount < nextRocketStep)
        return false;
    auto held = [this](int i) -> unsigned {
        return racks[i] != nullptr && racks[i]->HoldsRockets() ? racks[i]->rocketCount : 0u;
    };
    const unsigned left = held(0), right = held(2), fuselage = held(1);
    // The wing with more rockets goes first and a tie goes to the left, which keeps the wings
    // balanced: with 2 and 2 the order is left, right, left, right. The fuselage follows only when
    // both wings are empty.
    const int tried = left > 0 && left >= right                 ? 0
                      : right > left                            ? 2
                      : fuselage > 0 && left == 0 && right == 0 ? 1
                                                                : -1;
    if (tried >= 0 && racks[tried]->ReleaseRocket(body)) {
        *rackIndex = tried;
        *count = 1;
        // The spacing is added to the last due step, not to the current one, so a late call
        // doesn't shift the rhythm: 100, 116, 132.
        nextRocketStep += kRocketSpacingSteps;
        return true;
    }
    *count = 0;
    // A release that fails while rockets remain stays armed and is tried again at the next call.
    if (left + right + fuselage == 0) {
        rocketsArmed = 0;
        nextRocketStep = 0;
    }
    return false;
}

// Prepares a salvo: its size, its first due step and whether it falls inert. StepBombRelease then
// carries it out over the following steps.
bool PLN_PHYS::ArmBombs(bool inert) {
    if ((stateFlags & kArmingBlocked) != 0)
        return false;
    // Losing the release attitude, or a salvo size of 0, also cancels a salvo that is already
    // armed.
    if (!CanReleaseBombs(*this) || bombSalvo == 0) {
        bombsArmed = 0;
        return false;
    }
    if (flightState != 1 && flightState != 2)
        return false;
    // Set before the test for an armed salvo, so a repeated call can still change it for the bombs
    // left to fall.
    inertRelease = inert ? 1 : 0;
    if (bombsArmed != 0)
        return true;
    std::uint8_t sum = 0;  // 8 bits, as the salvo counter
    for (const PLN_BAY_OR_RACK* rack : racks)
        if (rack != nullptr)
            sum = static_cast<std::uint8_t>(sum + rack->bombCount);
    bombsArmed = sum != 0 ? 1 : 0;
    // The salvo can't exceed what is aboard: a setting of 6 with 4 bombs left becomes 4.
    bombsLeftInSalvo = std::min(sum, bombSalvo);
    nextBombStep = stepCount;
    auto bombs = [this](int i) { return racks[i] != nullptr ? racks[i]->bombCount : 0; };
    // Only a load lying solely in an internal fuselage bay waits here. When the wings have bombs
    // too, they fall first and StepBombRelease adds the wait for the doors.
    if (bombs(0) == 0 && bombs(2) == 0 && bombs(1) != 0 && racks[1]->external == 0)
        nextBombStep += kBayDoorSteps;  // the doors open first
    return bombsArmed != 0;
}

// Releases the bombs due in this step, the wings before the fuselage, into at most available
// bodies. bodies and rackIndices are filled in parallel up to count. An interval of 0 means the
// whole salvo at once, otherwise one bomb falls per due step. False from the checks before count
// is zeroed leaves count unwritten.
bool PLN_PHYS::StepBombRelease(int available, PHYS_CYLINDRICAL_BODY* const* bodies, int* count,
                               int* rackIndices) {
    // A next step of 0 stands for "nothing scheduled" and disarms like a bad argument or a lost
    // attitude.
    if (!CanReleaseBombs(*this) || bodies == nullptr || count == nullptr || rackIndices == nullptr ||
        available < 1 || nextBombStep == 0)
        bombsArmed = 0;
    if (bombsArmed == 0) {
        nextBombStep = 0;
        inertRelease = 0;
        return false;
    }
    if (stepCount < nextBombStep)
        return false;
    // The end of a salvo is noticed here, at the first due call after its last bomb.
    if (bombsLeftInSalvo == 0) {
        nextBombStep = 0;
        bombsArmed = 0;
        inertRelease = 0;
        return false;
    }
    auto held = [this](int i) -> int {
        return racks[i] != nullptr && racks[i]->HoldsBombs() ? racks[i]->bombCount : 0;
    };
    const int left = held(0), fuselage = held(1);
    int right = held(2);
    int a = available;
    *count = 0;
    // g is what the left wing still weighs in the comparison with the right one further down. If
    // the left is passed over, it keeps its full count.
    int g = left;
    // One rack's salvo into the next bodies: every body started is reported
    // (also of a salvo that failed part-way); the schedule advances only
    // when the salvo succeeded.
    const auto Salvo = [&](int rack, int wanted, std::uint32_t advance) {
        int released = 0;
        const bool whole = racks[rack]->ReleaseBombSalvo(a, wanted, bodies + *count, released);
        std::fill(rackIndices + *count, rackIndices + *count + released, rack);
        *count += released;
        bombsLeftInSalvo = static_cast<std::uint8_t>(bombsLeftInSalvo - released);
        a -= released;
        if (whole)
            nextBombStep += advance;
        return whole;
    };
    if (left > 0 && left >= right) {
        int n = 1;
        if (bombInterval == 0) {
            n = left;
            // When the wings hold more than the salvo needs, it is split between them and the odd
            // bomb goes to the left. With 6 and 6 aboard and a salvo of 5, the right gets 2 and
            // the left 3.
            if (left + right > bombsLeftInSalvo) {
                right = std::min(right, bombsLeftInSalvo / 2);
                n = std::min(left, bombsLeftInSalvo - right);
            }
        }
        n = std::min({n, a, static_cast<int>(bombsLeftInSalvo)});
        g = n;
        const int before = *count;
        // A failed salvo leaves the schedule as it was, so the rest is due again at the next call;
        // bombs already started are still reported.
        if (!Salvo(0, n, bombInterval))
            return *count > 0;
        const int released = *count - before;
        g -= released;
        // With an interval, one wing bomb ends the call. Without one, control goes on to the right
        // wing in the same step.
        if (released > 0 && (bombsLeftInSalvo == 0 || bombInterval != 0))
            return true;
    }
    if (stepCount < nextBombStep)
        return *count > 0;
    // After a complete left salvo g is 0, so any bomb on the right qualifies; otherwise the right
    // must hold more than the left.
    if (right > 0 && right > g && a > 0) {
        const int m = bombInterval != 0 ? 1 : std::min(right, static_cast<int>(bombsLeftInSalvo));
        if (!Salvo(2, m, bombInterval))
            return *count > 0;
    }
    if (*count > 0) {
        // Fuselage bombs join wing bombs in the same call only for an all-at-once salvo that isn't
        // used up yet.
        if (!(bombsLeftInSalvo > 0 && bombInterval == 0 && fuselage > 0))
            return true;
        // Moving the due step makes the test below return with the wing bombs alone; the bay's
        // bombs follow in a later call, once the doors have had their 5 steps.
        if (racks[1] != nullptr && racks[1]->external == 0)
            nextBombStep += kBayDoorSteps;
    } else if (fuselage == 0) {
        return false;
    }
    if (stepCount < nextBombStep)
        return *count > 0;
    const int q = bombInterval != 0 ? 1 : std::min({fuselage, a, static_cast<int>(bombsLeftInSalvo)});
    if (q == 0 || racks[1] == nullptr)
        return *count > 0;
    // Fuselage releases are at least 5 steps apart: an interval of 2 becomes 5, one of 8 stays 8.
    // The result isn't needed, as count already tells what was started.
    Salvo(1, q, std::max<std::uint32_t>(bombInterval, kBayDoorSteps));
    return *count > 0;
}

// Arms the release of the drop tanks, with a delay of 12 steps before the first one falls.
bool PLN_PHYS::ArmDropTanks() {
    if ((stateFlags & kArmingBlocked) != 0)
        return false;
    if (!CanReleaseBombs(*this)) {
        dropTanksArmed = 0;
        return false;
    }
    if (dropTanksArmed != 0)
        return true;
    for (int i = 0; i < 3; ++i) {
        const PLN_BAY_OR_RACK* rack = racks[i];
        // A tank inside the fuselage bay can't be dropped, so it doesn't arm the release.
        if (rack != nullptr && rack->GetDropTankMass() != 0.0f && (i != 1 || rack->external != 0))
            dropTanksArmed = 1;
    }
    if (dropTanksArmed != 0)
        nextDropTankStep = stepCount + kDropTankDelaySteps;
    return dropTanksArmed != 0;
}

// Drops as many tanks as there are bodies for in a single call, in the order left, right,
// fuselage.
bool PLN_PHYS::StepDropTankRelease(int available, PHYS_CYLINDRICAL_BODY* const* bodies, int* count,
                                   int* rackIndices) {
    if (dropTanksArmed == 0 || bodies == nullptr || count == nullptr || rackIndices == nullptr ||
        available < 1 || !CanReleaseBombs(*this)) {
        nextDropTankStep = 0;
        return false;
    }
    if (stepCount < nextDropTankStep)
        return false;
    int a = available;
    *count = 0;
    auto holds = [this](int i) { return racks[i] != nullptr && racks[i]->HoldsDropTank(); };
    for (int i : {0, 2, 1}) {
        if (racks[i] == nullptr || a <= 0)
            continue;
        if (i == 1 && racks[1]->external == 0) {
            // An internal fuselage tank stays aboard. Once the wings are empty nothing droppable
            // is left, so the release is disarmed instead of waiting for that tank.
            if (!holds(0) && !holds(2)) {
                dropTanksArmed = 0;
                nextDropTankStep = 0;
                return *count > 0;
            }
            continue;
        }
        // bodies is indexed by count and not by rack, so a rack that releases nothing leaves no
        // gap in the output.
        if (racks[i]->ReleaseDropTank(bodies[*count])) {
            rackIndices[*count] = i;
            ++*count;
            --a;
        }
    }
    if (*count > 0)
        return true;
    if (!holds(0) && !holds(1) && !holds(2))
        dropTanksArmed = 0;
    return false;
}

// Applies the same rule for the fuselage tank as the arming, but looks neither at attitude nor at
// state flags.
bool PLN_PHYS::HasDroppableTank() const {
    auto holds = [this](int i) { return racks[i] != nullptr && racks[i]->HoldsDropTank(); };
    return holds(0) || holds(2) || (holds(1) && racks[1]->external != 0);
}

bool PLN_PHYS::ArmTorpedo() {
    if ((stateFlags & kArmingBlocked) != 0)
        return false;
    if (!CanReleaseBombs(*this)) {
        torpedoArmed = 0;
        return false;
    }
    if (torpedoArmed != 0)
        return true;
    for (const PLN_BAY_OR_RACK* rack : racks)
        if (rack != nullptr && rack->torpedoCount != 0)
            torpedoArmed = 1;
    if (torpedoArmed != 0)
        nextTorpedoStep = stepCount;
    return torpedoArmed != 0;
}

// Drops one torpedo at a time in the fixed order left, right, fuselage, without balancing the
// wings by count as the rockets do.
bool PLN_PHYS::StepTorpedoRelease(int available, PHYS_CYLINDRICAL_BODY* body, int* count, int* rackIndex) {
    if (!CanReleaseBombs(*this) || torpedoArmed == 0 || body == nullptr || count == nullptr ||
        rackIndex == nullptr || available < 1) {
        nextTorpedoStep = 0;
        torpedoArmed = 0;
        return false;
    }
    if (stepCount < nextTorpedoStep)
        return false;
    auto holds = [this](int i) { return racks[i] != nullptr && racks[i]->HoldsTorpedo(); };
    const int tried = holds(0) ? 0 : holds(2) ? 2 : holds(1) ? 1 : -1;
    if (tried >= 0 && racks[tried]->ReleaseTorpedo(body)) {
        *rackIndex = tried;
        *count = 1;
        nextTorpedoStep += kTorpedoSpacingSteps;
        return true;
    }
    *count = 0;
    // Disarmed only when no rack holds a torpedo; a failed release with one still aboard is tried
    // again.
    if (tried < 0) {
        torpedoArmed = 0;
        nextTorpedoStep = 0;
    }
    return false;
}

// The kind is shared by all planes and outlives each call, so it needs a way back to its starting
// value.
void PLN_PHYS::ResetBombThrowKind() {
    lastThrowKind = 3;
}

// Estimates how far ahead a bomb would land from the time of fall and a loss of speed by drag; -1
// means no release is possible now.
float PLN_PHYS::GetBombThrowDistance() const {
    if (!CanReleaseBombs(*this) || bombTotal == 0)
        return -1.0f;
    // The first rack with bombs, in the order left, right, fuselage, decides, by the lowest kind
    // in its word. If no word names a kind, the last one stays in use.
    for (int i : {0, 2, 1}) {
        const std::uint32_t word = carriedLoad[i][1];
        int kind = 0;
        for (int k = 1; k <= 6 && kind == 0; ++k)
            if (BombCount(word, k) != 0)
                kind = k;
        if (kind != 0) {
            lastThrowKind = kind;
            break;
        }
    }
    const int k = lastThrowKind - 1;
    // The drag is taken as listed at an airspeed of 111.12 and grows by 0.45 percent of that per
    // unit above it: 211.12 gives 1.45 times the value.
    float c = (1.0f + (trueAirspeed - 111.12f) * 0.0045f) * kThrowDrag[k];
    // The lower bound keeps the root below from getting a negative height.
    const float h = heightAboveGround > 0.01f ? heightAboveGround : 0.01f;
    const float vy = groundVelocity.y;
    // The time of a free fall with gravity 9.81, where 19.62 is twice that and the last factor its
    // reciprocal; an upward speed lengthens it. From a height of 490.5 in level flight t is 10.
    // Shorter falls count as 1.
    const float t = std::max(1.0f, (vy + FLIGHT::FastSqrt(vy * vy + 19.62f * h)) * 0.1019367991845056f);
    // The lost share of speed, at most 0.45. For kind 3 at the reference airspeed and t = 10 it is
    // 0.0032 * 1.19 * 10, about 0.038, so a ground speed of 100 without wind carries about 962.
    c = std::min(0.45f, c * (kThrowDragGrowth[k] * t + 1.0f) * t);
    const float dx = (groundVelocity.x + windVelocity.x - c * groundVelocity.x) * t;
    const float dz = (groundVelocity.z + windVelocity.z - c * groundVelocity.z) * t;
    return FLIGHT::FastSqrt(dx * dx + dz * dz);
}
