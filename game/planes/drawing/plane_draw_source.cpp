/*
 * Copies a plane's current values into the two records its draw controller works from.
 * PLANE_DRAW_READER keeps only a reference, so the plane must outlive the source that
 * MakePlaneDrawSource returns. The setup read also pairs each turret of the type record with a
 * gunner's gun and keeps the pairing in turretGuns_. The state read uses that pairing, so before
 * the first setup read it reports no turret as firing and writes no aim.
 */
#include "planes/drawing/plane_draw_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/interfaces.h"
#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "flight/ground/mounting_element.h"
#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_scene.h"
#include "planes/core/plane_type_list.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"

namespace PLANES {
namespace {

constexpr std::size_t kCanopyCanBeLost = 27;  // type record byte
constexpr int kBombsExcludeDropTank = 831;    // flight-model data byte

bool ArmingPreview() {
    return GAME::IsInstalled<PLANE_SCENE>() && GAME::Use<PLANE_SCENE>().ArmingPreviewShown();
}

class PLANE_DRAW_READER : public PLANE_DRAW_SOURCE {
public:
    explicit PLANE_DRAW_READER(const PLANE& plane) : plane_(plane) {}

    void ReadDrawState(PLANE_DRAW_STATE& s) const override {
        const PLANE& p = plane_;
        // Without a frame that filled the view cache there is no view: near.
        s.viewed = p.ViewDataValid();
        // Without a valid view, viewDistance and viewScale keep what the caller passed in, so
        // viewed has to be checked before either is used.
        if (s.viewed) {
            // UpdateViewData is called through a const_cast, so this const method may change the
            // plane's view data.
            s.viewDistance = const_cast<PLANE&>(p).UpdateViewData(nullptr);
            s.viewScale = p.ProjectedSize();
        }
        const GAME_DEF* definition = CurrentGameDef();
        // Class 0 takes the fighter range, 1 and above the bomber range. Without a definition
        // visibleDistance is left as it was.
        if (definition != nullptr)
            s.visibleDistance =
                p.planeClass >= 1 ? definition->rangeBomberPlane : definition->rangeFighterPlane;
        s.minViewScale = p.MinViewScale();
        s.hidden = p.Hidden();
        s.networkCopy = p.IsRemote();
        s.stateFlags = p.stateFlags;
        s.flightState = p.flightState;
        s.role = p.planeClass;
        s.engineCount = p.engineCount;
        s.time = p.flightTime;
        s.rudder = p.yawInput;
        s.elevator = p.pitchInput;
        s.aileron = p.rollInput;
        s.flapAngle = p.flapDeflection;
        s.flapExtension = p.flapFraction;
        for (int k = 0; k < PLANE_DRAW_STATE::kEngines; ++k)
            s.enginePower[k] = k < p.engineCount ? p.GetEnginePowerAt(k) : 0.0f;
        for (int i = 0; i < PLANE_DRAW_STATE::kLegs; ++i) {
            s.gearExtension[i] = p.GetGearLegExtension(i);
            s.gearMotion[i] = p.gearLegMotion[i];
            s.wheelSpeed[i] = p.wheelSpin[i];
        }
        // hasUndercarriage is only ever set to true here; a plane without a mounting leaves it and
        // the strut values as the caller had them.
        if (const PLN_MOUNTING* mounting = p.Mounting()) {
            s.hasUndercarriage = true;
            for (int i = 0; i < PLANE_DRAW_STATE::kLegs; ++i)
                s.strutCompression[i] = mounting->strutCompression[i];
        }
        s.canopyState = p.Canopy().state;
        s.cargoDoorState = p.CargoDoor().state;
        s.bombBayState = p.BombBay().state;
        s.canopyCounter = p.Canopy().counter;
        s.cargoDoorCounter = p.CargoDoor().counter;
        s.bombBayCounter = p.BombBay().counter;
        s.doorAutomation = p.doorAutomation;
        // One sign is enough: engine 0 running, flight state 1 or 2, or an airspeed of at least
        // 16.
        s.doorsResolveClosed =
            p.IsEngineRunning(0) || p.flightState == 1 || p.flightState == 2 || p.indicatedAirspeed >= 16.0f;
        s.diveBrake = p.DiveBrake();
        s.slats = p.slatFraction;
        s.flapMotion = p.GetFlapMotion();
        for (int id = 0; id < 3; ++id) s.gaugePower[id] = p.GetEnginePower(id);
        const std::vector<unsigned char>& record = p.TypeInfo().bytes;
        // The size test comes first, so a record too short to hold the byte reads as false.
        s.canopyCanBeLost = record.size() > kCanopyCanBeLost && record[kCanopyCanBeLost] != 0;
        s.suspensionScale = TypeRecordFloat(record, kTypeRecordSuspensionScale);
        s.firedGuns = p.Guns().firedGunMask;
        s.armingPreview = ArmingPreview();
        s.sharedStations = p.TypeInfo().physData.Uint8(kBombsExcludeDropTank) != 0;
        s.payload = &p.payload;
        s.turretsFiring = 0;
        const PLANE_GUNNERS& gunners = p.Gunners();
        for (int t = 0; t < PLANE_DRAW_SETUP::kTurrets; ++t) {
            // Skips turrets without a matched gun (-1) and indices beyond the present gunner
            // count. Their turretAim entries are not written, while their firing bit stays 0.
            if (turretGuns_[t] < 0 || turretGuns_[t] >= gunners.Count())
                continue;
            const PLNGUN& gun = gunners.Gun(turretGuns_[t]);
            if (gun.Fires())
                s.turretsFiring |= 1u << t;
            // A direction from yaw and pitch, with y ahead and z up: yaw 0 and pitch 0 give (0, 1,
            // 0), a quarter turn of yaw gives (1, 0, 0).
            s.turretAim[t][0] = gun.sinYaw * gun.cosPitch;
            s.turretAim[t][1] = gun.cosYaw * gun.cosPitch;
            s.turretAim[t][2] = gun.sinPitch;
        }
    }

