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
constexpr int kRecordChildren = 40;
constexpr int kRecordTail = 104;
constexpr int kGunRecordSize = 0x90;
constexpr int kMountingRecordSize = 92;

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

void Store(std::string& image, int at, PHYS_KIND kind, double value) {
    std::uint32_t bits;
    if (kind == K::kFloat)
        bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    else
        bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(value)));
    for (int i = 0; i < Width(kind); ++i)
        image[static_cast<std::size_t>(at + i)] = static_cast<char>(bits >> (8 * i));
}

const PHYS_FIELD_INFO* Find(const std::vector<PHYS_FIELD_INFO>& fields, const std::string& name) {
    for (const PHYS_FIELD_INFO& f : fields)
        if (name == f.name)
            return &f;
    return nullptr;
}

}  // namespace

bool StoreFields(std::string& image, int base, const std::vector<PHYS_FIELD_INFO>& fields,
                 const std::map<std::string, std::vector<double>>& values, const char* what,
                 std::string* error) {
    for (const auto& [name, row] : values) {
        const PHYS_FIELD_INFO* f = Find(fields, name);
        if (f == nullptr || static_cast<int>(row.size()) != f->count) {
            *error = std::string("unknown ") + what + " field or wrong count: " + name;
            return false;
        }
        for (int i = 0; i < f->count; ++i)
            Store(image, base + f->offset + i * Width(f->kind), f->kind, row[i]);
    }
    return true;
}

namespace {

int RecordBytes(const PHYS_ELEMENT& e) {
    const int base = kRecordChildren + 4 * static_cast<int>(e.children.size());
    const int withOffsets = base > kRecordTail ? base : kRecordTail;
    return e.type == 5 && withOffsets < kGunRecordSize ? kGunRecordSize : withOffsets;
}

}  // namespace

