/*
 * Builds a plane's flight model from its type data, copies it and puts it back to a fresh or
 * repaired state. Setup checks the data, grows the element tree, settles the fuel groups, adds
 * engines and mounting and finishes through ResetState; that order matters, since the reset
 * spreads the fuel over the settled group capacities. The engine and tank slots are borrowed
 * pointers into the tree, so they are emptied or remapped whenever the tree is deleted or copied.
 * The mounting is held outside the tree and is handled separately in each of these operations.
 */
#include "flight/model/plane_physics.h"

#include <cmath>

#include "files/fatal_report.h"
#include "flight/data/phys_data.h"
#include "flight/data/physics_errors.h"
#include "flight/elements/element_factory.h"
#include "flight/elements/fuel_tank.h"
#include "flight/engines/engine_element.h"
#include "flight/engines/jet_engine.h"
#include "flight/engines/prop_engine.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {

// Data offsets the set-up reads (the field map of the module's README).
namespace AT {
// Offsets count bytes from the start of the type data: the four trimmer flags lie one byte apart,
// the four stall angles four bytes apart.
constexpr int kEngineKind = 32;
constexpr int kCrewCount = 320;
constexpr int kTailKind = 323;
constexpr int kGearTime = 325;
constexpr int kEngineCount = 326;
constexpr int kEnginesOnWings = 327;
constexpr int kEngineZ = 328;
constexpr int kEngineY = 332;
constexpr int kEngineSpan = 336;
constexpr int kLength = 352;
constexpr int kSpan = 356;
constexpr int kWingArea = 376;
constexpr int kAileronEffect = 412;
constexpr int kStabilizerArea = 420;
constexpr int kFinArea = 452;
constexpr int kHeight = 460;
constexpr int kGearRateFixed = 464;
constexpr int kEmptyMass = 496;
constexpr int kInertiaYaw = 512;
constexpr int kInertiaRoll = 516;
constexpr int kInertiaPitch = 520;
constexpr int kFuelCapacity = 532;
constexpr int kDefaultFuel = 536;
constexpr int kFlapStageCount = 630;
constexpr int kStallAngles = 648;
constexpr int kInducedDragFactor = 684;
constexpr int kStallSpeed = 752;
constexpr int kCruiseSpeed = 788;
constexpr int kTrimmers = 824;
constexpr int kGroup1Convergence = 848;
constexpr int kGroup2Convergence = 850;
constexpr int kGroundForceScale = 876;
constexpr int kFuelUseFactor = 124;
}  // namespace AT

// Gives every element below the root its owner and the owner's data, and
// enters the engines and tanks in the owner's slots.
void Adopt(PLN_ELEM& element, PLN_PHYS& root) {
    // Child slots may be empty. Recursion carries the owner and data down to the leaves, so
    // engines and tanks are found at whatever depth they hang.
    for (PLN_ELEM* child : element.children) {
        if (child == nullptr)
            continue;
        child->owner = &root;
        child->data = root.data;
        if (child->type == kElemEngine)
            root.EnterEngine(child);
        if (child->type == kElemFuelTank && root.fuelTankCount < PLN_PHYS_FIELDS::kTankSlots)
            root.fuelTanks[root.fuelTankCount++] = static_cast<PLN_FUEL*>(child);
        Adopt(*child, root);
    }
}

}  // namespace

// The root has no model above it, so it becomes its own owner. Only the plane class is read here;
// Setup has to run before the model has parts.
PLN_PHYS::PLN_PHYS(const PLN_PHYS_DATA* typeData) : PLN_ELEM(nullptr, nullptr, kElemFlightModel) {
    owner = this;
    data = typeData;
    SetDefaults(2);
    planeClass = typeData != nullptr ? typeData->PlaneClass() : 0;
}

