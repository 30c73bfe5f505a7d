/*
 * Unpacks a station's two load words into counts, masses and drag values, and keeps the owner's
 * per-rack arrays and fleet of totals in step with them. Three sets of words take part: the
 * station's come from the type data, the chosen ones are the request, and the carried ones record
 * what was really loaded. The constructor loads bombs, drop tank, rockets and torpedo in that
 * order, because later steps look at the results of earlier ones. Losses from broken sections come
 * next, and the totals are entered last, so they count only what is left. Jettisoning and
 * destruction take the same amounts out again.
 */
#include "flight/stores/bay_or_rack.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/store_tables.h"

namespace {

// Type data of the payload stations (byte offsets).
constexpr int kDihedral = 404;
constexpr int kWingHeight = 408;
constexpr int kRestHeight = 484;
constexpr int kCentreStationZ = 552;
constexpr int kWingStationX = 556;
constexpr int kWingStationZ = 560;
constexpr int kRocketRailX = 564;
constexpr int kWingTorpedoX = 568;
constexpr int kWingDropTankX = 580;
constexpr int kCentreStationY = 592;
constexpr int kBayLayout = 596;
// Two 32-bit words (A, then B) for each of three stations, so station i starts at 600 + 8 * i and
// the block ends just before 624.
constexpr int kStationLoad = 600;
constexpr int kBombCountry = 624;
constexpr int kRocketCountry = 625;
constexpr int kDropTankCountry = 626;
constexpr int kTorpedoCountry = 627;
constexpr int kBombsExcludeDropTank = 831;
constexpr int kRocketsExcludeStores = 875;

// Fields of the load words: the lowest bit and the width.
struct FIELD {
    int shift, width;
};
// Indexed by kind - 1. The widths set the largest count a word can hold: 31, 15, 7 and 7 rockets
// of kinds 1 to 4.
constexpr FIELD kRocketFields[4] = {{12, 5}, {17, 4}, {21, 3}, {24, 3}};
constexpr FIELD kBombFields[6] = {{0, 7}, {7, 6}, {13, 5}, {18, 4}, {22, 3}, {25, 2}};
// The bay layout word's length and width fields by bomb kind (width 0: one across).
constexpr FIELD kLayoutLength[6] = {{0, 4}, {7, 4}, {14, 3}, {20, 3}, {26, 2}, {30, 2}};
constexpr FIELD kLayoutWidth[6] = {{4, 3}, {11, 3}, {17, 3}, {23, 3}, {28, 2}, {0, 0}};
constexpr float kRocketDrag[4] = {0.00008f, 0.00012f, 0.0003f, 0.0006f};

// A field {12, 5} in 0x6000 gives 6. Width 0 stands for a field the word does not have and reads
// as 1.
unsigned Get(std::uint32_t word, FIELD f) {
    return f.width == 0 ? 1u : (word >> f.shift) & ((1u << f.width) - 1u);
}

// Only the field's own bits change. A value too wide for the field loses its high bits: 33 put
// into a 5-bit field is stored as 1.
std::uint32_t With(std::uint32_t word, FIELD f, unsigned value) {
    const std::uint32_t mask = ((1u << f.width) - 1u) << f.shift;
    return (word & ~mask) | ((value << f.shift) & mask);
}

// Stops at 0, because an unsigned total would wrap round: a 16-bit total of 3 less 5 would
// otherwise become 65534.
template <class T>
void TakeAway(T& total, unsigned amount) {
    total = total > amount ? static_cast<T>(total - amount) : T{0};
}

}  // namespace

namespace RACK_LOAD {
// The kind must lie in 1 to 4 here, and in 1 to 6 for bombs, since it indexes the field table
// without a check.
unsigned RocketCount(std::uint32_t wordA, int kind) {
    return Get(wordA, kRocketFields[kind - 1]);
}
unsigned BombCount(std::uint32_t wordB, int kind) {
    return Get(wordB, kBombFields[kind - 1]);
}
std::uint32_t WithRocketCount(std::uint32_t wordA, int kind, unsigned count) {
    return With(wordA, kRocketFields[kind - 1], count);
}
std::uint32_t WithBombCount(std::uint32_t wordB, int kind, unsigned count) {
    return With(wordB, kBombFields[kind - 1], count);
}
}  // namespace RACK_LOAD

using namespace RACK_LOAD;

