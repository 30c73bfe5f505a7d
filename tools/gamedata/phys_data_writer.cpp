/*
 * Builds the binary flight data of a plane from text or from values set by code. The parser sends
 * header values to the writer as it reads, but gathers elements in a flat list and joins them into
 * trees only at the end. Writing takes two passes: the first gives every element record its
 * offset, the second stores the contents, with offsets for the links. Tables of name, offset, kind
 * and count drive all named fields, and the gun table and cockpit writers share the storing,
 * trimming and number parsing found here.
 */
#include "gamedata/phys_data_writer.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>

namespace GAMEDATA {
namespace {

using K = PHYS_KIND;

constexpr int kHeaderSize = 960;  // 957 bytes of fields, padded to a word
// The fields common to all elements fill the first 40 bytes; the child offsets follow them.
constexpr int kRecordChildren = 40;
// The least size of a record, and the place (0x68) where a gun's own fields begin. It leaves room
// for 16 child offsets after byte 40.
constexpr int kRecordTail = 104;
// One past the last gun field, triggerGroup at 0x8F.
constexpr int kGunRecordSize = 0x90;
// One past the last mounting field, noseWheelZ at 88 with 4 bytes.
constexpr int kMountingRecordSize = 92;

// Bytes a single value takes in the image. Any kind without a case here counts as 4 bytes wide, so
// a new narrow kind needs its own case.
int Width(PHYS_KIND kind) {
    switch (kind) {
        case K::kInt8:
        case K::kUint8:
            return 1;
        case K::kInt16:
        case K::kUint16:
            return 2;
        default:
            return 4;
    }
}

// Integers are rounded to the nearest and pass through 64 bits, so that both negative numbers and
// large unsigned ones keep their bit pattern. Only the low bytes that fit the kind are stored,
// least significant first: -1 as kInt8 gives FF, and 300 as kUint8 gives 2C, that is 44. The image
// must already reach past the last byte.
void Store(std::string& image, int at, PHYS_KIND kind, double value) {
    std::uint32_t bits;
    if (kind == K::kFloat)
        bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    else
        bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(value)));
    for (int i = 0; i < Width(kind); ++i)
        image[static_cast<std::size_t>(at + i)] = static_cast<char>(bits >> (8 * i));
}

// An exact, case-sensitive search; null when no field has the name. The pointer leads into the
// table passed in, so it lives as long as that table.
const PHYS_FIELD_INFO* Find(const std::vector<PHYS_FIELD_INFO>& fields, const std::string& name) {
    for (const PHYS_FIELD_INFO& f : fields)
        if (name == f.name)
            return &f;
    return nullptr;
}

}  // namespace

// Stores named rows relative to base, the start of the header or record in the image. Fields
// missing from values are left as they are, which is zero in a fresh image. Rows are stored one
// after another, so on a failure the earlier ones are already in the image; for that reason the
// callers here work on a local image and hand it out only once all has succeeded.
bool StoreFields(std::string& image, int base, const std::vector<PHYS_FIELD_INFO>& fields,
                 const std::map<std::string, std::vector<double>>& values, const char* what,
                 std::string* error) {
    for (const auto& [name, row] : values) {
        const PHYS_FIELD_INFO* f = Find(fields, name);
        if (f == nullptr || static_cast<int>(row.size()) != f->count) {
            *error = std::string("unknown ") + what + " field or wrong count: " + name;
            return false;
        }
        // Arrays lie without gaps: the three values of stationCapacity go to 540, 544 and 548.
        for (int i = 0; i < f->count; ++i)
            Store(image, base + f->offset + i * Width(f->kind), f->kind, row[i]);
    }
    return true;
}

namespace {

// The size of one record without its children's records. An element without children takes 104
// bytes, one with 20 children 40 + 80 = 120, and a gun (type 5) without children 144. Placing and
// storing both depend on this size, so a field added to a record has to be covered here.
int RecordBytes(const PHYS_ELEMENT& e) {
    const int base = kRecordChildren + 4 * static_cast<int>(e.children.size());
    const int withOffsets = base > kRecordTail ? base : kRecordTail;
    return e.type == 5 && withOffsets < kGunRecordSize ? kGunRecordSize : withOffsets;
}

}  // namespace