// Copying the plain fields brings along pointers to the source's engines, tanks and racks. They
// are cleared first, so that the copy never works on another plane's parts.
PLN_PHYS::PLN_PHYS(const PLN_PHYS& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel), PLN_ELEM_OWNER(source) {
    // The copy's slots hold its own elements.
    for (PLN_ELEM*& engine : engines) engine = nullptr;
    for (PLN_FUEL*& tank : fuelTanks) tank = nullptr;
    for (PLN_BAY_OR_RACK*& rack : racks) rack = nullptr;
    // The count restarts at zero because Adopt appends at it; the copied value would make the tank
    // slots look taken.
    fuelTankCount = 0;
    // The cargo value is not inherited: a copy starts again at 100.
    cargoValue = 100.0f;
    if (ownerModel == nullptr)
        owner = this;
    Adopt(*this, *this);
    // The walk above entered them in tree order; the slots keep the source's.
    for (PLN_ELEM*& engine : engines) engine = nullptr;
    // Cleared a second time, because the fill that follows writes just the slots it finds a match
    // for.
    for (PLN_FUEL*& tank : fuelTanks) tank = nullptr;
    TakeSlotsInSourceOrder(source, *this, source);
    // Closes gaps in place: tanks in slots 0 and 2 end up in 0 and 1 with a count of 2. The write
    // position never overtakes the read position, and the loop after it clears leftovers such as
    // the old slot 2.
    fuelTankCount = 0;
    for (PLN_FUEL* tank : fuelTanks)
        if (tank != nullptr)
            fuelTanks[fuelTankCount++] = tank;
    for (int k = fuelTankCount; k < kTankSlots; ++k) fuelTanks[k] = nullptr;
    if (source.mounting_ != nullptr)
        mounting_.reset(static_cast<PLN_MOUNTING*>(source.mounting_->Clone(this, this)));
}

// Walks both trees in step and relies on a copied child sitting at the same index as its source.
// Where a source slot points at the source child, the same slot here gets the copy's child.
void PLN_PHYS::TakeSlotsInSourceOrder(const PLN_ELEM& sourceElement, const PLN_ELEM& copyElement,
                                      const PLN_PHYS& source) {
    for (int i = 0; i < PLN_ELEM::kMaxChildren; ++i) {
        const PLN_ELEM* from = sourceElement.children[i];
        PLN_ELEM* to = copyElement.children[i];
        if (from == nullptr || to == nullptr)
            continue;
        for (int k = 0; k < kEngineSlots; ++k)
            if (source.engines[k] == from)
                engines[k] = to;
        for (int k = 0; k < kTankSlots; ++k)
            if (source.fuelTanks[k] == from)
                fuelTanks[k] = static_cast<PLN_FUEL*>(to);
        TakeSlotsInSourceOrder(*from, *to, source);
    }
}

// The tree is deleted here, while the model that its elements hold as owner is still whole.
PLN_PHYS::~PLN_PHYS() {
    RemoveParts();
}

// The caller owns the returned model.
PLN_ELEM* PLN_PHYS::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_PHYS(*this, parentElement, ownerModel);
}

std::string PLN_PHYS::GetErrorText() const {
    return FLIGHT::FormatPhysicsError();
}

PLN_ELEM* PLN_PHYS::MakeElement(std::int32_t recordType, PLN_ELEM* parentElement) {
    return MakeRecordElement(recordType, parentElement, this);
}

// Takes the first free slot and returns false when all are taken; engineCount is left alone.
bool PLN_PHYS::EnterEngine(PLN_ELEM* engine) {
    for (PLN_ELEM*& slot : engines) {
        if (slot == nullptr) {
            slot = engine;
            return true;
        }
    }
    return false;
}

// The group's figures are assigned, not summed: tanks of 80 and 100 in one group leave 100.
// RegroupFourTanks deals with such doubles when there are four tanks. A tank beyond the last slot
// still sets its group's figures.
void PLN_PHYS::RegisterFuelTank(PLN_FUEL* tank) {
    fuelGroupCapacity[tank->group] = tank->Capacity();
    fuelGroupContent[tank->group] = tank->Capacity();
    if (fuelTankCount < kTankSlots)
        fuelTanks[fuelTankCount++] = tank;
}

// The engines are deleted with the tree they hang on, so their slots only need clearing, or they
// would point at freed elements.
void PLN_PHYS::RemoveParts() {
    DeleteChildren();
    mounting_.reset();
    for (PLN_ELEM*& engine : engines) engine = nullptr;
    for (PLN_FUEL*& tank : fuelTanks) tank = nullptr;
    fuelTankCount = 0;
}

// The base check cannot see the mounting, which is not among the children.
bool PLN_PHYS::IsDamaged() const {
    return PLN_ELEM::IsDamaged() || (mounting_ != nullptr && mounting_->IsDamaged());
}

PLN_ELEM* PLN_PHYS::FindDescendant(std::int32_t wantedType, std::uint16_t wantedId) {
    if (PLN_ELEM* found = PLN_ELEM::FindDescendant(wantedType, wantedId))
        return found;
    for (PLN_ELEM* engine : engines)
        if (engine != nullptr)
            if (PLN_ELEM* found = engine->FindDescendant(wantedType, wantedId))
                return found;
    return nullptr;
}