const std::vector<PHYS_FIELD_INFO>& PhysHeaderFields() {
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"engineKind", 32, K::kInt32, 1},
        {"engineHitPoints", 36, K::kUint16, 1},
        {"engineKillChance", 40, K::kFloat, 1},
        {"engineParam", 48, K::kUint32, 1},
        {"boostKind", 52, K::kInt8, 1},
        {"boostCount", 53, K::kInt8, 1},
        {"boostTime", 54, K::kInt16, 1},
        {"boostThrottle", 56, K::kFloat, 1},
        {"boostAltitude", 60, K::kFloat, 1},
        {"jetFlowFactor", 64, K::kFloat, 1},
        {"ratedRpmFraction", 68, K::kFloat, 1},
        {"groundThrottle", 72, K::kFloat, 1},
        {"engineResponse", 76, K::kFloat, 1},
        {"maxContinuousRpm", 80, K::kFloat, 1},
        {"maxTemperature", 84, K::kFloat, 1},
        {"nominalTemperature", 88, K::kFloat, 1},
        {"coolingTemperature", 92, K::kFloat, 1},
        {"overRpmHeat", 96, K::kFloat, 1},
        {"heatInput", 100, K::kFloat, 1},
        {"coolingFactor", 104, K::kFloat, 1},
        {"overheatLimit", 108, K::kFloat, 1},
        {"coolingDrag", 112, K::kFloat, 1},
        {"fuelFeedKind", 116, K::kInt32, 1},
        {"engineFlowFactor", 120, K::kFloat, 1},
        {"fuelUseFactor", 124, K::kFloat, 1},
        {"ratedPower", 128, K::kFloat, 1},
        {"fullThrottleHeight", 132, K::kFloat, 1},
        {"gearChangeHeight", 136, K::kFloat, 1},
        {"secondFullThrottleHeight", 140, K::kFloat, 1},
        {"heightBand", 144, K::kFloat, 1},
        {"slopeBelowFullThrottle", 148, K::kFloat, 1},
        {"slopeAboveFullThrottle", 152, K::kFloat, 1},
        {"slopeSecondGear", 156, K::kFloat, 1},
        {"slopeAboveSecondGear", 160, K::kFloat, 1},
        {"slopeHigh", 164, K::kFloat, 1},
        {"nominalPropSpeed", 172, K::kFloat, 1},
        {"heightPerRpm", 176, K::kFloat, 1},
        {"propKind", 180, K::kInt32, 1},
        {"ctZero", 184, K::kFloat, 1},
        {"ctZeroSecond", 188, K::kFloat, 1},
        {"ctBreak", 192, K::kFloat, 1},
        {"ctBreakSecond", 196, K::kFloat, 1},
        {"ctSlope", 200, K::kFloat, 1},
        {"ctSlopeHigh", 204, K::kFloat, 1},
        {"ctSlopeSecond", 208, K::kFloat, 1},
        {"ctSlopeHighSecond", 212, K::kFloat, 1},
        {"cqZero", 216, K::kFloat, 1},
        {"cqZeroSecond", 220, K::kFloat, 1},
        {"cqLinear", 224, K::kFloat, 1},
        {"cqQuadratic", 228, K::kFloat, 1},
        {"cqLinearSecond", 232, K::kFloat, 1},
        {"cqQuadraticSecond", 236, K::kFloat, 1},
        {"cqBreak", 240, K::kFloat, 1},
        {"cqBreakSecond", 244, K::kFloat, 1},
        {"cqHigh", 248, K::kFloat, 1},
        {"cqHighSecond", 252, K::kFloat, 1},
        {"torqueDirection", 256, K::kInt32, 1},
        {"staticThrust", 260, K::kFloat, 1},
        {"exhaustSpeedFactor", 264, K::kFloat, 1},
        {"idleRpm", 268, K::kFloat, 1},
        {"economyRpm", 272, K::kFloat, 1},
        {"machThrustGain", 280, K::kFloat, 1},
        {"machBreak", 284, K::kFloat, 1},
        {"machThrustLoss", 288, K::kFloat, 1},
        {"machFlowSlope", 292, K::kFloat, 1},
        {"rpmFlowFactor", 296, K::kFloat, 1},
        {"flameoutAoaHigh", 300, K::kFloat, 1},
        {"flameoutAoaLow", 304, K::kFloat, 1},
        {"flameoutSlip", 308, K::kFloat, 1},
        {"flameoutSideSlip", 312, K::kFloat, 1},
        {"planeClass", 316, K::kInt32, 1},
        {"crewCount", 320, K::kUint8, 1},
        {"wingCount", 321, K::kUint8, 1},
        {"fuselageCount", 322, K::kUint8, 1},
        {"tailKind", 323, K::kUint8, 1},
        {"dataFlags", 324, K::kUint8, 1},
        {"gearTime", 325, K::kUint8, 1},
        {"engineCount", 326, K::kUint8, 1},
        {"enginesOnWings", 327, K::kUint8, 1},
        {"engineZ", 328, K::kFloat, 1},
        {"engineY", 332, K::kFloat, 1},
        {"engineSpan", 336, K::kFloat, 1},
        {"thrustLift", 344, K::kFloat, 1},
        {"thrustAxial", 348, K::kFloat, 1},
        {"length", 352, K::kFloat, 1},
        {"span", 356, K::kFloat, 1},
        {"groundEffectHeight", 364, K::kFloat, 1},
        {"liftArm", 372, K::kFloat, 1},
        {"wingArea", 376, K::kFloat, 1},
        {"compressibilityDrag", 384, K::kFloat, 1},
        {"wingIncidence", 388, K::kFloat, 1},
        {"rollDampingDivisor", 392, K::kFloat, 1},
        {"slipWingRange", 396, K::kFloat, 1},
        {"machFactor", 400, K::kFloat, 1},
        {"dihedral", 404, K::kFloat, 1},
        {"wingHeight", 408, K::kFloat, 1},
        {"aileronEffect", 412, K::kFloat, 1},
        {"wingArm", 416, K::kFloat, 1},
        {"stabilizerArea", 420, K::kFloat, 1},
        {"tailIncidence", 424, K::kFloat, 1},
        {"tailArm", 428, K::kFloat, 1},
        {"finLiftFactor", 436, K::kFloat, 1},
        {"finArm", 440, K::kFloat, 1},
        {"finHeight", 444, K::kFloat, 1},
        {"finArea", 452, K::kFloat, 1},
        {"rudderArm", 456, K::kFloat, 1},
        {"height", 460, K::kFloat, 1},
        {"gearRateFixed", 464, K::kFloat, 1},
        {"wheelLever", 472, K::kFloat, 1},
        {"groundCgHeight", 476, K::kFloat, 1},
        {"restPitch", 480, K::kFloat, 1},
        {"restHeight", 484, K::kFloat, 1},
        {"rollingFactor", 488, K::kFloat, 1},
        {"emptyMass", 496, K::kFloat, 1},
        {"cgOffset", 500, K::kFloat, 1},
        {"noseZ", 504, K::kFloat, 1},
        {"inertiaYaw", 512, K::kFloat, 1},
        {"inertiaRoll", 516, K::kFloat, 1},
        {"inertiaPitch", 520, K::kFloat, 1},
        {"gearLoadMass", 524, K::kFloat, 1},
        {"payloadCapacity", 528, K::kFloat, 1},
        {"fuelCapacity", 532, K::kFloat, 1},
        {"defaultFuel", 536, K::kFloat, 1},
        {"stationCapacity", 540, K::kFloat, 3},
        {"centreStationZ", 552, K::kFloat, 1},
        {"wingStationX", 556, K::kFloat, 1},
        {"wingStationZ", 560, K::kFloat, 1},
        {"rocketRailX", 564, K::kFloat, 1},
        {"wingTorpedoX", 568, K::kFloat, 1},
        {"wingTorpedoZ", 572, K::kFloat, 1},
        {"centreTorpedoZ", 576, K::kFloat, 1},
        {"wingDropTankX", 580, K::kFloat, 1},
        {"wingDropTankZ", 584, K::kFloat, 1},
        {"centreDropTankZ", 588, K::kFloat, 1},
        {"centreStationY", 592, K::kFloat, 1},
        {"bayLayout", 596, K::kUint32, 1},
        {"stationLoad", 600, K::kUint32, 6},
        {"bombCountry", 624, K::kUint8, 1},
        {"rocketCountry", 625, K::kUint8, 1},
        {"dropTankCountry", 626, K::kUint8, 1},
        {"torpedoCountry", 627, K::kUint8, 1},
        {"paratroopers", 629, K::kUint8, 1},
        {"flapStageCount", 630, K::kUint8, 1},
        {"flapStageSteps", 631, K::kUint8, 1},
        {"flapStageDeflection", 632, K::kFloat, 1},
        {"flapFullDeflection", 636, K::kFloat, 1},
        {"flapLiftFactor", 640, K::kFloat, 1},
        {"flapMomentFactor", 644, K::kFloat, 1},
        {"stallAngles", 648, K::kFloat, 4},
        {"zeroLiftAngle", 664, K::kFloat, 1},
        {"liftSlope", 668, K::kFloat, 1},
        {"zeroLiftDrag", 672, K::kFloat, 1},
        {"flapDrag", 676, K::kFloat, 1},
        {"gearDrag", 680, K::kFloat, 1},
        {"inducedDragFactor", 684, K::kFloat, 1},
        {"aileronUpAngle", 688, K::kFloat, 1},
        {"aileronDownAngle", 692, K::kFloat, 1},
        {"tailLiftSlope", 696, K::kFloat, 1},
        {"elevatorAnglePos", 700, K::kFloat, 1},
        {"elevatorAngleNeg", 704, K::kFloat, 1},
        {"rudderLiftSlope", 708, K::kFloat, 1},
        {"rudderDeflection", 712, K::kFloat, 1},
        {"wingMomentSlope", 716, K::kFloat, 1},
        {"wingMomentZero", 720, K::kFloat, 1},
        {"propwashStall", 724, K::kFloat, 1},
        {"propwashLift", 728, K::kFloat, 1},
        {"propwashSpeed", 732, K::kFloat, 1},
        {"propwashSlip", 736, K::kFloat, 1},
        {"aileronTorqueTrim", 740, K::kFloat, 1},
        {"rudderTorqueTrim", 744, K::kFloat, 1},
        {"maxDiveSpeed", 748, K::kFloat, 1},
        {"stallSpeed", 752, K::kFloat, 1},
        {"gearSpeedLimit", 760, K::kFloat, 1},
        {"flapSpeedLimits", 764, K::kFloat, 6},
        {"cruiseSpeed", 788, K::kFloat, 1},
        {"gLimitPositive", 792, K::kFloat, 1},
        {"gLimitNegative", 796, K::kFloat, 1},
        {"pitchForceGradient", 800, K::kFloat, 1},
        {"rollForceGradient", 804, K::kFloat, 1},
        {"yawForceGradient", 808, K::kFloat, 1},
        {"pitchForceLimit", 812, K::kFloat, 1},
        {"rollForceLimit", 816, K::kFloat, 1},
        {"yawForceLimit", 820, K::kFloat, 1},
        {"hasElevatorTrimmer", 824, K::kUint8, 1},
        {"hasRudderTrimmer", 825, K::kUint8, 1},
        {"hasAileronTrimmer", 826, K::kUint8, 1},
        {"autoTrim", 827, K::kUint8, 1},
        {"hasDiveBrakes", 828, K::kUint8, 1},
        {"flapsReduceAilerons", 829, K::kUint8, 1},
        {"hasAutomaticFlaps", 830, K::kUint8, 1},
        {"bombsExcludeDropTank", 831, K::kUint8, 1},
        {"diveBrakeDrag", 832, K::kFloat, 1},
        {"spinFactor", 836, K::kFloat, 1},
        {"refForward", 840, K::kFloat, 1},
        {"refUp", 844, K::kFloat, 1},
        {"group1Convergence", 848, K::kInt16, 1},
        {"group2Convergence", 850, K::kInt16, 1},
        {"arcadeRollDamping", 856, K::kFloat, 1},
        {"arcadeDragFactor", 860, K::kFloat, 1},
        {"intermediateDragFactor", 864, K::kFloat, 1},
        {"criticalAltitude", 868, K::kFloat, 1},
        {"hasSlats", 872, K::kUint8, 1},
        {"automaticSlats", 873, K::kUint8, 1},
        {"stackedRocketRails", 874, K::kUint8, 1},
        {"rocketsExcludeStores", 875, K::kUint8, 1},
        {"groundForceScale", 876, K::kFloat, 1},
        {"propOverrunFactor", 880, K::kFloat, 1},
        {"spinThrustFactor", 884, K::kFloat, 1},
    };
    return fields;
}