// Header fields that a source may set, with offsets from the start of the image. The last one ends
// at 888, where the mounting offset and the element offsets begin; those are computed by Write and
// are kept out of this table so that no source line can set them. The unit texts play no part in
// storing. The table is built on the first call and stays for the whole run, so pointers into it
// remain valid.
const std::vector<PHYS_FIELD_INFO>& PhysHeaderFields() {
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"engineKind", 32, K::kInt32, 1, "code: 2 jet, else propeller"},
        {"engineHitPoints", 36, K::kUint16, 1, "hit points"},
        {"engineKillChance", 40, K::kFloat, 1, "chance per hit, 0..1"},
        {"engineParam", 48, K::kUint32, 1, "bits"},
        {"boostKind", 52, K::kInt8, 1, "code"},
        {"boostCount", 53, K::kInt8, 1, "multiplier"},
        {"boostTime", 54, K::kInt16, 1, "s"},
        {"boostThrottle", 56, K::kFloat, 1, "throttle, 1 = full"},
        {"boostAltitude", 60, K::kFloat, 1, "m"},
        {"jetFlowFactor", 64, K::kFloat, 1, "factor"},
        {"ratedRpmFraction", 68, K::kFloat, 1, "fraction of nominal rpm"},
        {"groundThrottle", 72, K::kFloat, 1, "throttle, 0..1"},
        {"engineResponse", 76, K::kFloat, 1, "fraction per step"},
        {"maxContinuousRpm", 80, K::kFloat, 1, "fraction of nominal rpm"},
        {"maxTemperature", 84, K::kFloat, 1, "degrees C"},
        {"nominalTemperature", 88, K::kFloat, 1, "degrees C"},
        {"coolingTemperature", 92, K::kFloat, 1, "degrees C"},
        {"overRpmHeat", 96, K::kFloat, 1, "factor"},
        {"heatInput", 100, K::kFloat, 1, "factor of the heat input"},
        {"coolingFactor", 104, K::kFloat, 1, "factor"},
        {"overheatLimit", 108, K::kFloat, 1, "factor of the overheat excess"},
        {"coolingDrag", 112, K::kFloat, 1, "drag coefficient"},
        {"fuelFeedKind", 116, K::kInt32, 1, "code"},
        {"engineFlowFactor", 120, K::kFloat, 1, "W (the power scale)"},
        {"fuelUseFactor", 124, K::kFloat, 1, "kg per J"},
        {"ratedPower", 128, K::kFloat, 1, "W"},
        {"fullThrottleHeight", 132, K::kFloat, 1, "m"},
        {"gearChangeHeight", 136, K::kFloat, 1, "m"},
        {"secondFullThrottleHeight", 140, K::kFloat, 1, "m"},
        {"heightBand", 144, K::kFloat, 1, "m"},
        {"slopeBelowFullThrottle", 148, K::kFloat, 1, "fraction of power per m"},
        {"slopeAboveFullThrottle", 152, K::kFloat, 1, "fraction of power per m"},
        {"slopeSecondGear", 156, K::kFloat, 1, "fraction of power per m"},
        {"slopeAboveSecondGear", 160, K::kFloat, 1, "fraction of power per m"},
        {"slopeHigh", 164, K::kFloat, 1, "fraction of power per m"},
        {"nominalPropSpeed", 172, K::kFloat, 1, "rad/s"},
        {"heightPerRpm", 176, K::kFloat, 1, "m per unit of rpm fraction"},
        {"propKind", 180, K::kInt32, 1, "code"},
        {"ctZero", 184, K::kFloat, 1, "thrust coefficient"},
        {"ctZeroSecond", 188, K::kFloat, 1, "thrust coefficient"},
        {"ctBreak", 192, K::kFloat, 1, "advance ratio"},
        {"ctBreakSecond", 196, K::kFloat, 1, "advance ratio"},
        {"ctSlope", 200, K::kFloat, 1, "per unit of advance ratio"},
        {"ctSlopeHigh", 204, K::kFloat, 1, "per unit of advance ratio"},
        {"ctSlopeSecond", 208, K::kFloat, 1, "per unit of advance ratio"},
        {"ctSlopeHighSecond", 212, K::kFloat, 1, "per unit of advance ratio"},
        {"cqZero", 216, K::kFloat, 1, "torque coefficient"},
        {"cqZeroSecond", 220, K::kFloat, 1, "torque coefficient"},
        {"cqLinear", 224, K::kFloat, 1, "per unit of advance ratio"},
        {"cqQuadratic", 228, K::kFloat, 1, "per unit of advance ratio squared"},
        {"cqLinearSecond", 232, K::kFloat, 1, "per unit of advance ratio"},
        {"cqQuadraticSecond", 236, K::kFloat, 1, "per unit of advance ratio squared"},
        {"cqBreak", 240, K::kFloat, 1, "advance ratio"},
        {"cqBreakSecond", 244, K::kFloat, 1, "advance ratio"},
        {"cqHigh", 248, K::kFloat, 1, "torque coefficient"},
        {"cqHighSecond", 252, K::kFloat, 1, "torque coefficient"},
        {"torqueDirection", 256, K::kInt32, 1, "+1 or -1"},
        {"staticThrust", 260, K::kFloat, 1, "N"},
        {"exhaustSpeedFactor", 264, K::kFloat, 1, "s (exhaust speed / 9.81)"},
        {"idleRpm", 268, K::kFloat, 1, "fraction of full rpm"},
        {"economyRpm", 272, K::kFloat, 1, "fraction of full rpm"},
        {"machThrustGain", 280, K::kFloat, 1, "fraction of thrust per Mach"},
        {"machBreak", 284, K::kFloat, 1, "Mach"},
        {"machThrustLoss", 288, K::kFloat, 1, "fraction of thrust per Mach"},
        {"machFlowSlope", 292, K::kFloat, 1, "fraction of flow per Mach"},
        {"rpmFlowFactor", 296, K::kFloat, 1, "factor"},
        {"flameoutAoaHigh", 300, K::kFloat, 1, "rad"},
        {"flameoutAoaLow", 304, K::kFloat, 1, "rad"},
        {"flameoutSlip", 308, K::kFloat, 1, "rad"},
        {"flameoutSideSlip", 312, K::kFloat, 1, "rad"},
        {"planeClass", 316, K::kInt32, 1, "code: 0 fighter, 1-4 bombers, 5 transport"},
        {"crewCount", 320, K::kUint8, 1, "count"},
        {"wingCount", 321, K::kUint8, 1, "count"},
        {"fuselageCount", 322, K::kUint8, 1, "count"},
        {"tailKind", 323, K::kUint8, 1, "code"},
        {"dataFlags", 324, K::kUint8, 1, "bits"},
        {"gearTime", 325, K::kUint8, 1, "steps"},
        {"engineCount", 326, K::kUint8, 1, "count"},
        {"enginesOnWings", 327, K::kUint8, 1, "flag"},
        {"engineZ", 328, K::kFloat, 1, "m"},
        {"engineY", 332, K::kFloat, 1, "m"},
        {"engineSpan", 336, K::kFloat, 1, "m"},
        {"thrustLift", 344, K::kFloat, 1, "share of thrust"},
        {"thrustAxial", 348, K::kFloat, 1, "share of thrust"},
        {"length", 352, K::kFloat, 1, "m"},
        {"span", 356, K::kFloat, 1, "m"},
        {"groundEffectHeight", 364, K::kFloat, 1, "m"},
        {"liftArm", 372, K::kFloat, 1, "m"},
        {"wingArea", 376, K::kFloat, 1, "m2"},
        {"compressibilityDrag", 384, K::kFloat, 1, "drag coefficient"},
        {"wingIncidence", 388, K::kFloat, 1, "rad"},
        {"rollDampingDivisor", 392, K::kFloat, 1, "factor"},
        {"slipWingRange", 396, K::kFloat, 1, "rad"},
        {"machFactor", 400, K::kFloat, 1, "Mach per Mach"},
        {"dihedral", 404, K::kFloat, 1, "rad"},
        {"wingHeight", 408, K::kFloat, 1, "m"},
        {"aileronEffect", 412, K::kFloat, 1, "factor"},
        {"wingArm", 416, K::kFloat, 1, "m"},
        {"stabilizerArea", 420, K::kFloat, 1, "m2"},
        {"tailIncidence", 424, K::kFloat, 1, "rad"},
        {"tailArm", 428, K::kFloat, 1, "m"},
        {"finLiftFactor", 436, K::kFloat, 1, "per rad"},
        {"finArm", 440, K::kFloat, 1, "m"},
        {"finHeight", 444, K::kFloat, 1, "m"},
        {"finArea", 452, K::kFloat, 1, "m2"},
        {"rudderArm", 456, K::kFloat, 1, "m"},
        {"height", 460, K::kFloat, 1, "m"},
        {"gearRateFixed", 464, K::kFloat, 1, "fraction per step"},
        {"wheelLever", 472, K::kFloat, 1, "m"},
        {"groundCgHeight", 476, K::kFloat, 1, "m"},
        {"restPitch", 480, K::kFloat, 1, "rad"},
        {"restHeight", 484, K::kFloat, 1, "m"},
        {"rollingFactor", 488, K::kFloat, 1, "rolling-resistance coefficient"},
        {"casterFriction", 492, K::kFloat, 1, "castering friction coefficient"},
        {"emptyMass", 496, K::kFloat, 1, "kg"},
        {"cgOffset", 500, K::kFloat, 1, "m"},
        {"noseZ", 504, K::kFloat, 1, "m"},
        {"inertiaYaw", 512, K::kFloat, 1, "kg m2"},
        {"inertiaRoll", 516, K::kFloat, 1, "kg m2"},
        {"inertiaPitch", 520, K::kFloat, 1, "kg m2"},
        {"gearLoadMass", 524, K::kFloat, 1, "kg"},
        {"payloadCapacity", 528, K::kFloat, 1, "kg"},
        {"fuelCapacity", 532, K::kFloat, 1, "kg"},
        {"defaultFuel", 536, K::kFloat, 1, "kg"},
        {"stationCapacity", 540, K::kFloat, 3, "kg"},
        {"centreStationZ", 552, K::kFloat, 1, "m"},
        {"wingStationX", 556, K::kFloat, 1, "m"},
        {"wingStationZ", 560, K::kFloat, 1, "m"},
        {"rocketRailX", 564, K::kFloat, 1, "m"},
        {"wingTorpedoX", 568, K::kFloat, 1, "m"},
        {"wingTorpedoZ", 572, K::kFloat, 1, "m"},
        {"centreTorpedoZ", 576, K::kFloat, 1, "m"},
        {"wingDropTankX", 580, K::kFloat, 1, "m"},
        {"wingDropTankZ", 584, K::kFloat, 1, "m"},
        {"centreDropTankZ", 588, K::kFloat, 1, "m"},
        {"centreStationY", 592, K::kFloat, 1, "m"},
        {"bayLayout", 596, K::kUint32, 1, "bits"},
        {"stationLoad", 600, K::kUint32, 6, "load words"},
        {"bombCountry", 624, K::kUint8, 1, "code"},
        {"rocketCountry", 625, K::kUint8, 1, "code"},
        {"dropTankCountry", 626, K::kUint8, 1, "code"},
        {"torpedoCountry", 627, K::kUint8, 1, "code"},
        {"paratroopers", 629, K::kUint8, 1, "count"},
        {"flapStageCount", 630, K::kUint8, 1, "count"},
        {"flapStageSteps", 631, K::kUint8, 1, "steps"},
        {"flapStageDeflection", 632, K::kFloat, 1, "rad"},
        {"flapFullDeflection", 636, K::kFloat, 1, "rad"},
        {"flapLiftFactor", 640, K::kFloat, 1, "lift coefficient per rad"},
        {"flapMomentFactor", 644, K::kFloat, 1, "moment coefficient per rad"},
        {"stallAngles", 648, K::kFloat, 4, "rad"},
        {"zeroLiftAngle", 664, K::kFloat, 1, "rad"},
        {"liftSlope", 668, K::kFloat, 1, "per rad"},
        {"zeroLiftDrag", 672, K::kFloat, 1, "drag coefficient"},
        {"flapDrag", 676, K::kFloat, 1, "drag coefficient"},
        {"gearDrag", 680, K::kFloat, 1, "drag coefficient"},
        {"inducedDragFactor", 684, K::kFloat, 1, "drag coefficient per lift coefficient squared"},
        {"aileronUpAngle", 688, K::kFloat, 1, "rad per unit of input"},
        {"aileronDownAngle", 692, K::kFloat, 1, "rad per unit of input"},
        {"tailLiftSlope", 696, K::kFloat, 1, "per rad"},
        {"elevatorAnglePos", 700, K::kFloat, 1, "rad"},
        {"elevatorAngleNeg", 704, K::kFloat, 1, "rad"},
        {"rudderLiftSlope", 708, K::kFloat, 1, "per rad"},
        {"rudderDeflection", 712, K::kFloat, 1, "rad"},
        {"wingMomentSlope", 716, K::kFloat, 1, "moment coefficient per rad"},
        {"wingMomentZero", 720, K::kFloat, 1, "moment coefficient"},
        {"propwashStall", 724, K::kFloat, 1, "factor"},
        {"propwashLift", 728, K::kFloat, 1, "factor"},
        {"propwashSpeed", 732, K::kFloat, 1, "factor"},
        {"propwashSlip", 736, K::kFloat, 1, "factor"},
        {"aileronTorqueTrim", 740, K::kFloat, 1, "factor"},
        {"rudderTorqueTrim", 744, K::kFloat, 1, "factor"},
        {"maxDiveSpeed", 748, K::kFloat, 1, "m/s"},
        {"stallSpeed", 752, K::kFloat, 1, "m/s"},
        {"gearSpeedLimit", 760, K::kFloat, 1, "m/s"},
        {"flapSpeedLimits", 764, K::kFloat, 6, "m/s"},
        {"cruiseSpeed", 788, K::kFloat, 1, "m/s"},
        {"gLimitPositive", 792, K::kFloat, 1, "g"},
        {"gLimitNegative", 796, K::kFloat, 1, "g"},
        {"pitchForceGradient", 800, K::kFloat, 1, "factor"},
        {"rollForceGradient", 804, K::kFloat, 1, "factor"},
        {"yawForceGradient", 808, K::kFloat, 1, "factor"},
        {"pitchForceLimit", 812, K::kFloat, 1, "N"},
        {"rollForceLimit", 816, K::kFloat, 1, "N"},
        {"yawForceLimit", 820, K::kFloat, 1, "N"},
        {"hasElevatorTrimmer", 824, K::kUint8, 1, "flag"},
        {"hasRudderTrimmer", 825, K::kUint8, 1, "flag"},
        {"hasAileronTrimmer", 826, K::kUint8, 1, "flag"},
        {"autoTrim", 827, K::kUint8, 1, "flag"},
        {"hasDiveBrakes", 828, K::kUint8, 1, "flag"},
        {"flapsReduceAilerons", 829, K::kUint8, 1, "flag"},
        {"hasAutomaticFlaps", 830, K::kUint8, 1, "flag"},
        {"bombsExcludeDropTank", 831, K::kUint8, 1, "flag"},
        {"diveBrakeDrag", 832, K::kFloat, 1, "drag coefficient"},
        {"spinFactor", 836, K::kFloat, 1, "factor"},
        {"refForward", 840, K::kFloat, 1, "m"},
        {"refUp", 844, K::kFloat, 1, "m"},
        {"group1Convergence", 848, K::kInt16, 1, "m"},
        {"group2Convergence", 850, K::kInt16, 1, "m"},
        {"arcadeRollDamping", 856, K::kFloat, 1, "factor"},
        {"arcadeDragFactor", 860, K::kFloat, 1, "factor"},
        {"intermediateDragFactor", 864, K::kFloat, 1, "factor"},
        {"criticalAltitude", 868, K::kFloat, 1, "m"},
        {"hasSlats", 872, K::kUint8, 1, "flag"},
        {"automaticSlats", 873, K::kUint8, 1, "flag"},
        {"stackedRocketRails", 874, K::kUint8, 1, "flag"},
        {"rocketsExcludeStores", 875, K::kUint8, 1, "flag"},
        {"groundForceScale", 876, K::kFloat, 1, "N"},
        {"propOverrunFactor", 880, K::kFloat, 1, "factor"},
        {"spinThrustFactor", 884, K::kFloat, 1, "per N of thrust"},
    };
    return fields;
}