// On failure the elements made so far stay attached until the next DeleteChildren.
bool PLN_PHYS::BuildElementTree() {
    DeleteChildren();
    if (data == nullptr) {
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidPointer);
        return false;
    }
    const int count = data->ElementCount();
    // Checked ahead of the loop, because the array of children has a fixed size.
    if (count > kMaxChildren) {
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const std::int32_t record = data->ElementRecord(i);
        // The record must lie within the data before its type is read.
        if (!data->Holds(record, PHYS_FIELD::kRecordChildren)) {
            FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
            return false;
        }
        PLN_ELEM* element = MakeRecordElement(data->Int32(record + PHYS_FIELD::kRecordType), this, this);
        if (element == nullptr) {
            FLIGHT::SetPhysicsError(FLIGHT::kNotEnoughMemory);
            return false;
        }
        // The element joins the tree before it is built, so if Build fails it already has an owner
        // that will delete it.
        AddChild(element);
        if (!element->Build(record))
            return false;
    }
    return true;
}

// Values every stored inverse divides by must be positive; counts must fit
// their fixed arrays.
bool PLN_PHYS::CheckData(const PLN_PHYS_DATA& d) {
    const int positives[] = {AT::kEmptyMass, AT::kInertiaYaw, AT::kInertiaRoll, AT::kInertiaPitch,
                             AT::kWingArea,  AT::kSpan,       AT::kStallSpeed,  AT::kCruiseSpeed};
    // The size test comes first and the chain stops at the first failure, so no field is read from
    // data too short to hold the header.
    bool good = d.Holds(0, PHYS_FIELD::kHeaderSize) && d.ElementCount() <= kMaxChildren &&
                d.Uint8(AT::kEngineCount) <= kEngineSlots && d.PlaneClass() >= 0 && d.PlaneClass() <= 5;
    // A NaN fails the first comparison and an infinity the second, so the divisions in Setup get
    // ordinary positive numbers.
    for (const int at : positives) good = good && d.Float(at) > 0.0f && d.Float(at) < 1e30f;
    if (!good)
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
    return good;
}

// Gives each leg its own random time so that they do not move in unison. A time of 0, or of 230
// and more, turns the scatter off, and all three legs share the type's fixed rate.
void PLN_PHYS::SpreadGearTimes() {
    const int t = data->Uint8(AT::kGearTime);
    if (t == 0 || t >= 230) {
        for (int i = 0; i < 3; ++i) {
            gearTimes[i] = static_cast<std::int16_t>(t);
            gearRates[i] = data->Float(AT::kGearRateFixed);
        }
        return;
    }
    // The spreads are one less than a power of two, so masking a draw yields the whole range from
    // 0 to m.
    const int m = t < 60 ? 7 : (t < 90 ? 15 : (t >= 150 && t <= 210 ? 63 : 31));
    for (int i = 0; i < 3; ++i) {
        const int r = static_cast<int>(FLIGHT::Draw() & static_cast<std::uint32_t>(m));
        // The first two legs scatter around the nominal time, the third at or below it. For t =
        // 100 and m = 31 the first two take 85 to 116 steps, the third 69 to 100.
        int time = t + r - (i < 2 ? m / 2 : m);
        // A leg takes at least one step.
        if (time < 1)
            time = 1;
        gearTimes[i] = static_cast<std::int16_t>(time);
        gearRates[i] = 1.0f / static_cast<float>(time);
    }
}

// Splits doubled A or B groups so that each of four tanks can have a group to itself. All four
// slots are read without a null test, which the count of 4 permits.
void PLN_PHYS::RegroupFourTanks() {
    if (fuelTankCount != 4)
        return;
    int a = 0, b = 0;
    for (PLN_FUEL* tank : fuelTanks) {
        if (tank->group == kFuelGroupA)
            ++a;
        else if (tank->group == kFuelGroupB)
            ++b;
    }
    if (a <= 1 && b <= 1)
        return;
    // Bit 0x4 of the id decides which of two tanks stays. With ids 1 and 5 both in A, tank 1 moves
    // to D and tank 5 remains; ids 2 and 6 in B split the same way, with 2 going to C.
    for (PLN_FUEL* tank : fuelTanks) {
        if (a > 1 && (tank->id & 0x1) != 0 && (tank->id & 0x4) == 0 && tank->group == kFuelGroupA)
            tank->group = kFuelGroupD;
        if (b > 1 && (tank->id & 0x2) != 0 && (tank->id & 0x4) == 0 && tank->group == kFuelGroupB)
            tank->group = kFuelGroupC;
        // Rewritten for each tank, since its group may have changed or may still hold the figure
        // of the tank registered last.
        fuelGroupCapacity[tank->group] = tank->Capacity();
        fuelGroupContent[tank->group] = tank->Capacity();
    }
}

