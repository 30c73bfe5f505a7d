/*
 * Keeps the firing state of anti-aircraft ground objects: the gun's aim, its pauses and whether it
 * is switched on. Each shot goes through the shot sequence, is counted and handed to the installed
 * services, and may then pause the gun. Crews are optional and hear of sites as these are made and
 * destroyed. All sites draw their change-of-side pauses from one shared ring, so the order of the
 * calls decides which site gets which pause.
 */
#include "world/terrain_world/anti_aircraft_site.h"

#include <algorithm>
#include <cmath>

#include "base/events/game_clock.h"
#include "scene/objects/scene_object.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_rules.h"

namespace TERRAIN_WORLD {

namespace {

AA_SITE_SERVICES*& Installed() {
    static AA_SITE_SERVICES* services = nullptr;
    return services;
}

}  // namespace

AA_SITE_SERVICES& AA_SITE_SERVICES::Current() {
    static AA_SITE_SERVICES standIn;
    return Installed() != nullptr ? *Installed() : standIn;
}

void AA_SITE_SERVICES::SetCurrent(AA_SITE_SERVICES* services) {
    Installed() = services;
}

static AA_SITE_CREWS*& InstalledCrews() {
    static AA_SITE_CREWS* crews = nullptr;
    return crews;
}

AA_SITE_CREWS* AA_SITE_CREWS::Current() {
    return InstalledCrews();
}

void AA_SITE_CREWS::SetCurrent(AA_SITE_CREWS* crews) {
    InstalledCrews() = crews;
}

ADDITIVE_RING::ADDITIVE_RING() {
    // Any well-mixed start serves: a multiplicative sequence.
    std::uint32_t seed = 0x9E3779B9u;
    for (std::uint32_t& word : words_) {
        seed = seed * 1664525u + 1013904223u;
        word = seed ^ (seed >> 15);
    }
}

std::uint32_t ADDITIVE_RING::Next() {
    // 7 and 32 share no factor, so 32 steps visit every word once: 7, 14, 21, 28, 3 and so on. The
    // sums wrap as unsigned values.
    position_ = (position_ + 7) % 32;
    last_ += words_[position_];
    words_[position_] = last_;
    return last_;
}

ADDITIVE_RING& SiteRing() {
    static ADDITIVE_RING ring;
    return ring;
}

// shots_ is built from *gun_, so gun_ must stay declared before it in the class. The crews are
// called in the body, when all members are ready.
ANTIAIRCRAFT::ANTIAIRCRAFT(int number, const TRN_OBJECT_RECORD& record, const TRN_OBJECT_TYPE& type,
                           TRN_SCENE* scene)
    : TRN_OBJECT(number, record, type, scene),
      gun_(AA::GunRecord(type.antiAircraft)),
      gunner_(AA::GunnerRecord(type.antiAircraft)),
      shots_(*gun_) {
    // A played film's sites are aimed by the film.
    if (AA_SITE_CREWS* crews = AA_SITE_CREWS::Current(); crews != nullptr && FilmWorldRules() == nullptr)
        crews->SiteMade(*this);
}

ANTIAIRCRAFT::~ANTIAIRCRAFT() {
    // Unlike the constructor this does not ask about a film, so SiteGone may name a site that
    // SiteMade never announced.
    if (AA_SITE_CREWS* crews = AA_SITE_CREWS::Current())
        crews->SiteGone(*this);
}

int ANTIAIRCRAFT::Kind() const {
    return Type().antiAircraft;
}

int ANTIAIRCRAFT::SkillLevel() const {
    const int level = Kind() >= AA::kFlakKind ? WorldRules().flakSkill : WorldRules().aaSkill;
    return std::clamp(level, 0, AA::kTimingLevels - 1);
}

unsigned ANTIAIRCRAFT::EnemyMask() const {
    const unsigned own = SideBits();
    // A site without a side must not get ~0, which would make everyone its enemy. An own bit of 2
    // gives 0xFFFFFFFD.
    return own != 0 ? ~own : 0u;
}

GROUND_TARGET* ANTIAIRCRAFT::FindGroundTarget() const {
    const GROUND_REGISTRIES* registries = GroundRegistries();
    const unsigned enemies = EnemyMask();
    if (registries == nullptr || enemies == 0)
        return nullptr;
    // The gunner's offset is added along the world axes and does not turn with the site.
    const VECTOR3 centre{Position().x + gunner_->offset[0], Position().y + gunner_->offset[1], Position().z};
    GROUND_TARGET* best = nullptr;
    for (GROUND_TARGET* target : registries->FindTargets(centre, gunner_->groundRange, enemies))
        if (target != this && (best == nullptr || target->Priority() > best->Priority()))
            best = target;
    return best;
}

void ANTIAIRCRAFT::PauseFor(std::int32_t ms) {
    const std::uint32_t until = GAME::GAME_TIME::GetFrameTime() + static_cast<std::uint32_t>(ms);
    // The signed difference keeps the comparison right when the clock wraps, and a pause is only
    // ever lengthened: an end at 5000 does not replace one at 5600.
    if (static_cast<std::int32_t>(until - pausedUntil_) > 0)
        pausedUntil_ = until;
}

void ANTIAIRCRAFT::FireShot(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& direction,
                            float fuseTime) {
    const AA::SHOT shot = shots_.Fire(fuseTime);
    ++shellsFired_;
    AA_SITE_SERVICES::Current().FireShell(*this, muzzle, velocity, direction, shot);
    if (shot.pauseMs != 0)
        PauseFor(shot.pauseMs);
}

void ANTIAIRCRAFT::SetSide(int camp) {
    TRN_OBJECT::SetSide(camp);
    // Drawn on every call, even when the camp stays the same, and each draw moves the shared ring
    // on.
    PauseFor(AA::SidePauseMs(SiteRing().Next()));
}

int ANTIAIRCRAFT::Destroy(int quiet) {
    const int done = TRN_OBJECT::Destroy(quiet);
    // Set whatever the base class returned, as is the switch back on in Restore.
    gunOn_ = false;
    return done;
}

int ANTIAIRCRAFT::Restore() {
    const int done = TRN_OBJECT::Restore();
    gunOn_ = true;
    return done;
}

void ANTIAIRCRAFT::SetAim(float turnSin, float turnCos, float elevationSin, float elevationCos) {
    turn_[0] = turnSin, turn_[1] = turnCos;
    elevation_[0] = elevationSin, elevation_[1] = elevationCos;
}

float ANTIAIRCRAFT::TurnAngle() const {
    return std::atan2(turn_[0], turn_[1]);
}

float ANTIAIRCRAFT::ElevationAngle() const {
    return std::atan2(elevation_[0], elevation_[1]);
}

VECTOR3 ANTIAIRCRAFT::ToWorld(const VECTOR3& d) const {
    const OBJECT* model = Model();
    if (model == nullptr)
        return d;
    const MATRIX4& m = model->localMatrix;
    // The vector is multiplied as a row, so (0, 1, 0) becomes the matrix's row 1. The translation
    // row is left out because directions have no place.
    return VECTOR3{d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
                   d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
                   d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

VECTOR3 ANTIAIRCRAFT::DirectionFromWorld(const VECTOR3& d) const {
    const OBJECT* model = Model();
    if (model == nullptr)
        return d;
    const MATRIX4& m = model->localMatrix;
    // Uses the transpose as the inverse, which undoes ToWorld only while the matrix is a pure
    // rotation; a scaled model would return a changed length.
    return VECTOR3{d.x * m.m[0][0] + d.y * m.m[0][1] + d.z * m.m[0][2],
                   d.x * m.m[1][0] + d.y * m.m[1][1] + d.z * m.m[1][2],
                   d.x * m.m[2][0] + d.y * m.m[2][1] + d.z * m.m[2][2]};
}

AA::AIM_FRAME ANTIAIRCRAFT::AimingFrame() const {
    const VECTOR3 forward = ToWorld(AA::GunForward(turn_[0], turn_[1], elevation_[0], elevation_[1]));
    const VECTOR3 up = ToWorld(AA::GunUp(turn_[0], turn_[1], elevation_[0], elevation_[1]));
    return AA::AimFrame(forward, up, Position());
}

}  // namespace TERRAIN_WORLD