    void ReadDrawSetup(PLANE_DRAW_SETUP& setup) const override {
        const GUN_MANAGER& guns = plane_.Guns();
        // The full count is stored even when it exceeds kFireGuns, but only the first kFireGuns
        // entries are filled, so a loop over guns needs both limits.
        setup.fixedGuns = guns.FixedCount();
        for (int i = 0; i < guns.FixedCount() && i < PLANE_DRAW_SETUP::kFireGuns; ++i) {
            setup.guns[i].number = guns.FixedGun(i).gunByte;
            setup.guns[i].calibre = guns.FixedGun(i).calibre;
        }
        // With no scene installed the world counts as loaded.
        setup.worldLoaded = !GAME::IsInstalled<PLANE_SCENE>() || GAME::Use<PLANE_SCENE>().WorldLoaded();
        setup.armingPreview = ArmingPreview();
        const std::vector<unsigned char>& record = plane_.TypeInfo().bytes;
        setup.deepGearAnimations =
            record.size() > kTypeRecordDeepGearAnimations && record[kTypeRecordDeepGearAnimations] != 0;
        ReadTurrets(setup);
    }

private:
    // The type record's turret descriptions (bytes 0..3 of each gunner
    // position record), each with the gunner gun of its gun number.
    void ReadTurrets(PLANE_DRAW_SETUP& setup) const {
        // Cleared before the early return, so a repeated setup read cannot keep pairings from the
        // one before.
        for (int& gun : turretGuns_) gun = -1;
        const std::vector<unsigned char>& record = plane_.TypeInfo().bytes;
        if (record.size() <= static_cast<std::size_t>(kGunnerCountOffset))
            return;
        const int count = std::min<int>(record[kGunnerCountOffset], PLANE_DRAW_SETUP::kTurrets);
        const PLANE_GUNNERS& gunners = plane_.Gunners();
        setup.turretCount = count;
        for (int t = 0; t < count; ++t) {
            const unsigned char* d = record.data() + kGunnerRecordsOffset + kGunnerRecordSize * t;
            PLANE_DRAW_TURRET& turret = setup.turrets[t];
            for (int g = 0; g < gunners.Count(); ++g) {
                const PLN_GUN& element = gunners.Gun(g).Element();
                // Gun number 0 means no gun and never matches. The first gunner gun with the
                // number wins; without a match the turret entry stays untouched and its index
                // stays -1.
                if (d[0] != 0 && element.gunByte == d[0]) {
                    // The values follow the member order of PLANE_DRAW_TURRET, which is why d[3]
                    // comes before d[2]; reordering the struct's members means reordering this
                    // list.
                    turret = {d[0], d[1], d[3], element.barrels, element.calibre, d[2], {}};
                    for (int k = 0; k < 3; ++k) turret.rest[k] = gunners.Gun(g).Position().rest[k];
                    turretGuns_[t] = g;
                    break;
                }
            }
        }
    }

    const PLANE& plane_;
    // Mutable because the const setup read fills it. Each element needs its own -1: elements left
    // out of the list would start at 0, which is a valid gunner index.
    mutable int turretGuns_[PLANE_DRAW_SETUP::kTurrets] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace

std::unique_ptr<PLANE_DRAW_SOURCE> MakePlaneDrawSource(const PLANE& plane) {
    return std::make_unique<PLANE_DRAW_READER>(plane);
}

}  // namespace PLANES