// Adjusts the groups until their sum meets the type's fuel capacity, A and B first, then C, then
// D. A negative excess enlarges a group, as it is subtracted.
void PLN_PHYS::MatchFuelGroups() {
    float* g = fuelGroupCapacity;
    const float capacity = data->Float(AT::kFuelCapacity);
    float excess = g[kFuelGroupA] + g[kFuelGroupB] + g[kFuelGroupC] + g[kFuelGroupD] - capacity;
    if (std::fabs(excess) > 0.05f) {
        if (g[kFuelGroupA] + g[kFuelGroupB] > 0.1f) {
            for (const int i : {kFuelGroupA, kFuelGroupB}) {
                // Shared equally to keep the pair balanced: for a capacity of 500 with A and B at
                // 200 and D at 140, the excess of 40 leaves 180, 180 and 140.
                g[i] -= excess / 2.0f;
                if (g[i] <= 0.0f)
                    g[i] = 0.0f;
            }
        }
        // Measured again, because a group stopped at zero may not have absorbed its whole share.
        excess = g[kFuelGroupA] + g[kFuelGroupB] + g[kFuelGroupC] + g[kFuelGroupD] - capacity;
        if (std::fabs(excess) > 0.05f && g[kFuelGroupC] > 0.1f) {
            g[kFuelGroupC] -= excess;
            if (g[kFuelGroupC] <= 0.0f)
                g[kFuelGroupC] = 0.0f;
        }
        excess = g[kFuelGroupA] + g[kFuelGroupB] + g[kFuelGroupC] + g[kFuelGroupD] - capacity;
        // D gives up a surplus but is not enlarged for a shortfall. Needing more than D holds
        // means that the data contradict themselves, which is fatal.
        if (excess > 0.05f) {
            g[kFuelGroupD] -= excess;
            if (g[kFuelGroupD] < 0.0f) {
                GAME::SetErrorPlace("PHYS\\Plndata", __LINE__, __DATE__);
                GAME::FatalError("Invalid data on fuel masses");
            }
        }
    }
    // The groups are full for the moment; UpdateMassAndFuel later spreads the actual load over
    // them.
    for (int i = 0; i < 4; ++i) fuelGroupContent[i] = g[i];
}

bool PLN_PHYS::MakeEngines() {
    engineCount = data->Uint8(AT::kEngineCount);
    engineKind = data->Int32(AT::kEngineKind);
    // With three engines the middle one hangs on the fuselage, the others on
    // the wings; kept here, the type's shared data is never written.
    enginesOnWings = engineCount == 3 ? 2 : data->Uint8(AT::kEnginesOnWings);
    const float s = data->Float(AT::kEngineSpan);
    struct PLACE {
        std::uint16_t id;
        float x;
    };
    // Indexed by engine count, which CheckData has limited to 4. The outer engines of four carry
    // ids 5 and 6, which the mask with 3 turns into 1 and 2, the same wings as the inner pair.
    // With s = 3 they sit 6.2 from the centre.
    const PLACE places[5][4] = {
        {},
        {{0, 0.0f}},
        {{1, -s}, {2, s}},
        {{0, 0.0f}, {1, -s}, {2, s}},
        {{1, -s}, {2, s}, {5, -(2.0f * s + 0.2f)}, {6, 2.0f * s + 0.2f}},
    };
    for (int k = 0; k < engineCount; ++k) {
        const PLACE& p = places[engineCount][k];
        // The first of three engines goes on the fuselage even though enginesOnWings is 2 in that
        // case.
        const bool onFuselage = enginesOnWings == 0 || (engineCount == 3 && k == 0);
        PLN_ELEM* parentElement = PLN_ELEM::FindDescendant(onFuselage ? kElemFuselage : kElemWing,
                                                           static_cast<std::uint16_t>(p.id & 3));
        // A type without the wanted wing or fuselage element gets its engine hung on the root.
        if (parentElement == nullptr)
            parentElement = this;
        PLN_ENGINE* engine = engineKind == 2
                                 ? static_cast<PLN_ENGINE*>(new PLN_JET_ENGINE(parentElement, this))
                                 : new PLN_PROP_ENGINE(parentElement, this);
        // A refused engine belongs to nobody yet, so it is deleted here.
        if (parentElement->AddChild(engine) == nullptr) {
            delete engine;
            FLIGHT::SetPhysicsError(FLIGHT::kInvalidSourceData);
            return false;
        }
        engine->position = VECTOR3{p.x, data->Float(AT::kEngineY), data->Float(AT::kEngineZ)};
        engine->id = p.id;
        // Stored by index, so slot k matches row entry k of the places table.
        engines[k] = engine;
    }
    return true;
}