PLN_BAY_OR_RACK::PLN_BAY_OR_RACK(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel, int index)
    : PLN_ELEM(parentElement, ownerModel, kElemBayOrRack) {
    // A negative index also becomes the fuselage station, so the per-rack arrays are indexed with
    // 0 to 2 only.
    rackIndex = static_cast<std::uint8_t>(index < 0 || index > 2 ? 1 : index);
    const std::uint32_t stationA = data != nullptr ? data->Uint32(kStationLoad + 8 * rackIndex) : 0;
    external = (stationA & kExternal) != 0 ? 1 : 0;
    // The carried words start with no stores, since the Load methods only insert their own fields
    // and leave the other bits alone.
    Carried(0) = external != 0 ? kExternal : 0;
    Carried(1) = 0;
    // The fuselage rack has id 0, the left one 1 and the right one 2, so the id is not the same as
    // rackIndex.
    constexpr std::uint16_t kIds[3] = {1, 0, 2};
    id = kIds[rackIndex];
    const int planeClass = OwnerPlaneClass();
    // Only a bay grows tougher with the plane class: class 2 gives 50 + 150 = 200 hit points and a
    // hit chance of 14, while an external rack stays at 50 and 5.
    hitPoints = static_cast<std::uint16_t>(external != 0 ? 50 : 50 + 75 * planeClass);
    hitChance = static_cast<std::uint8_t>(external != 0 ? 5 : 10 + 2 * planeClass);
    damageWeight = 5;
    // A slot already taken keeps its rack; the destructor therefore clears the slot only when it
    // holds this very object.
    if (owner->racks[rackIndex] == nullptr)
        owner->racks[rackIndex] = this;
    PlaceOnStation();
    owner->rackLoadMass[rackIndex] = 0.0f;
    if (data == nullptr)
        return;  // no type data: an empty rack
    if (!LoadMissingStoreTables())
        return;  // a store table that cannot be loaded: an empty rack

    // This points into the owner's own words, so the exclusion below changes the request itself.
    // SetStrengthByKinds later reads the same words and does not count the excluded stores as
    // missing.
    std::uint32_t* chosen = owner->chosenLoad[rackIndex];
    if (data != nullptr && data->Uint8(kRocketsExcludeStores) != 0 && (chosen[0] & kRockets) != 0) {
        chosen[1] &= ~kBombs;
        chosen[0] &= ~kTankFuel;
    }
    std::uint32_t wordA = chosen[0], wordB = chosen[1];
    // Bits 0 to 2 mark lost rockets, 3 to 5 lost bombs and 6 to 8 lost drop tanks, by rack: bombs
    // lost from rack 2 are bit 5. Only the local copies are cut, so the chosen words still show
    // the request and the rack comes out weaker.
    const std::uint32_t lost = owner->lostPartsMask;
    if ((lost & (1u << rackIndex)) != 0)
        wordA &= ~kRockets;
    if ((lost & (1u << (3 + rackIndex))) != 0)
        wordB &= ~kBombs;
    if ((lost & (1u << (6 + rackIndex))) != 0)
        wordA &= ~kTankFuel;

    // Must come first: the drop-tank exclusion below and LoadTorpedo both test bombCount, the
    // number really loaded.
    LoadBombs(wordB);
    if (external != 0 && bombCount > 0 && data->Uint8(kBombsExcludeDropTank) != 0)
        wordA &= ~kTankFuel;
    LoadDropTank(wordA);
    LoadRockets(wordA);
    LoadTorpedo(wordB);
    // Cleared before the loss checks and SetStrengthByKinds, which set it again when something is
    // gone.
    damaged = 0;

    // Both masks count alike. Bit 7 concerns the fuselage rack, bit 0 the left wing rack and bit 1
    // the right one.
    const std::uint16_t sections = owner->brokenSectionMask | owner->pendingSectionMask;
    if (rackIndex == 1 && (sections & 0x80) != 0) {
        LoseWithSection();
        return;
    }
    if ((rackIndex == 0 && (sections & 0x1) != 0) || (rackIndex == 2 && (sections & 0x2) != 0))
        LoseAtBrokenWingEnd();
    EnterTotals();
    SetStrengthByKinds();
}

