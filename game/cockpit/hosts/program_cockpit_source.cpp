/*
 * Supplies the cockpit drawing with the data of one plane. ReadCockpitState copies flight, gear,
 * fuel, engine, turret and clock values into a CBN_DRAW_STATE, while FixedGuns and Turrets fill
 * arrays owned by the caller. Turret descriptions are read from the plane type's raw record bytes
 * and matched to the plane's live guns by gun number, so a description may have no gun behind it.
 * The remaining methods look up preloaded models or load and create objects on request.
 */
#include "cockpit/hosts/program_cockpit_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/events/game_clock.h"
#include "cockpit/film_or_live.h"
#include "cockpit/view_state.h"
#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "flight/ground/mounting_element.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/gun_element.h"
#include "mission/weapons/preloaded_models.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"

namespace COCKPIT {
namespace {

// The maximum rack words (A) of the three payload groups in the flight-model data.
constexpr int kStationLoad = 600;

// The plane's turret gun of the gun number, or null.
const PLANES::PLNGUN* TurretGun(const PLANES::PLANE& plane, int gunNumber) {
    // A linear search in which the first match wins. Both callers handle null.
    const PLANES::PLANE_GUNNERS& gunners = plane.Gunners();
    for (int i = 0; i < gunners.Count(); ++i)
        if (gunners.Gun(i).Element().gunByte == gunNumber)
            return &gunners.Gun(i);
    return nullptr;
}

// The turret descriptions' count and the start of description n.
int TurretCount(const std::vector<unsigned char>& record) {
    // The size is tested before the count byte is read. A count above kMaxGunnerPositions gives no
    // turrets at all; it is not cut down to the maximum.
    if (record.size() <= static_cast<std::size_t>(PLANES::kGunnerCountOffset))
        return 0;
    const int n = record[PLANES::kGunnerCountOffset];
    return n <= PLANES::kMaxGunnerPositions ? n : 0;
}
// Does not check n itself: it must be below TurretCount() of the same record.
const unsigned char* TurretRecord(const std::vector<unsigned char>& record, int n) {
    return record.data() + PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize * n;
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
    // Without a mounting, hasUndercarriage and the strut values stay as the caller passed them in.
    if (const PLN_MOUNTING* mounting = p.Mounting()) {
        s.hasUndercarriage = true;
        for (int i = 0; i < COCKPIT::CBN_DRAW_STATE::kLegs; ++i)
            s.strutCompression[i] = mounting->strutCompression[i];
    }
    const std::vector<unsigned char>& record = p.TypeInfo().bytes;
    s.suspensionScale = PLANES::TypeRecordFloat(record, PLANES::kTypeRecordSuspensionScale);
    // A record too short to hold this byte reads as false.
    s.deepGearAnimations = record.size() > PLANES::kTypeRecordDeepGearAnimations &&
                           record[PLANES::kTypeRecordDeepGearAnimations] != 0;
    s.diveBrake = p.DiveBrake();
    // The flight model keeps its vectors as (x, up, forward).
    s.forwardAirVelocity = p.bodyVelocity.z;
    s.airDensity = p.airDensity;
    // The world position has its height in z, unlike the flight-model vectors around it, where y
    // is up. The height counts from StartHeight(): 1500 with a start height of 200 passes 1300 to
    // the conversion.
    s.altitude = ConvertAltitude(p.GetPosition().z - p.StartHeight());
    s.verticalSpeed = p.groundVelocity.y;
    s.heading = p.attitude.heading, s.bank = p.attitude.bank, s.pitch = p.attitude.pitchAngle;
    s.sideslip = p.sideslip;
    s.indicatedSpeed = p.indicatedAirspeed, s.horizontalSpeed = p.groundSpeed,
    s.trueAirspeed = p.trueAirspeed;
    s.yawRate = p.angularVelocity.y;
    // Multiplies by the stored reciprocal: 300 of fuel with an inverse of 1 / 400 gives 0.75.
    s.fuelFraction = p.fuel * p.fuelCapacityInv;
    s.tankLayout = p.fuelLayout;
    for (int i = 0; i < COCKPIT::CBN_DRAW_STATE::kTanks; ++i) {
        s.tankContent[i] = p.fuelGroupContent[i];
        s.tankCapacity[i] = p.fuelGroupCapacity[i];
    }
    s.dropTankContent = p.dropTankFuel[0] + p.dropTankFuel[1] + p.dropTankFuel[2];
    s.dropTankSlots = 0;
    // Adds up the kTankFuel bits of three load words 8 bytes apart, at offsets 600, 608 and 616.
    // The sum is zero when no group has such bits.
    for (int g = 0; g < 3; ++g)
        s.dropTankSlots +=
            static_cast<int>(p.TypeInfo().physData.Uint32(kStationLoad + 8 * g) & RACK_LOAD::kTankFuel);
    // The argument 0 fills the mean and any-engine fields here, whereas the At calls below take an
    // engine index that starts at 0.
    s.meanEnginePower = p.GetEnginePower(0);
    s.anyEngineRunning = p.IsEngineRunning(0);
    s.meanSmoothedThrottle = p.GetSmoothedThrottle(0);
    s.meanThrottle = p.GetThrottle(0);
    for (int k = 0; k < COCKPIT::CBN_DRAW_STATE::kEngines; ++k) {
        s.enginePower[k] = p.GetEnginePowerAt(k);
        s.engineRunning[k] = p.IsEngineRunningAt(k);
        s.smoothedThrottle[k] = p.GetEngineSmoothedThrottleAt(k);
        s.engineTemperature[k] = p.GetEngineHeatAt(k);
        s.engineThrottle[k] = p.GetEngineThrottleAt(k);
    }
    // A ring position outside the buffer gives a load of 1 instead of an out-of-range read.
    const int ring = p.loadRingPos;
    s.load = ring >= 0 && ring < PLN_PHYS::kLoadRing ? p.loadRing[ring] : 1.0f;
    s.typeNumber = p.TypeRecord().typeId;
    // Limited by the state's own array as well as by the record's count.
    const int turrets = std::min(TurretCount(record), static_cast<int>(COCKPIT::CBN_DRAW_STATE::kTurrets));
    for (int n = 0; n < turrets; ++n) {
        // The first byte of a description is its gun number. Without a matching gun, slot n keeps
        // what the caller had in it.
        const PLANES::PLNGUN* gun = TurretGun(p, TurretRecord(record, n)[0]);
        if (gun == nullptr)
            continue;
        COCKPIT::CBN_DRAW_STATE::TURRET_AIM& aim = s.turrets[n];
        aim.fires = gun->Fires();
        // Yaw and pitch become a unit vector (side, forward, up): both 0 gives (0, 1, 0), and a
        // pitch of 90 degrees gives (0, 0, 1).
        aim.aim[0] = gun->sinYaw * gun->cosPitch;
        aim.aim[1] = gun->cosYaw * gun->cosPitch;
        aim.aim[2] = gun->sinPitch;
    }
    s.firedGunMask = p.Guns().firedGunMask;
    s.payload = p.payload;
    // Taken from GetMinuteOfDay so that the cockpit clock follows a playing film; minute 1439
    // becomes 23:59.
    const int minutes = COCKPIT::GetMinuteOfDay();
    s.hour = minutes / 60, s.minute = minutes % 60;
}

int PROGRAM_COCKPIT_SOURCE::FixedGuns(COCKPIT::CBN_FIXED_GUN* guns, int max) const {
    const PLANES::GUN_MANAGER& manager = plane_.Guns();
    // At most max entries are written, and the return value tells how many are valid.
    const int n = manager.FixedCount() < max ? manager.FixedCount() : max;
    for (int i = 0; i < n; ++i) {
        guns[i].number = manager.FixedGun(i).gunByte;
        guns[i].calibre = manager.FixedGun(i).calibre;
        guns[i].lateral = manager.FixedGun(i).position.x;
    }
    return n;
}

int PROGRAM_COCKPIT_SOURCE::Turrets(COCKPIT::CBN_TURRET* turrets, int max) const {
    const std::vector<unsigned char>& record = plane_.TypeInfo().bytes;
    const int n = std::min(TurretCount(record), max);
    for (int t = 0; t < n; ++t) {
        const unsigned char* r = TurretRecord(record, t);
        COCKPIT::CBN_TURRET& turret = turrets[t];
        // Reset first, so that a turret without a live gun reports default gun values and not
        // leftovers from the caller's array.
        turret = COCKPIT::CBN_TURRET{};
        turret.gunNumber = r[0], turret.elevatingId = r[1], turret.traversingId = r[2],
        turret.muzzleId = r[3];
        // Three floats at bytes 24, 28 and 32 of the description. TypeRecordFloat takes offsets
        // from the start of the whole record, hence the pointer difference.
        for (int i = 0; i < 3; ++i)
            turret.rest[i] = PLANES::TypeRecordFloat(
                record, static_cast<std::size_t>(r - record.data()) + 24 + 4 * static_cast<std::size_t>(i));
        if (const PLANES::PLNGUN* gun = TurretGun(plane_, turret.gunNumber)) {
            turret.gun = gun;
            turret.barrels = gun->Element().barrels;
            turret.calibre = gun->Element().calibre;
        }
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
        // Every kind not named above is looked up as a bomb.
        default:
            return models.GetPreloadedBombModel(storeClass, country);
    }
}

OBJECT* PROGRAM_COCKPIT_SOURCE::LoadModel(const char* fileName) const {
    // A CORE::Exception from the loader becomes null, which the caller has to test for; exceptions
    // of other types pass through.
    try {
        return LoadCorpus(fileName, OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const CORE::Exception&) {
        return nullptr;
    }
}

OBJECT* PROGRAM_COCKPIT_SOURCE::CreateLight(float size, int kind) const {
    return CreateLightObject(size, kind);
}

}  // namespace COCKPIT