// Offsets count from the start of the element record, not from its tail, so the first one equals
// kRecordTail. The four single bytes at 0x8C to 0x8F complete the 0x90 bytes of a gun record.
const std::vector<PHYS_FIELD_INFO>& PhysGunFields() {
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"gunClass", 0x68, K::kInt32, 1, "code"},    {"calibre", 0x6C, K::kFloat, 1, "m"},
        {"cartridgeMass", 0x70, K::kFloat, 1, "kg"}, {"rateOfFire", 0x74, K::kFloat, 1, "rounds/s"},
        {"burstTime", 0x78, K::kFloat, 1, "s"},      {"muzzleVelocity", 0x7C, K::kFloat, 1, "m/s"},
        {"fullAmmo", 0x80, K::kInt16, 1, "rounds"},  {"roundLifeSteps", 0x82, K::kUint16, 1, "steps"},
        {"spread", 0x84, K::kFloat, 1, "rad"},       {"gunWord", 0x88, K::kUint32, 1, "bits"},
        {"gunByte", 0x8C, K::kUint8, 1, "number"},   {"gunTableId", 0x8D, K::kUint8, 1, "id"},
        {"barrels", 0x8E, K::kUint8, 1, "count"},    {"triggerGroup", 0x8F, K::kUint8, 1, "number"},
    };
    return fields;
}