PLN_BAY_OR_RACK::~PLN_BAY_OR_RACK() {
    if (parent != nullptr)
        parent->RemoveChild(this);
    if (owner == nullptr)
        return;
    // A rack that never got the slot leaves the per-rack arrays alone.
    if (owner->racks[rackIndex] == this) {
        owner->racks[rackIndex] = nullptr;
        owner->rackLoadMass[rackIndex] = 0.0f;
        owner->initialRackLoadMass[rackIndex] = 0.0f;
        owner->dropTankFuel[rackIndex] = 0.0f;
        owner->initialDropTankFuel[rackIndex] = 0.0f;
        Carried(0) = 0;
        Carried(1) = 0;
    }
    // A jettisoned sort has a count of 0 by now, so it is not taken off the totals twice.
    TakeAway(owner->bombTotal, bombCount);
    TakeAway(owner->rocketTotal, rocketCount);
    TakeAway(owner->torpedoTotal, torpedoCount);
}

// The owner's copy of the tank fuel is the one the two getters read, so every change of tankFuel
// here is written to it as well.
float& PLN_BAY_OR_RACK::OwnerTankFuel() const {
    return owner->dropTankFuel[rackIndex];
}

std::uint32_t& PLN_BAY_OR_RACK::Carried(int word) const {
    return owner->carriedLoad[rackIndex][word];
}

void PLN_BAY_OR_RACK::PlaceOnStation() {
    if (data == nullptr)
        return;
    const int planeClass = OwnerPlaneClass();
    const float fuselageY = data->Float(kCentreStationY) - data->Float(kRestHeight);
    if (rackIndex == 1) {
        position = {0.0f, fuselageY + (external != 0 ? 0.0f : 0.05f * static_cast<float>(planeClass)),
                    data->Float(kCentreStationZ)};
        releaseX = 0.0f;
    } else {
        // The type data holds one distance for both wings; the sign mirrors it, with negative x on
        // the left.
        const float side = rackIndex == 0 ? -1.0f : 1.0f;
        const float stationX = data->Float(kWingStationX);
        float y = std::tan(data->Float(kDihedral)) * stationX + data->Float(kWingHeight) - 0.2f;
        // A station close to the fuselage hangs below whichever is lower, wing or fuselage, and
        // 0.2 m further down. For class 4 the limit is 0.5 + 0.2 = 0.7 m, so a station at 0.6 m is
        // moved.
        if (planeClass > 1 && 0.5f + 0.05f * static_cast<float>(planeClass) > stationX)
            y = std::fmin(fuselageY, y) - 0.2f;
        position = {side * stationX, y, data->Float(kWingStationZ)};
        releaseX = side * data->Float(kRocketRailX);
    }
    releaseY = position.y;
    releaseZ = position.z;
}

void PLN_BAY_OR_RACK::LoadBombs(std::uint32_t wordB) {
    const std::uint32_t layout = data->Uint32(kBayLayout);
    const int nation = data->Uint8(kBombCountry);
    // Running from kind 6 down to 1 lets the lowest loaded kind write the slot sizes last, so its
    // layout is the one that stays for a mixed load.
    for (int kind = 6; kind >= 1; --kind) {
        const unsigned n = BombCount(wordB, kind);
        const BOMB_TABLE_RECORD* record = n > 0 ? FindBombRecord(kind, nation) : nullptr;
        if (record == nullptr)
            continue;  // a kind without a record stays unloaded
        bombCount = static_cast<std::uint16_t>(bombCount + n);
        bombMass += n * record->mass;
        Carried(1) = WithBombCount(Carried(1), kind, n);
        bayLengthSlots = static_cast<std::uint8_t>(Get(layout, kLayoutLength[kind - 1]));
        bayWidthSlots = static_cast<std::uint8_t>(Get(layout, kLayoutWidth[kind - 1]));
    }
    initialBombCount = bombCount;
    if (bombCount == 0) {
        bombDrag = 0.0f;
        bayLengthSlots = bayWidthSlots = bayLayerSize = 1;
    } else if (external != 0) {
        // The drag follows the mean bomb mass, not the number: three of 250 kg and one of 500 kg
        // give 1250 / 4 = 312 kg and thus 0.0024.
        const std::uint32_t mean = bombMass / bombCount;
        bombDrag = mean > 500 ? 0.003f : mean > 250 ? 0.0024f : mean > 114 ? 0.0012f : 0.0008f;
        bayLengthSlots = bayWidthSlots = bayLayerSize = 1;
    } else {
        bombDrag = 0.0f;
        // Length is held to 1 to 6 and width to 1 to 4, so a layer has 1 to 24 places; 3 long and
        // 2 wide makes 6. The lower limit keeps a layout field of 0 from giving an empty layer.
        bayLengthSlots = static_cast<std::uint8_t>(bayLengthSlots < 1   ? 1
                                                   : bayLengthSlots > 6 ? 6
                                                                        : bayLengthSlots);
        bayWidthSlots = static_cast<std::uint8_t>(bayWidthSlots < 1   ? 1
                                                  : bayWidthSlots > 4 ? 4
                                                                      : bayWidthSlots);
        bayLayerSize = static_cast<std::uint8_t>(bayLengthSlots * bayWidthSlots);
    }
}