bool PLN_PHYS::MakeMounting() {
    const std::int32_t record = data->MountingRecord();
    // A record that does not fit inside the data counts as type 0 instead of being read.
    const std::int32_t mountingType = data->Holds(record, PHYS_FIELD::kMountingRecordSize)
                                          ? data->Int32(record + PHYS_FIELD::kMountingType)
                                          : 0;
    if (mountingType != kElemTwoPointMounting && mountingType != kElemThreePointMounting) {
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidArgument);
        return false;
    }
    mounting_ = std::make_unique<PLN_MOUNTING>(this, this, mountingType);
    mounting_->Load(record);
    return true;
}

// Also run by ResetState and Repair, so areas changed since set-up return to the type's values.
// Wing and stabilizer areas are halved per side, while each aileron gets the full figure.
void PLN_PHYS::TakeTypeAreas() {
    flapStageCount = data->Uint8(AT::kFlapStageCount);
    leftWingArea = rightWingArea = 0.5f * data->Float(AT::kWingArea);
    leftAileronArea = rightAileronArea = data->Float(AT::kAileronEffect);
    leftStabilizerArea = rightStabilizerArea = 0.5f * data->Float(AT::kStabilizerArea);
    const int tailKind = data->Uint8(AT::kTailKind);
    const float fin = data->Float(AT::kFinArea);
    // Tail kind 1 has the centre fin, 2 the two side fins and 3 all three, each with the full fin
    // area.
    finAreas[0] = (tailKind & 1) != 0 ? fin : 0.0f;
    finAreas[1] = finAreas[2] = tailKind >= 2 ? fin : 0.0f;
    flapEffectiveness = 1.0f;
}

// The inverses are renewed together with the inertias, because IntegrateRates multiplies by the
// inverses and would miss a change to the inertias alone.
void PLN_PHYS::TakeInertias() {
    yawInertia = 0.4f * data->Float(AT::kInertiaYaw);
    rollInertia = data->Float(AT::kInertiaRoll);
    pitchInertia = data->Float(AT::kInertiaPitch);
    inverseYawInertia = FLIGHT::InverseOrZero(yawInertia);
    inverseRollInertia = FLIGHT::InverseOrZero(rollInertia);
    inversePitchInertia = FLIGHT::InverseOrZero(pitchInertia);
}

// The outer wing limits lie just past the tips: a span of 10 gives 5.1 either way, and 2.55 for
// the inner pair. Pending and current values start equal, so no section differs from its intact
// state.
void PLN_PHYS::SetIntactSections() {
    const float span = data->Float(AT::kSpan);
    const float length = data->Float(AT::kLength);
    const float intact[kSections] = {-0.51f * span, 0.51f * span, -0.255f * span, 0.255f * span, length,
                                     length,        length,       -length,        length};
    for (int i = 0; i < kSections; ++i) pendingSectionValues[i] = sectionValues[i] = intact[i];
}