// Offsets within the mounting record. Bytes 80 to 83 are left out here because they hold the
// mounting's type, an integer that Write stores by itself.
const std::vector<PHYS_FIELD_INFO>& PhysMountingFields() {
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"pitchSpring", 0, K::kFloat, 1, "N m per rad"},
        {"pitchDamper", 4, K::kFloat, 1, "N m s per rad"},
        {"rollSpring", 8, K::kFloat, 1, "N m per rad"},
        {"rollDamper", 12, K::kFloat, 1, "N m s per rad"},
        {"mainLeverShare", 16, K::kFloat, 1, "share"},
        {"thirdLeverShare", 20, K::kFloat, 1, "share"},
        {"dragPitchShare", 24, K::kFloat, 1, "share"},
        {"sideRollShare", 28, K::kFloat, 1, "share"},
        {"contactTolerance", 32, K::kFloat, 1, "m"},
        {"standPitch", 36, K::kFloat, 1, "rad"},
        {"mainHalfTrack", 40, K::kFloat, 1, "m"},
        {"mainDrop", 44, K::kFloat, 1, "m"},
        {"thirdLever", 48, K::kFloat, 1, "m"},
        {"mainZ", 52, K::kFloat, 1, "m"},
        {"mainRolling", 56, K::kFloat, 1, "rolling-resistance coefficient"},
        {"thirdRolling", 60, K::kFloat, 1, "rolling-resistance coefficient"},
        {"noseDownPitch", 64, K::kFloat, 1, "rad"},
        {"bellyDepth", 68, K::kFloat, 1, "m"},
        {"mainTravel", 72, K::kFloat, 1, "m"},
        {"thirdTravel", 76, K::kFloat, 1, "m"},
        {"tailStrikePitch", 84, K::kFloat, 1, "rad"},
        {"noseWheelZ", 88, K::kFloat, 1, "m"},
    };
    return fields;
}