const std::vector<PHYS_FIELD_INFO>& PhysGunFields() {
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"gunClass", 0x68, K::kInt32, 1},      {"calibre", 0x6C, K::kFloat, 1},
        {"cartridgeMass", 0x70, K::kFloat, 1}, {"rateOfFire", 0x74, K::kFloat, 1},
        {"burstTime", 0x78, K::kFloat, 1},     {"muzzleVelocity", 0x7C, K::kFloat, 1},
        {"fullAmmo", 0x80, K::kInt16, 1},      {"roundLifeSteps", 0x82, K::kUint16, 1},
        {"spread", 0x84, K::kFloat, 1},        {"gunWord", 0x88, K::kUint32, 1},
        {"gunByte", 0x8C, K::kUint8, 1},       {"gunTableId", 0x8D, K::kUint8, 1},
        {"barrels", 0x8E, K::kUint8, 1},       {"triggerGroup", 0x8F, K::kUint8, 1},
    };
    return fields;
}

const std::vector<PHYS_FIELD_INFO>& PhysMountingFields() {
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"pitchSpring", 0, K::kFloat, 1},       {"pitchDamper", 4, K::kFloat, 1},
        {"rollSpring", 8, K::kFloat, 1},        {"rollDamper", 12, K::kFloat, 1},
        {"mainLeverShare", 16, K::kFloat, 1},   {"thirdLeverShare", 20, K::kFloat, 1},
        {"dragPitchShare", 24, K::kFloat, 1},   {"sideRollShare", 28, K::kFloat, 1},
        {"contactTolerance", 32, K::kFloat, 1}, {"standPitch", 36, K::kFloat, 1},
        {"mainHalfTrack", 40, K::kFloat, 1},    {"mainDrop", 44, K::kFloat, 1},
        {"thirdLever", 48, K::kFloat, 1},       {"mainZ", 52, K::kFloat, 1},
        {"mainRolling", 56, K::kFloat, 1},      {"thirdRolling", 60, K::kFloat, 1},
        {"noseDownPitch", 64, K::kFloat, 1},    {"bellyDepth", 68, K::kFloat, 1},
        {"mainTravel", 72, K::kFloat, 1},       {"thirdTravel", 76, K::kFloat, 1},
        {"tailStrikePitch", 84, K::kFloat, 1},  {"noseWheelZ", 88, K::kFloat, 1},
    };
    return fields;
}