bool PLN_PHYS::Setup(const PLN_PHYS_DATA* typeData) {
    if (typeData == nullptr) {
        FLIGHT::SetPhysicsError(FLIGHT::kInvalidPointer);
        return false;
    }
    // From here on a failed set-up leaves the model stripped of its old parts; a null argument is
    // turned away before that.
    RemoveParts();
    // Stays in force until Setup returns, so it covers the tree, the engines and the mounting
    // alike.
    const FLIGHT::ARENA_SCOPE arena(elementArena_);
    type = kElemFlightModel;
    data = typeData;
    if (!CheckData(*data))
        return false;
    groundForceScale = data->Float(AT::kGroundForceScale);
    TakeTypeAreas();
    stallSpeed = data->Float(AT::kStallSpeed);
    inverseStallSpeed = 1.0f / stallSpeed;
    cruiseSpeed = data->Float(AT::kCruiseSpeed);
    inverseCruiseSpeed = 1.0f / cruiseSpeed;
    inverseSpan = 1.0f / data->Float(AT::kSpan);
    inverseWingArea = 1.0f / data->Float(AT::kWingArea);
    platformVelocity = surfaceRelVelocityWorld = surfaceRelVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
    surfaceSpeed = deckHeight = 0.0f;
    onShipDeck = 0;
    platformAxis = VECTOR3{0.0f, 0.0f, 1.0f};
    // Cleared before the tree is built, because RegisterFuelTank touches just the groups that have
    // a tank.
    for (float& g : fuelGroupCapacity) g = 0.0f;
    for (float& g : fuelGroupContent) g = 0.0f;

    SpreadGearTimes();
    guns = PLN_GUN_TOTALS{};  // the guns of the tree count themselves in
    if (!BuildElementTree())
        return false;
    RegroupFourTanks();
    float* g = fuelGroupCapacity;
    // Both sides take the larger figure, so 100 and 90 become 100 each. MatchFuelGroups later
    // takes back any surplus this creates.
    g[kFuelGroupA] = g[kFuelGroupB] = FLIGHT::MaxOf(g[kFuelGroupA], g[kFuelGroupB]);
    if (g[kFuelGroupA] + g[kFuelGroupB] <= 0.5f)
        g[kFuelGroupA] = g[kFuelGroupB] = 0.0f;
    if (g[kFuelGroupC] <= 0.5f)
        g[kFuelGroupC] = 0.0f;
    const float ab = g[kFuelGroupA] + g[kFuelGroupB];
    const float cd = g[kFuelGroupC] + g[kFuelGroupD];
    // 3 means fuel in both pairs of groups, 2 in A and B, 1 in C without a sizeable A and B, and 0
    // covers the rest.
    fuelLayout = ab > 10.0f && cd > 10.0f ? 3 : (ab > 10.0f ? 2 : (g[kFuelGroupC] > 10.0f ? 1 : 0));
    if (fuelTankCount == 4 && fuelLayout == 3) {
        int a = 0, b = 0;
        for (PLN_FUEL* tank : fuelTanks) {
            // A tank with both low bits set counts for a alone. Ids 1, 2, 5 and 6 give two on each
            // side, which turns layout 3 into 4.
            a += (tank->id & 0x1) != 0 ? 1 : 0;
            b += (tank->id & 0x1) == 0 && (tank->id & 0x2) != 0 ? 1 : 0;
        }
        if (a > 1 && b > 1)
            fuelLayout = 4;
    }
    const float capacity = data->Float(AT::kFuelCapacity);
    // A load chosen before Setup is kept and cut to the capacity; zero, a negative value or a NaN
    // selects the type's default.
    if (!(fuelLoad > 0.0f))
        fuelLoad = data->Float(AT::kDefaultFuel);
    if (fuelLoad > capacity)
        fuelLoad = capacity;
    fuel = fuelInTanks = totalFuel = fuelAndLoadB = fuelLoad;
    // CheckData does not demand a positive capacity, so zero has to be handled here.
    fuelCapacityInv = capacity != 0.0f ? 1.0f / capacity : FLIGHT::InverseOrZero(fuelLoad);
    MatchFuelGroups();

    if (!MakeEngines() || !MakeMounting())
        return false;
    hasElevatorTrimmer = data->Uint8(AT::kTrimmers);
    hasRudderTrimmer = data->Uint8(AT::kTrimmers + 1);
    hasAileronTrimmer = data->Uint8(AT::kTrimmers + 2);
    autoTrim = data->Uint8(AT::kTrimmers + 3);
    for (int i = 0; i < 4; ++i) stallAngles[i] = data->Float(AT::kStallAngles + 4 * i);
    inducedDragFactor = data->Float(AT::kInducedDragFactor);

    // Has to follow MatchFuelGroups and MakeMounting: the reset shares the fuel out by the group
    // capacities and resets the mounting.
    ResetState();
    mass = data->Float(AT::kEmptyMass);
    inverseMass = 1.0f / mass;
    fuelUseFactor = data->Float(AT::kFuelUseFactor);
    group1Convergence = data->Int16(AT::kGroup1Convergence);
    group2Convergence = data->Int16(AT::kGroup2Convergence);
    for (float& m : cargoMass) m = 0.0f;
    // The body's z axis points forward, so the negative sign places the point behind: a length of
    // 9 gives -3.6.
    tailPointOffset = -0.4f * data->Float(AT::kLength);
    cargoKind = 0;
    groundHeight = 0.0f;
    return true;
}