void PLN_BAY_OR_RACK::LoadDropTank(std::uint32_t wordA) {
    const unsigned fuel = wordA & kTankFuel;
    const std::uint32_t stationA = data->Uint32(kStationLoad + 8 * rackIndex);
    // Fuel of 25 kg or less loads no tank. The tank kind follows the station's own fuel figure,
    // not the chosen one: a station of 600 kg with 300 kg chosen still takes kind 2.
    const DROP_TANK_TABLE_RECORD* record =
        fuel > 25 ? FindDropTankRecord((stationA & kTankFuel) > 400 ? 2 : 1, data->Uint8(kDropTankCountry))
                  : nullptr;
    if (record == nullptr) {
        tankFuel = 0.0f;
        dropTankMass = 0;
        dropTankDrag = 0.0f;
        OwnerTankFuel() = 0.0f;
        return;
    }
    dropTankMass = record->emptyMass;
    tankFuel = static_cast<float>(fuel);
    Carried(0) = (Carried(0) & ~kTankFuel) | fuel;
    OwnerTankFuel() = tankFuel;
    dropTankDrag = 0.0035f;
}

void PLN_BAY_OR_RACK::LoadRockets(std::uint32_t wordA) {
    // The highest kind present wins. If it has no table record, nothing is loaded, and lower kinds
    // are not tried.
    for (int kind = 4; kind >= 1; --kind) {
        const unsigned n = RocketCount(wordA, kind);
        if (n == 0)
            continue;
        if (const ROCKET_TABLE_RECORD* record = FindRocketRecord(kind, data->Uint8(kRocketCountry))) {
            rocketCount = static_cast<std::uint8_t>(n);
            rocketMass = static_cast<std::uint16_t>(n * record->mass);
            Carried(0) = WithRocketCount(Carried(0), kind, n);
            // The drag belongs to the kind and does not grow with the count.
            rocketDrag = kRocketDrag[kind - 1];
        }
        break;  // only the first kind present is loaded
    }
    initialRocketCount = rocketCount;
}

void PLN_BAY_OR_RACK::LoadTorpedo(std::uint32_t wordB) {
    // Bombs or tank fuel keep the torpedo out, so this must run after LoadBombs and LoadDropTank.
    // Rockets do not matter.
    if (bombCount != 0 || tankFuel != 0.0f)
        return;
    // Kind 2 goes first when both bits are set.
    const int kind = (wordB & kTorpedo2) != 0 ? 2 : (wordB & kTorpedo1) != 0 ? 1 : 0;
    const TORPEDO_TABLE_RECORD* record =
        kind != 0 ? FindTorpedoRecord(kind, data->Uint8(kTorpedoCountry)) : nullptr;
    if (record == nullptr)
        return;
    torpedoCount = 1;
    initialTorpedoCount = 1;
    torpedoMass = record->mass;
    Carried(1) |= kind == 2 ? kTorpedo2 : kTorpedo1;
    if (external != 0)
        torpedoDrag = kind == 2 ? 0.005f : 0.004f;
    const std::uint32_t stationB = data->Uint32(kStationLoad + 4 + 8 * rackIndex);
    // The bay turns into an external rack here, and both owner words get the flag. EnterTotals
    // runs later and so uses the external hit share.
    if (external == 0 && (stationB & kTorpedoOutside) != 0) {
        external = 1;
        owner->chosenLoad[rackIndex][0] |= kExternal;
        Carried(0) |= kExternal;
        hitPoints = 25;
        torpedoDrag = 0.004f;
    }
    // Bits 13 to 17 are the field of bomb kind 3, read here from the station word. The 0.25 m
    // offset is what makes ApplyLoads add a moment for the torpedo's weight.
    if (kind == 1 && external != 0 && rackIndex == 1 && ((stationB >> 13) & 0x1f) == 3)
        position.x = 0.25f;
}

