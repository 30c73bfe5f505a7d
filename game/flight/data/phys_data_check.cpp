// The physics data's numbers checked at load: every float field of the
// header, of the element records and of the mounting record is a finite
// number of a size a plane can have; masses, inertias and sizes are not
// negative. The first bad field is named.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "flight/data/phys_data.h"

namespace {

// A run of count consecutive floats. The offset counts from the base handed to CheckFields, and
// the name serves both for the report and for the lookup in kNotNegative.
struct FLOAT_FIELD {
    const char* name;
    int offset;
    int count;
};

// No field of a plane's data comes near this: powers of a few MW, springs
// and inertias of a few hundred thousand.
constexpr float kLargest = 1e9f;

// Offsets count from the file's start, and the order of the table decides which of several bad
// fields is reported. Integer fields such as the torque direction at 256 and the plane class at
// 316 must stay out: an int32 of -1 has the bits of a NaN and would be refused. A run fills its
// slots up to the next field, as stationCapacity takes 540, 544 and 548 before centreStationZ at
// 552.
const FLOAT_FIELD kHeaderFloats[] = {
    {"engineKillChance", 40, 1},
    {"boostThrottle", 56, 1},
    {"boostAltitude", 60, 1},
    {"jetFlowFactor", 64, 1},
    {"ratedRpmFraction", 68, 1},
    {"groundThrottle", 72, 1},
    {"engineResponse", 76, 1},
    {"maxContinuousRpm", 80, 1},
    {"maxTemperature", 84, 1},
    {"nominalTemperature", 88, 1},
    {"coolingTemperature", 92, 1},
    {"overRpmHeat", 96, 1},
    {"heatInput", 100, 1},
    {"coolingFactor", 104, 1},
    {"overheatLimit", 108, 1},
    {"coolingDrag", 112, 1},
    {"engineFlowFactor", 120, 1},
    {"fuelUseFactor", 124, 1},
    {"ratedPower", 128, 1},
    {"fullThrottleHeight", 132, 1},
    {"gearChangeHeight", 136, 1},
    {"secondFullThrottleHeight", 140, 1},
    {"heightBand", 144, 1},
    {"slopeBelowFullThrottle", 148, 1},
    {"slopeAboveFullThrottle", 152, 1},
    {"slopeSecondGear", 156, 1},
    {"slopeAboveSecondGear", 160, 1},
    {"slopeHigh", 164, 1},
    {"nominalPropSpeed", 172, 1},
    {"heightPerRpm", 176, 1},
    {"ctZero", 184, 1},
    {"ctZeroSecond", 188, 1},
    {"ctBreak", 192, 1},
    {"ctBreakSecond", 196, 1},
    {"ctSlope", 200, 1},
    {"ctSlopeHigh", 204, 1},
    {"ctSlopeSecond", 208, 1},
    {"ctSlopeHighSecond", 212, 1},
    {"cqZero", 216, 1},
    {"cqZeroSecond", 220, 1},
    {"cqLinear", 224, 1},
    {"cqQuadratic", 228, 1},
    {"cqLinearSecond", 232, 1},
    {"cqQuadraticSecond", 236, 1},
    {"cqBreak", 240, 1},
    {"cqBreakSecond", 244, 1},
    {"cqHigh", 248, 1},
    {"cqHighSecond", 252, 1},
    {"staticThrust", 260, 1},
    {"exhaustSpeedFactor", 264, 1},
    {"idleRpm", 268, 1},
    {"economyRpm", 272, 1},
    {"machThrustGain", 280, 1},
    {"machBreak", 284, 1},
    {"machThrustLoss", 288, 1},
    {"machFlowSlope", 292, 1},
    {"rpmFlowFactor", 296, 1},
    {"flameoutAoaHigh", 300, 1},
    {"flameoutAoaLow", 304, 1},
    {"flameoutSlip", 308, 1},
    {"flameoutSideSlip", 312, 1},
    {"engineZ", 328, 1},
    {"engineY", 332, 1},
    {"engineSpan", 336, 1},
    {"thrustLift", 344, 1},
    {"thrustAxial", 348, 1},
    {"length", 352, 1},
    {"span", 356, 1},
    {"groundEffectHeight", 364, 1},
    {"liftArm", 372, 1},
    {"wingArea", 376, 1},
    {"compressibilityDrag", 384, 1},
    {"wingIncidence", 388, 1},
    {"rollDampingDivisor", 392, 1},
    {"slipWingRange", 396, 1},
    {"machFactor", 400, 1},
    {"dihedral", 404, 1},
    {"wingHeight", 408, 1},
    {"aileronEffect", 412, 1},
    {"wingArm", 416, 1},
    {"stabilizerArea", 420, 1},
    {"tailIncidence", 424, 1},
    {"tailArm", 428, 1},
    {"finLiftFactor", 436, 1},
    {"finArm", 440, 1},
    {"finHeight", 444, 1},
    {"finArea", 452, 1},
    {"rudderArm", 456, 1},
    {"height", 460, 1},
    {"gearRateFixed", 464, 1},
    {"wheelLever", 472, 1},
    {"groundCgHeight", 476, 1},
    {"restPitch", 480, 1},
    {"restHeight", 484, 1},
    {"rollingFactor", 488, 1},
    {"casterFriction", 492, 1},
    {"emptyMass", 496, 1},
    {"cgOffset", 500, 1},
    {"noseZ", 504, 1},
    {"inertiaYaw", 512, 1},
    {"inertiaRoll", 516, 1},
    {"inertiaPitch", 520, 1},
    {"gearLoadMass", 524, 1},
    {"payloadCapacity", 528, 1},
    {"fuelCapacity", 532, 1},
    {"defaultFuel", 536, 1},
    {"stationCapacity", 540, 3},
    {"centreStationZ", 552, 1},
    {"wingStationX", 556, 1},
    {"wingStationZ", 560, 1},
    {"rocketRailX", 564, 1},
    {"wingTorpedoX", 568, 1},
    {"wingTorpedoZ", 572, 1},
    {"centreTorpedoZ", 576, 1},
    {"wingDropTankX", 580, 1},
    {"wingDropTankZ", 584, 1},
    {"centreDropTankZ", 588, 1},
    {"centreStationY", 592, 1},
    {"flapStageDeflection", 632, 1},
    {"flapFullDeflection", 636, 1},
    {"flapLiftFactor", 640, 1},
    {"flapMomentFactor", 644, 1},
    {"stallAngles", 648, 4},
    {"zeroLiftAngle", 664, 1},
    {"liftSlope", 668, 1},
    {"zeroLiftDrag", 672, 1},
    {"flapDrag", 676, 1},
    {"gearDrag", 680, 1},
    {"inducedDragFactor", 684, 1},
    {"aileronUpAngle", 688, 1},
    {"aileronDownAngle", 692, 1},
    {"tailLiftSlope", 696, 1},
    {"elevatorAnglePos", 700, 1},
    {"elevatorAngleNeg", 704, 1},
    {"rudderLiftSlope", 708, 1},
    {"rudderDeflection", 712, 1},
    {"wingMomentSlope", 716, 1},
    {"wingMomentZero", 720, 1},
    {"propwashStall", 724, 1},
    {"propwashLift", 728, 1},
    {"propwashSpeed", 732, 1},
    {"propwashSlip", 736, 1},
    {"aileronTorqueTrim", 740, 1},
    {"rudderTorqueTrim", 744, 1},
    {"maxDiveSpeed", 748, 1},
    {"stallSpeed", 752, 1},
    {"gearSpeedLimit", 760, 1},
    {"flapSpeedLimits", 764, 6},
    {"cruiseSpeed", 788, 1},
    {"gLimitPositive", 792, 1},
    {"gLimitNegative", 796, 1},
    {"pitchForceGradient", 800, 1},
    {"rollForceGradient", 804, 1},
    {"yawForceGradient", 808, 1},
    {"pitchForceLimit", 812, 1},
    {"rollForceLimit", 816, 1},
    {"yawForceLimit", 820, 1},
    {"diveBrakeDrag", 832, 1},
    {"spinFactor", 836, 1},
    {"refForward", 840, 1},
    {"refUp", 844, 1},
    {"arcadeRollDamping", 856, 1},
    {"arcadeDragFactor", 860, 1},
    {"intermediateDragFactor", 864, 1},
    {"criticalAltitude", 868, 1},
    {"groundForceScale", 876, 1},
    {"propOverrunFactor", 880, 1},
    {"spinThrustFactor", 884, 1},
};

// Offsets count from the start of the element record, so these lie in the tail, beyond kRecordTail
// at 104. The last one ends at 136, inside kGunRecordSize of 144.
const FLOAT_FIELD kGunFloats[] = {
    {"calibre", 108, 1},   {"cartridgeMass", 112, 1},  {"rateOfFire", 116, 1},
    {"burstTime", 120, 1}, {"muzzleVelocity", 124, 1}, {"spread", 132, 1},
};

// Offsets count from the start of the mounting record. The gap at 80 is the integer kMountingType,
// and the last float ends at 92, which is kMountingRecordSize, so a record that fits in the file
// holds all of them.
const FLOAT_FIELD kMountingFloats[] = {
    {"pitchSpring", 0, 1},     {"pitchDamper", 4, 1},     {"rollSpring", 8, 1},
    {"rollDamper", 12, 1},     {"mainLeverShare", 16, 1}, {"thirdLeverShare", 20, 1},
    {"dragPitchShare", 24, 1}, {"sideRollShare", 28, 1},  {"contactTolerance", 32, 1},
    {"standPitch", 36, 1},     {"mainHalfTrack", 40, 1},  {"mainDrop", 44, 1},
    {"thirdLever", 48, 1},     {"mainZ", 52, 1},          {"mainRolling", 56, 1},
    {"thirdRolling", 60, 1},   {"noseDownPitch", 64, 1},  {"bellyDepth", 68, 1},
    {"mainTravel", 72, 1},     {"thirdTravel", 76, 1},    {"tailStrikePitch", 84, 1},
    {"noseWheelZ", 88, 1},
};

// One list serves the header, gun and mounting tables. Names are matched letter for letter, so
// renaming a field in its table without renaming it here silently drops its sign check. Zero is
// allowed.
const char* const kNotNegative[] = {"emptyMass",    "fuelCapacity",    "defaultFuel", "payloadCapacity",
                                    "gearLoadMass", "stationCapacity", "inertiaYaw",  "inertiaRoll",
                                    "inertiaPitch", "wingArea",        "span",        "length",
                                    "cartridgeMass"};

bool MayNotBeNegative(const char* name) {
    for (const char* n : kNotNegative)
        if (std::strcmp(n, name) == 0)
            return true;
    return false;
}

// "<where><name> is <value>" when the value is no number, too large, or
// negative where it may not be.
std::string Judge(const std::string& where, const char* name, float value) {
    // The finite test is needed because a NaN fails both comparisons after it and would pass as
    // sound. A value of exactly 1e9 passes, and the name is looked up only for negative values.
    const bool bad =
        !std::isfinite(value) || std::fabs(value) > kLargest || (value < 0.0f && MayNotBeNegative(name));
    if (!bad)
        return {};
    char text[48];
    // %g keeps the text short whatever the value, well within 48 characters, and also prints
    // infinities and NaN. A span of -2.5 in the header gives "span is -2.5".
    std::snprintf(text, sizeof text, " is %g", static_cast<double>(value));
    return where + name + text;
}

// Judges the fields in table order and stops at the first bad one; an empty string means that none
// was found. The report gives the field's name without the index in its run, so any of the three
// stationCapacity values reads the same.
std::string CheckFields(const PLN_PHYS_DATA& d, std::int64_t base, const FLOAT_FIELD* fields,
                        std::size_t count, const std::string& where) {
    for (std::size_t f = 0; f < count; ++f)
        for (int i = 0; i < fields[f].count; ++i) {
            // The sum is made in 64 bits, so a record offset near the int32 limit cannot wrap
            // round. For stationCapacity with base 0 and i = 2 it is 540 + 8 = 548.
            const std::int64_t at = base + fields[f].offset + 4 * i;
            // A field past the end is passed over without a report. This matters for a gun record
            // near the end of the file, since CheckElement only makes sure of its first 104 bytes.
            if (!d.Holds(at, 4))
                continue;
            std::string bad = Judge(where, fields[f].name, d.Float(at));
            if (!bad.empty())
                return bad;
        }
    return {};
}

// The element record at the offset and its children; records outside the
// file, loops and overlong trees are the element tree's build to refuse.
std::string CheckElement(const PLN_PHYS_DATA& d, std::int32_t at, int depth, int& visited) {
    // The depth limit ends a loop of records, but with up to 16 children each a loop could still
    // branch enormously within 12 levels, so visited also caps the total. Requiring 104 bytes
    // covers the 16 child offsets, as 40 + 16 * 4 = 104. Stopping here returns the same empty
    // string as a sound record.
    if (depth > 12 || ++visited > 512 || !d.Holds(at, PHYS_FIELD::kRecordTail))
        return {};
    const std::string where = "element at " + std::to_string(at) + ": ";
    // The type decides which further bytes are floats: the param at 8 is judged only for type 4
    // and the gun fields only for type 5. For other types these bytes are left unjudged, as they
    // need not hold a float.
    const std::int32_t type = d.Int32(at + PHYS_FIELD::kRecordType);
    static const FLOAT_FIELD kBase[] = {{"position", PHYS_FIELD::kRecordPosition, 3},
                                        {"extent", PHYS_FIELD::kRecordExtent, 3}};
    static const FLOAT_FIELD kTank[] = {{"param", PHYS_FIELD::kRecordParam, 1}};
    std::string bad = CheckFields(d, at, kBase, 2, where);
    if (bad.empty() && type == 4)
        bad = CheckFields(d, at, kTank, 1, where);
    if (bad.empty() && type == 5)
        bad = CheckFields(d, at, kGunFloats, std::size(kGunFloats), where);
    // The count is a 16-bit number from the file, while the record has 16 slots, so the loop stops
    // at 16 whatever the count says. The last slot read is at 40 + 4 * 15 = 100.
    const int children = d.Uint16(at + PHYS_FIELD::kRecordChildCount);
    // A record's own fields come before its children's, depth first, and the first bad value ends
    // the walk at every level.
    for (int c = 0; bad.empty() && c < children && c < PHYS_FIELD::kMaxChildren; ++c)
        bad = CheckElement(d, d.Int32(at + PHYS_FIELD::kRecordChildren + 4 * c), depth + 1, visited);
    return bad;
}

}  // namespace

// Checks the header, then the element trees, then the mounting, and each step runs only while
// nothing bad has been found. Header fields are reported without a prefix.
std::string FindBadPhysValue(const PLN_PHYS_DATA& data) {
    std::string bad = CheckFields(data, 0, kHeaderFloats, std::size(kHeaderFloats), "");
    // One counter is shared by all root records, so the limit of 512 holds for the whole file and
    // not for each tree.
    int visited = 0;
    // The count is one byte and could say 255, but the header has only 16 record offsets, from 892
    // up to the count itself at 956.
    for (int i = 0; bad.empty() && i < data.ElementCount() && i < PHYS_FIELD::kMaxChildren; ++i)
        bad = CheckElement(data, data.ElementRecord(i), 1, visited);
    const std::int32_t mounting = data.MountingRecord();
    // An offset of 0 means that there is no mounting record. One that does not fit in the file is
    // passed over here, not reported.
    if (bad.empty() && mounting != 0 && data.Holds(mounting, PHYS_FIELD::kMountingRecordSize))
        bad = CheckFields(data, mounting, kMountingFloats, std::size(kMountingFloats), "mounting: ");
    return bad;
}
