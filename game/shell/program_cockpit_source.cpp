/*
 * Copies the state of one plane, together with the view mode, the unit setting and the clock, into
 * the flat record the cockpit is drawn from. Beside that it lists the fixed guns and hands out
 * models, which come from the mission's preloaded set or are loaded by file name. The plane is
 * only read here.
 */
#include "shell/program_cockpit_source.h"

#include <cstring>

#include "base/events/game_clock.h"
#include "cockpit/film_or_live.h"
#include "cockpit/view_state.h"
#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "flight/gun_element.h"
#include "flight/mounting_element.h"
#include "mission/preloaded_models.h"
#include "planes/gun_manager.h"
#include "planes/plane.h"
#include "planes/plane_type_list.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"

namespace SHELL {
namespace {

// Byte offsets into the raw plane type record. Records can be shorter than this, so each use
// compares the offset with the record's size first.
constexpr std::size_t kSuspensionScaleOffset = 540;
constexpr std::size_t kDeepGearOffset = 1105;

// Needs four whole bytes: at offset 540 the record must hold at least 544, otherwise the result is
// 0. The word is read as little-endian and its bits are copied into the float, which avoids an
// unaligned or wrongly typed access.
float RecordFloat(const std::vector<unsigned char>& bytes, std::size_t offset) {
    if (bytes.size() < offset + 4)
        return 0.0f;
    const std::uint32_t word = CORE::LoadLE32(bytes.data() + offset);
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

}  // namespace

void PROGRAM_COCKPIT_SOURCE::ReadCockpitState(COCKPIT::CBN_DRAW_STATE& s) const {
    const PLANES::PLANE& p = plane_;
    s.frame = GAME::GAME_TIME::GetFrameTime();
    s.viewMode = COCKPIT::View().mode;
    s.metric = GameConfig().metric != 0;
    s.stateFlags = p.stateFlags;
    s.flightState = p.flightState;
    s.role = p.planeClass;
    s.engineCount = p.engineCount;
    s.time = p.flightTime;
    s.rudder = p.yawInput, s.elevator = p.pitchInput, s.aileron = p.rollInput;
    s.flapExtension = p.flapFraction, s.slatExtension = p.slatFraction;
    s.flapAngle = p.flapDeflection;
    s.canopy = p.Canopy().state, s.canopyCounter = p.Canopy().counter;
    s.cargoDoor = p.CargoDoor().state, s.cargoDoorCounter = p.CargoDoor().counter;
    for (int i = 0; i < COCKPIT::CBN_DRAW_STATE::kLegs; ++i) {
        s.gearExtension[i] = p.GetGearLegExtension(i);
        s.gearMotion[i] = p.gearLegMotion[i];
        s.wheelSpeed[i] = p.wheelSpin[i];
    }
    // Without a mounting, hasUndercarriage and the strut compressions keep the values the caller
    // passed in, so the caller has to clear the state beforehand.
    if (const PLN_MOUNTING* mounting = p.Mounting()) {
        s.hasUndercarriage = true;
        for (int i = 0; i < COCKPIT::CBN_DRAW_STATE::kLegs; ++i)
            s.strutCompression[i] = mounting->strutCompression[i];
    }
    const std::vector<unsigned char>& record = p.TypeInfo().bytes;
    s.suspensionScale = RecordFloat(record, kSuspensionScaleOffset);
    // The size test must come first, since the byte exists only in a record of at least 1106
    // bytes. A shorter record counts as having no deep gear animations.
    s.deepGearAnimations = record.size() > kDeepGearOffset && record[kDeepGearOffset] != 0;
    s.diveBrake = p.DiveBrake();
    // The flight model keeps its vectors as (x, up, forward).
    s.forwardAirVelocity = p.bodyVelocity.z;
    s.airDensity = p.airDensity;
    // Height above the plane's start height, not above zero. The position has its up axis in z,
    // while the velocities here have it in y, as the vertical speed below shows.
    s.altitude = ConvertAltitude(p.GetPosition().z - p.StartHeight());
    s.verticalSpeed = p.groundVelocity.y;
    s.heading = p.attitude.heading, s.bank = p.attitude.bank, s.pitch = p.attitude.pitchAngle;
    s.sideslip = p.sideslip;
    s.indicatedSpeed = p.indicatedAirspeed, s.horizontalSpeed = p.groundSpeed,
    s.trueAirspeed = p.trueAirspeed;
    s.yawRate = p.angularVelocity.y;
    // The capacity is kept as its reciprocal, so this is a division: 300 units of fuel with a
    // reciprocal of 0.0025 (a capacity of 400) give 0.75.
    s.fuelFraction = p.fuel * p.fuelCapacityInv;
    s.tankLayout = p.fuelLayout;
    for (int i = 0; i < COCKPIT::CBN_DRAW_STATE::kTanks; ++i) {
        s.tankContent[i] = p.fuelGroupContent[i];
        s.tankCapacity[i] = p.fuelGroupCapacity[i];
    }
    s.dropTankContent = p.dropTankFuel[0] + p.dropTankFuel[1] + p.dropTankFuel[2];
    // These calls fill the fields for the plane as a whole; single engines are read by the calls
    // ending in At, with an index that starts at 0.
    s.meanEnginePower = p.GetEnginePower(0);
    s.anyEngineRunning = p.IsEngineRunning(0);
    s.meanSmoothedThrottle = p.GetSmoothedThrottle(0);
    s.meanThrottle = p.GetThrottle(0);
    // Runs over every engine slot of the draw state, whatever engineCount says, so the getters are
    // also asked about engines the plane may not have.
    for (int k = 0; k < COCKPIT::CBN_DRAW_STATE::kEngines; ++k) {
        s.enginePower[k] = p.GetEnginePowerAt(k);
        s.engineRunning[k] = p.IsEngineRunningAt(k);
        s.smoothedThrottle[k] = p.GetEngineSmoothedThrottleAt(k);
        s.engineTemperature[k] = p.GetEngineHeatAt(k);
        s.engineThrottle[k] = p.GetEngineThrottleAt(k);
    }
    // A position outside the ring, such as a negative one, must not index it; the load then reads
    // as 1.
    const int ring = p.loadRingPos;
    s.load = ring >= 0 && ring < PLN_PHYS::kLoadRing ? p.loadRing[ring] : 1.0f;
    s.typeNumber = p.TypeRecord().typeId;
    s.firedGunMask = p.Guns().firedGunMask;
    s.payload = p.payload;
    // Minute 615 of the day gives 10 hours and 15 minutes.
    const int minutes = COCKPIT::GetMinuteOfDay();
    s.hour = minutes / 60, s.minute = minutes % 60;
}

// The array must have room for max entries. With 6 fixed guns and a max of 4, the first 4 are
// written and 4 is returned; entries past the returned count are left untouched.
int PROGRAM_COCKPIT_SOURCE::FixedGuns(COCKPIT::CBN_FIXED_GUN* guns, int max) const {
    const PLANES::GUN_MANAGER& manager = plane_.Guns();
    const int n = manager.FixedCount() < max ? manager.FixedCount() : max;
    for (int i = 0; i < n; ++i) {
        guns[i].number = manager.FixedGun(i).gunByte;
        guns[i].calibre = manager.FixedGun(i).calibre;
    }
    return n;
}

const OBJECT* PROGRAM_COCKPIT_SOURCE::FireModel(int size) const {
    return PRELOADED_MODELS::Program().GetPreloadedFireModel(size);
}

const OBJECT* PROGRAM_COCKPIT_SOURCE::StoreModel(PLANES::PLOAD::KIND kind, int storeClass,
                                                 int country) const {
    const PRELOADED_MODELS& models = PRELOADED_MODELS::Program();
    switch (kind) {
        case PLANES::PLOAD::kRocket:
            return models.GetPreloadedRocketModel(storeClass, country);
        case PLANES::PLOAD::kDropTank:
            return models.GetPreloadedDropTankModel(storeClass, country);
        case PLANES::PLOAD::kTorpedo:
            return models.GetPreloadedTorpedoModel(storeClass, country);
        // Every kind not named above is looked up among the bomb models, so a new kind of store
        // needs its own case if it has models of its own.
        default:
            return models.GetPreloadedBombModel(storeClass, country);
    }
}

// An engine exception during loading becomes a null result, which the caller has to test for.
// Exceptions of other types pass through.
OBJECT* PROGRAM_COCKPIT_SOURCE::LoadModel(const char* fileName) const {
    try {
        return LoadCorpus(fileName, OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const CORE::Exception&) {
        return nullptr;
    }
}

OBJECT* PROGRAM_COCKPIT_SOURCE::CreateLight(float size, int kind) const {
    return CreateLightObject(size, kind);
}

}  // namespace SHELL