// Clears the last physics error even when there is no data, in which case nothing else changes.
void PLN_PHYS::ResetState() {
    FLIGHT::ResetPhysicsError();
    if (data == nullptr)
        return;
    planeClass = data->PlaneClass();
    extent = VECTOR3{data->Float(AT::kSpan), 3.0f * data->Float(AT::kHeight), data->Float(AT::kLength)};
    condition = pilotHealth = 100.0f;
    flightState = 0;
    groundFlags = 0;
    stateFlags = lostPartsMask = fireSteps = 0;
    for (VECTOR3& p : effectPositions) p = VECTOR3{0.0f, 0.0f, 0.0f};
    platformVelocity = surfaceRelVelocityWorld = surfaceRelVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
    surfaceSpeed = deckHeight = 0.0f;
    onShipDeck = 0;
    platformAxis = VECTOR3{0.0f, 0.0f, 1.0f};
    SetIntactSections();
    stepLength = 0.02f;
    windVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
    attitude = FLIGHT::ATTITUDE{};
    ClearMotionState();
    groundNormal = VECTOR3{0.0f, 1.0f, 0.0f};
    lowAltitude = 1.0f;
    airDensity = 1.225f;
    groundGrip = 1.0f;
    stepCount = airSteps = groundSteps = 0;
    flightTime = 0.0f;
    TakeTypeAreas();
    TakeInertias();
    lateralLoad = loadFactor = longitudinalLoad = 0.0f;
    // The ring is filled with 1 to agree with the averages set next; zeros would contradict an
    // average of 1.
    for (float& l : loadRing) l = 1.0f;
    smoothedLoad = averageLoadFactor = 1.0f;
    loadRingPos = 0;
    crewAlive = data->Uint8(AT::kCrewCount);
    settleSteps = 0;
    negativeGLoad = 0.0f;
    // Spreads the present fuel again but does not refill it, so a plane reset after burning keeps
    // its reduced fuel value.
    UpdateMassAndFuel();
    // The mass restarts at the empty mass, with neither fuel nor payload in it.
    mass = data->Float(AT::kEmptyMass);
    inverseMass = FLIGHT::InverseOrZero(mass);
    if (mounting_ != nullptr)
        mounting_->ResetMounting();
    for (float& m : cargoMass) m = 0.0f;
}

// Velocities must go to zero along with the rates: IntegratePosition averages with the previous
// airVelocity, and a stale one would move the plane on its first step. Position, attitude and step
// counters are not touched here.
void PLN_PHYS::ClearMotionState() {
    const VECTOR3 zero{0.0f, 0.0f, 0.0f};
    heightAboveGround = previousHeightAboveGround = 0.0f;
    groundVelocity = airVelocity = bodyVelocity = angularVelocity = angularAcceleration = airflow = force =
        zero;
    acceleration = moment = averageRates = worldAngularVelocity = zero;
    groundSpeed = thrust = engineRpmAverage = 0.0f;
    trueAirspeed = indicatedAirspeed = rotationRate = 0.0f;
    airflowSpeed = airflowSpeedSquared = dynamicPressure = 0.0f;
    angleOfAttack = sideslip = effectiveMach = mach = 0.0f;
    stallAnglePos = stallAngleNeg = flapLift = liftCoefficient = stallTime = slatFraction = 0.0f;
    diveBrakesOut = stalled = buffeting = stallWarning = 0;
    leftWingAngle = rightWingAngle = 0.0f;
    lift = leftWingDrag = rightWingDrag = drag = 0.0f;
    flapDeflection = flapFraction = 0.0f;
    flapMotion = 0;
    flapTargetStage = 0;
    flapStage = 0;
    gearPosition = gearMotion = 0;
    for (std::int16_t& m : gearLegMotion) m = 0;
    for (float& w : wheelSpin) w = 0.0f;
    wheelBrake = wheelDragLeft = wheelDragRight = 0.0f;
    lastCommandStep = 0;
    tailLift = leftWingLift = rightWingLift = 0.0f;
    finSideForce = rudderSideForce = groundSideLoad = wheelDragTotal = 0.0f;
    tailAngle = finAngle = elevatorAngle = rudderAngle = tailDrag = 0.0f;
    pitchInput = yawInput = rollInput = 0.0f;
    elevatorTrim = rudderTrim = aileronTrim = 0.0f;
    pitchNeutral = rollNeutral = yawNeutral = 0.0f;
    pitchStickForce = rollStickForce = yawStickForce = 0.0f;
    // Lets BurnFuel consume again after a reset.
    noFuelUse = 0;
    spinDirection = 0;
    spinYawRateSum = spinRollRateSum = 0.0f;
    spinSampleCount = 0;
}

