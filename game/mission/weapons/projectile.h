#pragma once

// A bullet or shell in flight (PROJECTILE): a simple ballistic body that the
// mission steps once a 20 ms tick. Each step it moves, tests the ground
// objects of the 3 x 3 cells around it, the terrain and the water, shows its
// impact, bursts in the air at the end of its life when it is an air-burst
// shell, and tells its owner how it ended. The body flies in axes with y up;
// the world has z up, so world (x, y, z) is body (x, z, y).
//
// What the projectile asks of the world and of its owner goes through
// PROJECTILE_WORLD and PROJTILE_OWNER, so it runs where the terrain and the
// planes are stand-ins.

#include <array>
#include <cstdint>

#include "core/maths/vector.h"
#include "flight/bodies/simple_body.h"
#include "mission/weapons/mission_hits.h"
#include "mission/weapons/weapon_film.h"
#include "world/objects/interface_object.h"

class CELL_TABLE;

// Who fired: planes, guns, ground units and soldiers. The defaults do
// nothing and answer 0.
class PROJTILE_OWNER {
public:
    virtual ~PROJTILE_OWNER() = default;
    virtual int GetSide() { return 0; }
    virtual bool IsReplica() { return false; }
    virtual bool IsPlayer() { return false; }
    // The owner has a plane (a plane's shots can hit craters).
    virtual bool HasOwnerPlane() { return false; }
    virtual bool IsOwnerOf(INTERFACE_OBJECT& /*object*/) { return false; }
    virtual void OnTargetHit(INTERFACE_OBJECT& /*object*/) {}
    virtual void OnGroundImpact() {}
    virtual void OnProjectileSpent() {}
};

// Where a segment met an object's boxes (box -1: an object without boxes).
struct PROJECTILE_HIT {
    int box = -1;
    VECTOR3 point{0, 0, 0};
};

class PROJTILE;
class PROJECTILE;

// The world as a projectile sees it (world axes, z up).
class PROJECTILE_WORLD {
public:
    virtual ~PROJECTILE_WORLD() = default;
    virtual float GroundHeight(float x, float y) = 0;
    // 1 and 6 are water.
    virtual int SurfaceType(float x, float y) = 0;
    // The terrain's first point on the segment; false when it meets none.
    virtual bool IntersectTerrain(const VECTOR3& from, const VECTOR3& to, VECTOR3& point) = 0;
    virtual float TallestObjectHeight() = 0;
    virtual float HighestGround() = 0;
    virtual VECTOR3 CameraPosition() = 0;
    // The ground objects the projectile tests (null: none).
    virtual CELL_TABLE* GroundObjects() = 0;
    // The planes it tests before the ground's (null: none).
    virtual CELL_TABLE* PlaneObjects() { return nullptr; }
    // The unit whose hull the shot's segment meets, tested after the ground
    // objects, with the world point in hit (null: none).
    virtual INTERFACE_OBJECT* UnitHit(PROJTILE& /*shot*/, const VECTOR3& /*from*/, const VECTOR3& /*to*/,
                                      PROJECTILE_HIT& /*hit*/) {
        return nullptr;
    }
    // Where the object stands (its model's place).
    virtual VECTOR3 ObjectPosition(INTERFACE_OBJECT& object) { return object.ModelPosition(); }
    // The object's boxes against the segment (local frames are the world's business).
    virtual bool TestSegment(INTERFACE_OBJECT& object, const VECTOR3& from, const VECTOR3& to,
                             PROJECTILE_HIT& hit) = 0;
    // The object takes the hit (its own damage and reports).
    virtual void DeliverHit(INTERFACE_OBJECT& object, PROJTILE& projectile, const PROJECTILE_HIT& hit) = 0;
    virtual void StartEffect(int kind, const VECTOR3& point, int sound) = 0;
    // The air burst of a spent shell around the point; false when it
    // damaged nobody (the owner is then told the shell was spent).
    virtual bool AirBurst(PROJTILE& projectile, const VECTOR3& point, float radius, float damage) = 0;
    // The next draw of the chance table, as a signed value.
    virtual std::int32_t NextRandom() = 0;