void PLN_BAY_OR_RACK::LoseWithSection() {
    // Clears fuel and rocket counts and keeps the top five bits, among them kExternal and
    // kStationCopy.
    Carried(0) &= 0xf8000000u;
    Carried(1) &= kDelayFuse | kTorpedoOutside;
    // The initial counts go too, whereas the jettison methods leave them standing. The constructor
    // then returns without entering totals, as there is nothing to add.
    bombCount = initialBombCount = rocketCount = initialRocketCount = 0;
    torpedoCount = initialTorpedoCount = 0;
    bombMass = rocketMass = torpedoMass = dropTankMass = 0;
    bombDrag = rocketDrag = torpedoDrag = dropTankDrag = 0.0f;
    tankFuel = 0.0f;
    OwnerTankFuel() = 0.0f;
    damaged = 1;
}

void PLN_BAY_OR_RACK::LoseAtBrokenWingEnd() {
    const int end = rackIndex == 0 ? 0 : 1;
    const float value = (owner->brokenSectionMask & (1u << end)) != 0 ? owner->sectionValues[end]
                                                                      : owner->pendingSectionValues[end];
    // Negated on the left, so that it compares with the type's unsigned distances from the centre
    // line.
    const float e = rackIndex == 0 ? -value : value;
    const float stationX = data->Float(kWingStationX);
    const float railX = data->Float(kRocketRailX);
    if (railX != 0.0f && railX + 0.25f * initialRocketCount >= e && rocketCount != 0) {
        rocketCount = initialRocketCount = 0;
        rocketMass = 0;
        rocketDrag = 0.0f;
        Carried(0) &= ~kRockets;
        damaged = 1;
    }
    // The row of bombs is taken to reach 0.3 m further out per bomb. With the station at 2 m and
    // the break at 3 m, four bombs reach 3.2 m and are lost, while two reach 2.6 m and stay.
    if (stationX != 0.0f && stationX + 0.3f * initialBombCount >= e && bombCount != 0) {
        bombCount = initialBombCount = 0;
        bombMass = 0;
        bombDrag = 0.0f;
        Carried(1) &= ~kBombs;
        damaged = 1;
    }
    // A distance of 0 means the type gives no separate place, and the common wing station is used;
    // the drop tank below does the same.
    const float torpedoX = data->Float(kWingTorpedoX) != 0.0f ? data->Float(kWingTorpedoX) : stationX;
    if (torpedoX != 0.0f && torpedoX + 0.25f >= e && torpedoCount != 0) {
        torpedoCount = initialTorpedoCount = 0;
        torpedoMass = 0;
        torpedoDrag = 0.0f;
        Carried(1) &= ~(kTorpedo1 | kTorpedo2);
        damaged = 1;
    }
    const float tankX = data->Float(kWingDropTankX) != 0.0f ? data->Float(kWingDropTankX) : stationX;
    if (dropTankMass != 0 && tankX + 0.1f >= e) {
        dropTankMass = 0;
        dropTankDrag = 0.0f;
        tankFuel = 0.0f;
        OwnerTankFuel() = 0.0f;
        Carried(0) &= ~kTankFuel;
        damaged = 1;
    }
}

// Adds to the owner's totals, so it must run once per rack and only after the losses.
void PLN_BAY_OR_RACK::EnterTotals() {
    const std::uint32_t ordnance = rocketMass + torpedoMass + bombMass;
    owner->rackLoadMass[rackIndex] += static_cast<float>(ordnance);
    const std::uint32_t total = static_cast<std::uint32_t>(std::lround(tankFuel)) + ordnance;
    if (total != 0) {
        // Each sort gets its part by mass of 75 points on an external rack or 25 in a bay. With
        // 500 kg of bombs and 300 kg of fuel outside, bombs get 46 (cut from 46.9) and the tank
        // 28.
        const std::uint32_t s = external != 0 ? 75 : 25;
        bombHitShare = static_cast<std::int16_t>(bombMass * s / total);
        rocketHitShare = static_cast<std::int16_t>(rocketMass * s / total);
        torpedoHitShare = static_cast<std::int16_t>(torpedoMass * s / total);
        dropTankHitShare = static_cast<std::int16_t>(
            std::lround(static_cast<float>(s) * tankFuel / static_cast<float>(total)));
    }
    owner->bombTotal = static_cast<std::uint16_t>(owner->bombTotal + bombCount);
    owner->rocketTotal = static_cast<std::uint16_t>(owner->rocketTotal + rocketCount);
    owner->torpedoTotal = static_cast<std::uint16_t>(owner->torpedoTotal + torpedoCount);
    owner->initialRackLoadMass[rackIndex] = owner->rackLoadMass[rackIndex];
    owner->initialDropTankFuel[rackIndex] = OwnerTankFuel();
}