void PHYS_ELEMENT::SetParamFloat(float value) {
    param = std::bit_cast<std::uint32_t>(value);
}

bool PHYS_DATA_WRITER::Set(const std::string& name, const std::vector<double>& values) {
    const PHYS_FIELD_INFO* f = Find(PhysHeaderFields(), name);
    if (f == nullptr || static_cast<int>(values.size()) != f->count)
        return false;
    header_[name] = values;
    return true;
}

void PHYS_DATA_WRITER::SetMounting(const PHYS_MOUNTING& mounting) {
    mounting_ = mounting;
    hasMounting_ = true;
}

bool PHYS_DATA_WRITER::Write(std::string* image, std::string* error) const {
    // Records in depth-first order after the header: place them first, so a
    // parent knows where its children lie.
    std::vector<const PHYS_ELEMENT*> order;
    std::map<const PHYS_ELEMENT*, int> at;
    int end = kHeaderSize;
    std::function<void(const PHYS_ELEMENT&)> place = [&](const PHYS_ELEMENT& e) {
        order.push_back(&e);
        at[&e] = end;
        end += RecordBytes(e);
        for (const PHYS_ELEMENT& child : e.children) place(child);
    };
    for (const PHYS_ELEMENT& e : elements_) place(e);
    const int mountingAt = end;
    if (hasMounting_)
        end += kMountingRecordSize;

    std::string out(static_cast<std::size_t>(end), '\0');
    if (!StoreFields(out, 0, PhysHeaderFields(), header_, "header", error))
        return false;
    Store(out, 888, K::kInt32, hasMounting_ ? mountingAt : 0);
    for (std::size_t i = 0; i < elements_.size() && i < 16; ++i)
        Store(out, 892 + 4 * static_cast<int>(i), K::kInt32, at[&elements_[i]]);
    Store(out, 956, K::kUint8, static_cast<double>(elements_.size() < 16 ? elements_.size() : 16));

    recordOffsets_.clear();
    for (const PHYS_ELEMENT* e : order) {
        const int r = at[e];
        recordOffsets_.push_back(r);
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
        for (std::size_t i = 0; i < e->children.size(); ++i)
            Store(out, r + kRecordChildren + 4 * static_cast<int>(i), K::kInt32, at[&e->children[i]]);
        if (!e->tail.empty() && e->type != 5) {
            *error = "only a gun record has class fields";
            return false;
        }
        if (!StoreFields(out, r, PhysGunFields(), e->tail, "gun", error))
            return false;
    }
    if (hasMounting_) {
        recordOffsets_.push_back(mountingAt);
        if (!StoreFields(out, mountingAt, PhysMountingFields(), mounting_.fields, "mounting", error))
            return false;
        Store(out, mountingAt + 80, K::kInt32, mounting_.type);
    }
    *image = std::move(out);
    return true;
}