    // What rockets, bombs and torpedoes ask besides: the blast of their
    // explosion (the object hit directly, or null), whether a friendly
    // airfield of the side holds the point (no effect and no crater
    // there), a crater of a size class (1 to 4), the end of a rocket's
    // motor and the start of a torpedo's run. The defaults do nothing.
    virtual void Blast(BLAST_SOURCE& /*source*/, INTERFACE_OBJECT* /*directHit*/) {}
    virtual bool FriendlyAirfieldAt(const VECTOR3& /*point*/, int /*side*/) { return false; }
    virtual void CreateCrater(const VECTOR3& /*point*/, int /*sizeClass*/, bool /*replica*/) {}
    virtual void MotorBurnedOut(PROJTILE& /*rocket*/) {}
    // A torpedo started its run in the water.
    virtual void TorpedoRuns(PROJTILE& /*torpedo*/) {}
};

// The ammunition record of a ground gun's shot.
struct SHOT_RECORD {
    std::int32_t shooterType = 0;
    std::int32_t bodyFlags = 0;
    float charge = 0;
    float muzzleSpeed = 0;
    float lifeSeconds = 0;
    float sizeA = 0;
    float sizeB = 0;
};

// The base of every live projectile (bullets and shells, rockets, bombs,
// torpedoes): its world, owner and shooter, where it is and which way it
// flies, and the segment test of its next step against an object.
class PROJTILE : public INTERFACE_OBJECT, public BLAST_SOURCE {
public:
    // The shot mode is a plane gun's (1 or 3; 3 counts as 2) and 0 for
    // every other shooter.
    PROJTILE(PROJECTILE_WORLD& world, OBJECT* model, PROJTILE_OWNER* owner, int shooterType, int shotMode);
    // A shown model leaves the scene before it is deleted.
    ~PROJTILE() override;

    // One step: false once it has ended (the mission then removes it).
    virtual bool Update() = 0;
    virtual int GetKind() const = 0;
    virtual bool IsLiveCharge() const = 0;
    virtual float GetHitEnergy(const VECTOR3& targetVelocity) const = 0;

    // Whether its birth and death go to the film.
    virtual bool Filmed() const { return true; }
    // A rocket's motor still burns (it is filmed as burnt out before its death).
    virtual bool MotorBurning() const { return false; }
    // The kind's own film values (kind, table place, velocity, ...); where
    // it is and which way it points are filled in before.
    virtual void TakeFilmValues(WEAPON_FILM_SAMPLE& /*sample*/) const {}
    // Stuck with a pending fuse: out of the mission's lists, not stepped,
    // kept until it is finished.
    virtual bool Parked() const { return false; }
    virtual bool Finished() const { return false; }

    // Tests the next step's segment against the object; HitObject also
    // delivers the hit and tells the owner.
    bool TestHit(INTERFACE_OBJECT& object, PROJECTILE_HIT& hit);
    bool HitObject(INTERFACE_OBJECT& object);
    // The owner is gone: no more owner calls.
    void ForgetOwner() { owner_ = nullptr; }
    PROJTILE_OWNER* Owner() const { return owner_; }
    // Shooter type 2 (a remote plane's shots) stays out of the projectile grid.
    bool InGrid() const { return shooterType_ != 2; }

    VECTOR3 BlastPosition() const override { return position_w_; }
    const VECTOR3& WorldPosition() const { return position_w_; }
    const VECTOR3& WorldDirection() const { return direction_w_; }
    int ShooterType() const { return shooterType_; }
    int ShotMode() const { return shotMode_; }
    int OwnerSide() const { return ownerSide_; }
    bool OwnerReplica() const { return ownerReplica_; }
    float StepLength() const { return stepLength_; }
    PROJECTILE_WORLD& World() const { return world_; }
    // The film number of the recording that filmed its birth (none: unfilmed).
    WEAPON_FILM_SLOT filmSlot;

protected:
    // Body axes (y up) to the film's world axes (z up).
    static std::array<float, 3> FilmAxes(const VECTOR3& body) { return {body.x, body.z, body.y}; }
    // Surface types 1 and 6 are water.
    static bool IsWater(int surface) { return surface == 1 || surface == 6; }
    // Side and replica flag of the owner at the shot.
    void TakeOwnerState();
    // The first ground object of the 3 x 3 cells around that the step hits
    // (never the owner's own; craters only for a plane's shots), else the
    // unit it hits; null: none.
    INTERFACE_OBJECT* CheckObjects();
    // The unit whose hull the step's segment meets; without delivery
    // (TestUnits) or with the hit delivered and the owner told (CheckUnits).
    INTERFACE_OBJECT* TestUnits(PROJECTILE_HIT& hit);
    INTERFACE_OBJECT* CheckUnits();
    // The first plane of the 3 x 3 cells around that the step hits (never
    // the owner's own); null: none.
    INTERFACE_OBJECT* CheckPlanes();
    // The first object of the cells around the shot that it hits, never its
    // owner's own.
    INTERFACE_OBJECT* FirstHitAmong(CELL_TABLE* cells, bool cratersStopOnlyPlanesShots);