// The parameter is a raw 32-bit word; a float is kept in it as its bit pattern, so 1.0 becomes
// 0x3F800000. Write stores it as kUint32, which leaves the pattern unchanged.
void PHYS_ELEMENT::SetParamFloat(float value) {
    param = std::bit_cast<std::uint32_t>(value);
}

// Name and count are checked at once, so the caller learns of a mistake while it still knows the
// source line. Setting a field again replaces the earlier values; a refused call changes nothing.
bool PHYS_DATA_WRITER::Set(const std::string& name, const std::vector<double>& values) {
    const PHYS_FIELD_INFO* f = Find(PhysHeaderFields(), name);
    if (f == nullptr || static_cast<int>(values.size()) != f->count)
        return false;
    header_[name] = values;
    return true;
}

// Replaces any mounting set before. The flag is what makes Write add the record, even when no
// field was given.
void PHYS_DATA_WRITER::SetMounting(const PHYS_MOUNTING& mounting) {
    mounting_ = mounting;
    hasMounting_ = true;
}

// The image is handed out only on success. The list of record offsets is rebuilt on each call,
// also on one that fails part of the way, so it is meaningful only after a true result.
bool PHYS_DATA_WRITER::Write(std::string* image, std::string* error) const {
    // Records in depth-first order after the header: place them first, so a
    // parent knows where its children lie.
    std::vector<const PHYS_ELEMENT*> order;
    // Keyed by address, so two elements with equal contents still have separate places. This holds
    // because neither the elements nor their child lists change during the call.
    std::map<const PHYS_ELEMENT*, int> at;
    int end = kHeaderSize;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const PHYS_ELEMENT&)> place = [&](const PHYS_ELEMENT& e) {
        order.push_back(&e);
        // The offset is taken before the children are placed, so a parent's record lies before
        // theirs. For A with child B, followed by C, all without gun fields: A is at 960, B at
        // 1064 and C at 1168.
        at[&e] = end;
        end += RecordBytes(e);
        for (const PHYS_ELEMENT& child : e.children) place(child);
    };
    for (const PHYS_ELEMENT& e : elements_) place(e);
    // The mounting record, if there is one, comes after the last element; its place must be noted
    // before the end moves on.
    const int mountingAt = end;
    if (hasMounting_)
        end += kMountingRecordSize;

    // Sized in full beforehand, since Store only overwrites. Bytes that nothing sets remain zero.
    std::string out(static_cast<std::size_t>(end), '\0');
    if (!StoreFields(out, 0, PhysHeaderFields(), header_, "header", error))
        return false;
    // 0 means no mounting; no record can lie there, as the header does.
    Store(out, 888, K::kInt32, hasMounting_ ? mountingAt : 0);
    // Only top-level elements are listed in the header; the others are reached through their
    // parents. The 16 slots run from 892 up to 955, directly before the count byte, so both the
    // loop and the count stop at 16.
    for (std::size_t i = 0; i < elements_.size() && i < 16; ++i)
        Store(out, 892 + 4 * static_cast<int>(i), K::kInt32, at[&elements_[i]]);
    Store(out, 956, K::kUint8, static_cast<double>(elements_.size() < 16 ? elements_.size() : 16));

    // Cleared first, so that a second Write doesn't add to the offsets of the one before.
    recordOffsets_.clear();
    for (const PHYS_ELEMENT* e : order) {
        const int r = at[e];
        recordOffsets_.push_back(r);
        // The common part of a record: type, id, child count and parameter, then three floats each
        // of position and extent, and the hit values up to byte 39. Child offsets start right
        // after it.
        Store(out, r + 0, K::kInt32, e->type);
        Store(out, r + 4, K::kUint16, e->id);
        Store(out, r + 6, K::kUint16, static_cast<double>(e->children.size()));
        Store(out, r + 8, K::kUint32, e->param);
        for (int i = 0; i < 3; ++i) {
            Store(out, r + 12 + 4 * i, K::kFloat, e->position[i]);
            Store(out, r + 24 + 4 * i, K::kFloat, e->extent[i]);
        }
        Store(out, r + 36, K::kUint16, e->hitPoints);
        Store(out, r + 38, K::kUint8, e->hitChance);
        Store(out, r + 39, K::kUint8, e->damageWeight);
        // Each link counts from the start of the image, not from the parent. All places are known
        // from the first pass, so a child's offset can be stored before its record is filled.
        for (std::size_t i = 0; i < e->children.size(); ++i)
            Store(out, r + kRecordChildren + 4 * static_cast<int>(i), K::kInt32, at[&e->children[i]]);
        // The record of any other type has no room set aside for gun fields, which start at byte
        // 104. The test waits until now because in a source the type line may come after the gun
        // fields.
        if (!e->tail.empty() && e->type != 5) {
            *error = "only a gun record has class fields";
            return false;
        }
        if (!StoreFields(out, r, PhysGunFields(), e->tail, "gun", error))
            return false;
    }
    // Its offset goes into the list last, after those of all elements, matching its place in the
    // image.
    if (hasMounting_) {
        recordOffsets_.push_back(mountingAt);
        if (!StoreFields(out, mountingAt, PhysMountingFields(), mounting_.fields, "mounting", error))
            return false;
        Store(out, mountingAt + 80, K::kInt32, mounting_.type);
    }
    *image = std::move(out);
    return true;
}