// Derives the group contents and fuel sums from fuel. The cap comes before the floor, so even a
// capacity of zero ends with fuel at 1.
void PLN_PHYS::UpdateMassAndFuel() {
    const float capacity = data != nullptr ? data->Float(AT::kFuelCapacity) : 0.0f;
    if (fuel > capacity)
        fuel = capacity;
    if (fuel < 1.0f)
        fuel = 1.0f;
    fuelInTanks = fuel;
    // Counts the drop tanks as first filled, whereas totalFuel below counts what they hold now.
    fuelAndLoadB = fuel + initialDropTankFuel[0] + initialDropTankFuel[1] + initialDropTankFuel[2];
    fuelCapacityInv = capacity != 0.0f ? 1.0f / capacity : FLIGHT::InverseOrZero(fuelLoad);
    bool flagA = false, flagB = false;
    float* cap = fuelGroupCapacity;
    float* content = fuelGroupContent;
    // Looks for the arrangement RegroupFourTanks makes, a tank with bit 0x1 in D and one with 0x2
    // in C. If the two capacities differ by more than 5 they are not treated as a pair.
    if (fuelTankCount == 4) {
        for (PLN_FUEL* tank : fuelTanks) {
            flagA = flagA || (tank->group == kFuelGroupD && (tank->id & 0x1) != 0);
            flagB = flagB || (tank->group == kFuelGroupC && (tank->id & 0x2) != 0);
        }
        if (flagA && flagB && std::fabs(cap[kFuelGroupD] - cap[kFuelGroupC]) > 5.0f)
            flagA = flagB = false;
    }
    const float w = cap[kFuelGroupA] + cap[kFuelGroupB] + cap[kFuelGroupC] + cap[kFuelGroupD];
    // With practically no group capacity known, the whole fuel is booked in D.
    if (w < 1.0f) {
        content[kFuelGroupD] = fuel;
    } else if (flagA && flagB) {
        // D and C get equal, proportional shares and A and B split the remainder. With D and C at
        // 100, A and B at 150 and 250 of fuel, each of D and C gets about 50 and each of A and B
        // about 75.
        const float share = cap[kFuelGroupD] * fuel / (w + 0.01f);
        content[kFuelGroupD] = FLIGHT::MinOf(share, cap[kFuelGroupD]);
        content[kFuelGroupC] = FLIGHT::MinOf(share, cap[kFuelGroupC]);
        const float rest = (fuel - content[kFuelGroupD] - content[kFuelGroupC]) / 2.0f;
        content[kFuelGroupA] = FLIGHT::MinOf(rest, cap[kFuelGroupA]);
        content[kFuelGroupB] = FLIGHT::MinOf(rest, cap[kFuelGroupB]);
    } else if (fuel <= cap[kFuelGroupD]) {
        // D is filled first, in keeping with BurnFuelMass, which turns to D after A and B.
        content[kFuelGroupD] = fuel;
        content[kFuelGroupA] = content[kFuelGroupB] = content[kFuelGroupC] = 0.0f;
    } else {
        content[kFuelGroupD] = cap[kFuelGroupD];
        // What D cannot hold fills the other groups to the same fraction. With D at 100, A and B
        // at 150, C empty and 250 of fuel, k is about 0.5. The added 0.01 keeps the divisor above
        // zero.
        const float k =
            (fuel - cap[kFuelGroupD]) / (cap[kFuelGroupA] + cap[kFuelGroupB] + cap[kFuelGroupC] + 0.01f);
        for (const int i : {kFuelGroupA, kFuelGroupB, kFuelGroupC}) content[i] = cap[i] * k;
    }
    // Summed from the groups, since the shares can add up to slightly less than fuel.
    fuelInTanks = content[0] + content[1] + content[2] + content[3];
    totalFuel = fuelInTanks + dropTankFuel[0] + dropTankFuel[1] + dropTankFuel[2];
}

// Mends the plane in place: velocity, position and attitude are left alone, so it can run in
// flight. A nonzero recomputeMass also redistributes the fuel, without adding any beyond the floor
// of 1.
void PLN_PHYS::Repair(int recomputeMass) {
    PLN_ELEM::Repair(recomputeMass);
    if (mounting_ != nullptr)
        mounting_->Repair(1);
    if (recomputeMass != 0)
        UpdateMassAndFuel();
    stateFlags = lostPartsMask = 0;
    condition = pilotHealth = 100.0f;
    // Cleared together with the section values restored below, so that no section stays marked
    // broken while its value is intact.
    pendingSectionMask = brokenSectionMask = everBrokenSectionMask = 0;
    fireSteps = 0;
    for (VECTOR3& p : effectPositions) p = VECTOR3{0.0f, 0.0f, 0.0f};
    settleSteps = 0;
    negativeGLoad = 0.0f;
    bombsLeftInSalvo = bombSalvo;
    for (float& m : cargoMass) m = 0.0f;
    // Areas, sections, inertias and crew come from the type data, so without it the repair ends
    // here.
    if (data == nullptr)
        return;
    TakeTypeAreas();
    SetIntactSections();
    TakeInertias();
    crewAlive = data->Uint8(AT::kCrewCount);
}