std::string TrimSpace(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ForEachSourceLine(const std::string& text,
                       const std::function<bool(const std::string& where, const std::string& line)>& read) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = TrimSpace(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (!read("line " + std::to_string(number) + ": ", line))
            return false;
    }
    return true;
}

bool ParseNumbers(const std::string& text, std::vector<double>* values) {
    std::istringstream in(text);
    std::string word;
    values->clear();
    while (in >> word) {
        char* endPtr = nullptr;
        const double v = std::strtod(word.c_str(), &endPtr);
        if (endPtr == word.c_str() || *endPtr != '\0')
            return false;
        values->push_back(v);
    }
    return !values->empty();
}

namespace {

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

bool ParsePhysSource(const std::string& text, PHYS_DATA_WRITER* writer, std::string* error) {
    // Elements by path; a child is stored in its parent once the text is read.
    struct NODE {
        std::string path;
        std::string parent;
        PHYS_ELEMENT element;
    };
    std::vector<NODE> nodes;
    PHYS_MOUNTING mounting;
    bool hasMounting = false;
    enum { kHeader, kElement, kMounting } section = kHeader;
    const bool read = ForEachSourceLine(text, [&](const std::string& where, const std::string& line) {
        if (line[0] == '[') {
            if (line.back() != ']') {
                *error = where + "a section line ends with ']'";
                return false;
            }
            const std::string name = TrimSpace(line.substr(1, line.size() - 2));
            if (name == "mounting") {
                section = kMounting, hasMounting = true;
                return true;
            }
            if (name.rfind("element ", 0) != 0) {
                *error = where + "unknown section " + name;
                return false;
            }
            NODE node;
            node.path = TrimSpace(name.substr(8));
            const std::size_t slash = node.path.rfind('/');
            node.parent = slash == std::string::npos ? "" : node.path.substr(0, slash);
            bool parentKnown = node.parent.empty();
            for (const NODE& n : nodes) {
                parentKnown = parentKnown || n.path == node.parent;
                if (n.path == node.path) {
                    *error = where + "element named twice: " + node.path;
                    return false;
                }
            }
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
            known = SetElementKey(nodes.back().element, key, values);
        } else if (key == "type" && values.size() == 1) {
            mounting.type = static_cast<std::int32_t>(values[0]), known = true;
        } else {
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
        if (nodes[i].parent.empty())
            continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (nodes[j].path == nodes[i].parent) {
                nodes[j].element.children.insert(nodes[j].element.children.begin(), nodes[i].element);
                break;
            }
        }
    }
    for (const NODE& n : nodes)
        if (n.parent.empty())
            writer->AddElement(n.element);
    if (hasMounting)
        writer->SetMounting(mounting);
    return true;
}

}  // namespace GAMEDATA