// Carriage returns count as space, so sources with Windows line ends read the same. Spaces inside
// the text are kept: "  a b\r" gives "a b".
std::string TrimSpace(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    // Without this test an empty or blank text would make substr throw.
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Hands each line that has content, trimmed, to the callback, along with a "line N: " prefix for
// messages. The first false from the callback ends the reading and is passed on; the message is
// the callback's to set. The callback may rely on a line that is not empty.
bool ForEachSourceLine(const std::string& text,
                       const std::function<bool(const std::string& where, const std::string& line)>& read) {
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted as well, so N is the line's number in the text.
    for (int number = 1; std::getline(in, line); ++number) {
        line = TrimSpace(line);
        // Only a '#' at the start of the trimmed line makes a comment. In "a = 1 # x" the mark is
        // part of the value, which then fails to parse as numbers.
        if (line.empty() || line[0] == '#')
            continue;
        if (!read("line " + std::to_string(number) + ": ", line))
            return false;
    }
    return true;
}

// Splits at white space and needs every word to be a whole number text as strtod reads it, so
// exponents and hex are accepted too. An empty text is a failure. On a bad word the values read
// before it are still in the vector: "1 2x" returns false and leaves 1.
bool ParseNumbers(const std::string& text, std::vector<double>* values) {
    std::istringstream in(text);
    std::string word;
    values->clear();
    while (in >> word) {
        char* endPtr = nullptr;
        const double v = std::strtod(word.c_str(), &endPtr);
        // The first test catches a word with no number at its start, the second one with something
        // left over, such as "2x".
        if (endPtr == word.c_str() || *endPtr != '\0')
            return false;
        values->push_back(v);
    }
    return !values->empty();
}

namespace {

// Stores one line of an element section. Integers are cut off here, not rounded as in Store, so
// hitPoints = 12.7 gives 12. A known name with the wrong count falls through the chain and ends as
// false. Gun fields are the exception: they are taken with any count, and StoreFields checks that
// when the image is written. A repeated key replaces the earlier value.
bool SetElementKey(PHYS_ELEMENT& e, const std::string& key, const std::vector<double>& v) {
    const auto one = [&v] { return v.size() == 1; };
    if (key == "type" && one())
        e.type = static_cast<std::int32_t>(v[0]);
    else if (key == "id" && one())
        e.id = static_cast<std::uint16_t>(v[0]);
    else if (key == "param" && one())
        e.SetParamFloat(static_cast<float>(v[0]));
    else if (key == "hitPoints" && one())
        e.hitPoints = static_cast<std::uint16_t>(v[0]);
    else if (key == "hitChance" && one())
        e.hitChance = static_cast<std::uint8_t>(v[0]);
    else if (key == "damageWeight" && one())
        e.damageWeight = static_cast<std::uint8_t>(v[0]);
    else if ((key == "position" || key == "extent") && v.size() == 3)
        for (int i = 0; i < 3; ++i) (key == "position" ? e.position : e.extent)[i] = static_cast<float>(v[i]);
    else if (Find(PhysGunFields(), key) != nullptr)
        e.tail[key] = v;
    else
        return false;
    return true;
}

}  // namespace

// Header values go into the writer while the text is read, whereas elements and the mounting
// follow only after the last line. After a failure the writer may therefore hold part of the
// header, but nothing else from this text.
bool ParsePhysSource(const std::string& text, PHYS_DATA_WRITER* writer, std::string* error) {
    // Elements by path; a child is stored in its parent once the text is read.
    struct NODE {
        // The full path, such as "wing/gun"; it identifies the element during reading and is not
        // passed to the writer.
        std::string path;
        // The path up to the last '/', or empty for a top-level element.
        std::string parent;
        PHYS_ELEMENT element;
    };
    // In source order, with each parent ahead of its children; the joining below depends on that.
    std::vector<NODE> nodes;
    PHYS_MOUNTING mounting;
    bool hasMounting = false;
    // Lines before the first section belong to the header. No section name leads back to it, so
    // header fields have to come first.
    enum { kHeader, kElement, kMounting } section = kHeader;
    const bool read = ForEachSourceLine(text, [&](const std::string& where, const std::string& line) {
        if (line[0] == '[') {
            // Also refuses a lone "[", so the line has at least two characters when the brackets
            // are cut off.
            if (line.back() != ']') {
                *error = where + "a section line ends with ']'";
                return false;
            }
            const std::string name = TrimSpace(line.substr(1, line.size() - 2));
            if (name == "mounting") {
                // A second [mounting] section continues the same record instead of starting a new
                // one.
                section = kMounting, hasMounting = true;
                return true;
            }
            if (name.rfind("element ", 0) != 0) {
                *error = where + "unknown section " + name;
                return false;
            }
            NODE node;
            // Skips the 8 characters of "element " tested above.
            node.path = TrimSpace(name.substr(8));
            // The last slash separates the parent: "a/b/c" belongs to "a/b", which must have a
            // section of its own.
            const std::size_t slash = node.path.rfind('/');
            node.parent = slash == std::string::npos ? "" : node.path.substr(0, slash);
            bool parentKnown = node.parent.empty();
            for (const NODE& n : nodes) {
                // One walk answers both questions, whether the parent is known and whether the
                // path is taken, so it doesn't stop when the parent is found.
                parentKnown = parentKnown || n.path == node.parent;
                if (n.path == node.path) {
                    *error = where + "element named twice: " + node.path;
                    return false;
                }
            }
            // Requiring the parent first rules out orphans and cycles, and it gives the order the
            // joining needs.
            if (node.path.empty() || !parentKnown) {
                *error = where + "the parent of " + node.path + " comes first";
                return false;
            }
            nodes.push_back(node);
            section = kElement;
            return true;
        }
        const std::size_t equals = line.find('=');
        std::vector<double> values;
        if (equals == std::string::npos || !ParseNumbers(line.substr(equals + 1), &values)) {
            *error = where + "expected 'name = numbers'";
            return false;
        }
        const std::string key = TrimSpace(line.substr(0, equals));
        bool known;
        if (section == kHeader) {
            known = writer->Set(key, values);
        } else if (section == kElement) {
            // The section becomes kElement only after a node is added, so there is a last node
            // here, and it is the one whose section is open.
            known = SetElementKey(nodes.back().element, key, values);
        } else if (key == "type" && values.size() == 1) {
            // The type is an integer member of its own and not in the table of mounting fields, so
            // it needs this branch.
            mounting.type = static_cast<std::int32_t>(values[0]), known = true;
        } else {
            // Checked here already, though StoreFields would do it again, so that the message can
            // name the line.
            const PHYS_FIELD_INFO* f = Find(PhysMountingFields(), key);
            known = f != nullptr && static_cast<int>(values.size()) == f->count;
            if (known)
                mounting.fields[key] = values;
        }
        if (!known) {
            *error = where + "unknown field or wrong count: " + key;
            return false;
        }
        return true;
    });
    if (!read)
        return false;
    // Children into their parents, the deepest first so each carries its own.
    for (std::size_t i = nodes.size(); i-- > 0;) {
        // A top-level element has no parent to go into; it is passed to the writer below.
        if (nodes[i].parent.empty())
            continue;
        // The parent always lies before its child, so the search can end at i.
        for (std::size_t j = 0; j < i; ++j) {
            if (nodes[j].path == nodes[i].parent) {
                // The element is copied into its parent, so its own children must be in it by now;
                // walking backwards ensures that, as they come later in the list. Inserting at the
                // front restores source order. For a, a/b, a/b/c, a/d: d goes into a, c into b,
                // then b with its c goes in ahead of d.
                nodes[j].element.children.insert(nodes[j].element.children.begin(), nodes[i].element);
                break;
            }
        }
    }
    // Runs forward, so the top-level elements reach the writer, and with it the header's slots, in
    // source order.
    for (const NODE& n : nodes)
        if (n.parent.empty())
            writer->AddElement(n.element);
    if (hasMounting)
        writer->SetMounting(mounting);
    return true;
}

}  // namespace GAMEDATA