    PROJECTILE_WORLD& world_;
    PROJTILE_OWNER* owner_;
    int shooterType_;
    int shotMode_;
    int ownerSide_ = 0;
    bool ownerReplica_ = false;
    float stepLength_ = 1.0f;
    VECTOR3 position_w_{0, 0, 0};
    VECTOR3 direction_w_{0, 0, 1};
};

class PROJECTILE : public PROJTILE, public PHYS_SIMPLE_BODY {
public:
    static constexpr int kKind = 5;
    // Body flag bits of a shot.
    static constexpr std::int32_t kShotExplosive = 0x01;
    static constexpr std::int32_t kShotAirBurst = 0x02;  // straight flight, air burst at the end
    static constexpr std::int32_t kShotTracer = 0x04;
    static constexpr float kClimbSlope = 0.039269908f;  // pi / 80

    // A plane gun's shot: the prepared body's motion.
    PROJECTILE(PROJECTILE_WORLD& world, const PHYS_SIMPLE_BODY& state, PROJTILE_OWNER* owner, int shooterType,
               int shotMode);
    // A ground gun's shot from its ammunition record (world axes).
    PROJECTILE(PROJECTILE_WORLD& world, PROJTILE_OWNER* owner, const VECTOR3& position,
               const VECTOR3& direction, const VECTOR3& baseVelocity, const SHOT_RECORD& record);

    bool Update() override;
    int GetKind() const override { return kKind; }
    bool IsLiveCharge() const override { return (KindFlags() & kShotExplosive) != 0 && Charge() > 0.0f; }
    float GetHitEnergy(const VECTOR3& targetVelocity) const override {
        return PHYS_SIMPLE_BODY::GetHitEnergy(targetVelocity);
    }
    float GetBlastDamage(float distance, bool flag) const override { return GetImpactDamage(distance, flag); }
    float TracerLength() const { return tracerLength_; }
    int TracerClass() const { return tracerClass_; }
    bool Filmed() const override { return tracerClass_ >= 0; }
    void TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const override;
    bool ClimbClear() const { return climbClear_; }
    const VECTOR3& ImpactPoint() const { return impact_; }
    // Distance from the camera as of the last tracer draw (-1: unknown);
    // the impact uses it to choose the exact terrain test.
    float CameraDistance() const { return cameraDistance_; }
    void SetCameraDistance(float distance) { cameraDistance_ = distance; }
    // The mission frame whose 3D pass drew the tracer model (its flat
    // streak is then left out of that frame).
    static constexpr std::uint32_t kNeverDrawn = 0xFFFFFFFFu;
    std::uint32_t LastDrawnFrame() const { return lastDrawnFrame_; }
    void SetLastDrawnFrame(std::uint32_t frame) { lastDrawnFrame_ = frame; }

    // The impact thinning counters shared by all projectiles (land, water).
    static void ResetImpactCounters();

private:
    void PostInit();
    void SyncPosition();
    // false: the projectile has ended.
    bool CheckHits();
    void ShowImpact(bool water);

    float tracerLength_ = 0.5f;
    int tracerClass_ = -1;
    bool firstStepPending_ = true;
    bool climbClear_ = false;
    float climbGroundHeight_ = 0.0f;
    float cameraDistance_ = -1.0f;
    std::uint32_t lastDrawnFrame_ = kNeverDrawn;
    VECTOR3 previous_w_{0, 0, 0};
    VECTOR3 impact_{0, 0, 0};
};