// Compares sorts, not counts: with bombs and rockets requested but only bombs loaded, strength is
// 100 * (1 - 1/2) = 50. An empty request gives 0, which makes the Holds tests false.
void PLN_BAY_OR_RACK::SetStrengthByKinds() {
    const std::uint32_t* chosen = owner->chosenLoad[rackIndex];
    const int requested = ((chosen[1] & kBombs) != 0) + ((chosen[1] & (kTorpedo1 | kTorpedo2)) != 0) +
                          ((chosen[0] & kRockets) != 0) + ((chosen[0] & kTankFuel) != 0);
    const int loaded = (bombCount != 0) + (torpedoCount != 0) + (rocketCount != 0) + (tankFuel != 0.0f);
    if (requested == 0) {
        strength = 0.0f;
    } else if (requested > loaded) {
        damaged = 1;
        strength = 100.0f * (1.0f - static_cast<float>(requested - loaded) / static_cast<float>(requested));
    }
}

float PLN_BAY_OR_RACK::GetDropTankMass() const {
    return dropTankMass == 0 ? 0.0f : static_cast<float>(dropTankMass) + OwnerTankFuel();
}

float PLN_BAY_OR_RACK::GetDropTankFuel() const {
    return OwnerTankFuel();
}

bool PLN_BAY_OR_RACK::JettisonRockets() {
    if (rocketCount == 0)
        return false;
    // Mass and total are reduced before rocketMass and rocketCount are cleared, as both are still
    // needed here.
    owner->rackLoadMass[rackIndex] = std::fmax(0.0f, owner->rackLoadMass[rackIndex] - rocketMass);
    TakeAway(owner->rocketTotal, rocketCount);
    rocketMass = 0;
    rocketCount = 0;
    damaged = 1;
    owner->MarkDamaged();
    // The constructor reads this bit, so a rack built again from the same chosen load comes
    // without rockets.
    owner->lostPartsMask |= 1u << rackIndex;
    return true;
}

bool PLN_BAY_OR_RACK::JettisonBombs() {
    if (bombCount == 0)
        return false;
    owner->rackLoadMass[rackIndex] =
        std::fmax(0.0f, owner->rackLoadMass[rackIndex] - static_cast<float>(bombMass));
    TakeAway(owner->bombTotal, bombCount);
    bombMass = 0;
    bombCount = 0;
    damaged = 1;
    owner->MarkDamaged();
    owner->lostPartsMask |= 1u << (3 + rackIndex);
    return true;
}

bool PLN_BAY_OR_RACK::JettisonTorpedo() {
    if (torpedoCount == 0)
        return false;
    owner->rackLoadMass[rackIndex] = std::fmax(0.0f, owner->rackLoadMass[rackIndex] - torpedoMass);
    TakeAway(owner->torpedoTotal, torpedoCount);
    torpedoMass = 0;
    torpedoCount = 0;
    damaged = 1;
    owner->MarkDamaged();
    return true;
}

bool PLN_BAY_OR_RACK::JettisonDropTank() {
    if (dropTankMass == 0)
        return false;
    // rackLoadMass stays as it is, since EnterTotals never put the tank or its fuel into it.
    tankFuel = 0.0f;
    OwnerTankFuel() = 0.0f;
    leakRate = 0.0f;
    dropTankMass = 0;
    Carried(0) &= ~kTankFuel;
    damaged = 1;
    owner->MarkDamaged();
    owner->lostPartsMask |= 1u << (6 + rackIndex);
    return true;
}

void PLN_BAY_OR_RACK::ApplyLoads() {
    if (owner->payloadMoments != 0) {
        // Drag on the two wing racks turns the plane opposite ways, because position.x has
        // opposite signs; a centred rack adds nothing to moment.y.
        owner->moment.y += position.x * totalDrag;
        owner->moment.x += (position.y - 0.05f) * totalDrag;
    }
    // The weight's arm shrinks as the plane banks, through up.y. Once the torpedo is gone its mass
    // is 0 and the moment ends, although position.x stays.
    if (owner->payloadWeight != 0 && rackIndex == 1 && position.x > 0.001f)
        owner->moment.z += static_cast<float>(torpedoMass) * position.x * owner->attitude.up.y * 9.81f;
}
