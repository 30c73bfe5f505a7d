/*
 * Brings strikes by projectiles and explosions to planes, parachutists and wrecks, and carries the
 * results on to the log, the network client, force feedback and the player's message lines.
 * ShotHit and BlastHit wrap the projectile in a short-lived SHOT_VIEW and let the target work out
 * the damage; hits a plane accepts are tallied by Count until NoteHits writes and clears them.
 * Rounds refer to a PLANE_ROUND_OWNER instead of a plane, so they can outlast the plane that fired
 * them. HandOver moves such owners to another plane object, across the sets listed in OwnerSets.
 */
#include "planes/hosts/program_plane_hits.h"

#include <algorithm>
#include <cmath>

#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/player/flight_end_state.h"
#include "mission/records/game_log.h"
#include "net/client/game_client.h"
#include "planes/core/plane.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/wreck_ring.h"
#include "planes/hosts/program_force_feedback.h"

namespace PLANES {

namespace {

// Rounds of planes carry their plane's gun class; other shooters' shots
// count as the ground's guns.
constexpr int kGroundGunClass = PLANES::HIT_CLASS::kFirstGround;

// A mission projectile as the plane sees it.
class SHOT_VIEW : public PLANES::PLANE_SHOT {
public:
    // The cast gives null when something other than a plane's round owner fired the shot, and the
    // methods below test for that. The view keeps a reference to the projectile and must not
    // outlive the call that made it.
    explicit SHOT_VIEW(PROJTILE& shot)
        : shot_(shot), owner_(dynamic_cast<PLANE_ROUND_OWNER*>(shot.Owner())) {}
    int Kind() const override { return shot_.GetKind(); }
    // Null has two causes: the shot wasn't fired by a plane, or that plane is gone. SourceClass
    // can still answer in the second case, as the owner keeps its kind.
    GAME_OBJECT* Shooter() const override { return owner_ != nullptr ? owner_->Plane() : nullptr; }
    PLANES::PLANE* ShooterPlane() const { return owner_ != nullptr ? owner_->Plane() : nullptr; }
    int SourceClass() const override {
        if (owner_ != nullptr)
            return owner_->Kind();
        // A shooter type below the first ground class is raised to it, so that such a shot can't
        // pass for one of a plane's gun classes.
        return std::max(shot_.ShooterType(), kGroundGunClass);
    }
    bool FromGunner() const override { return false; }
    int Camp() const override { return shot_.OwnerSide(); }
    // The mission's shots do not carry their ammunition or ordnance ids.
    int AmmunitionId() const override { return 0; }
    int OrdnanceId() const override { return 0; }
    VECTOR3 Position() const override { return shot_.WorldPosition(); }
    VECTOR3 Velocity() const override {
        // Speed is worked out from the length of one step: a step of 16 gives 16 / 0.02 = 800. The
        // direction must have unit length for the result to carry that speed.
        const float speed = shot_.StepLength() / 0.02f;
        const VECTOR3& d = shot_.WorldDirection();
        return VECTOR3{d.x * speed, d.y * speed, d.z * speed};
    }
    bool Explosive() const override { return shot_.IsLiveCharge(); }
    float DamageAt(float distance, bool nearGround) const override {
        return shot_.GetBlastDamage(distance, nearGround);
    }
    float HitEnergy(const VECTOR3& targetVelocity) const override {
        return shot_.GetHitEnergy(targetVelocity);
    }

private:
    PROJTILE& shot_;
    PLANE_ROUND_OWNER* owner_;
};

float Distance(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A shot struck a parachutist: the hit and its outcome in the debug log.
void ParachutistHit(PLANES::PARACHUTER& parachutist, const SHOT_VIEW& shot, const VECTOR3& point) {
    const VECTOR3& at = parachutist.Position();
    const float damage =
        parachutist.OnProjectileHit(shot, VECTOR3{point.x - at.x, point.y - at.y, point.z - at.z});
    PLANES::PLANE* by = shot.ShooterPlane();
    DebugLogPrintf(nullptr, "Parachutist hit: %s took %.1f from %s health %.0f%s\n",
                   parachutist.Name().c_str(), static_cast<double>(damage),
                   by != nullptr ? by->Name().c_str() : "nobody", static_cast<double>(parachutist.Health()),
                   parachutist.Dead() ? " dead" : "");
}

}  // namespace

// Side and kind are copied now, while the plane is held through a handle. Rounds still in flight
// thus keep both after the plane has gone.
PLANE_ROUND_OWNER::PLANE_ROUND_OWNER(PLANES::PLANE& plane, int kind)
    : plane_(&plane), side_(plane.Side()), kind_(kind) {}

PLANES::PLANE* PLANE_ROUND_OWNER::Plane() const {
    // The cast needs no check because the constructor and TakeOver put nothing but planes into the
    // handle.
    return static_cast<PLANES::PLANE*>(plane_.Get());
}

void PLANE_ROUND_OWNER::TakeOver(PLANES::PLANE& plane) {
    plane_.Set(&plane);
}

// Compares addresses as INTERFACE_OBJECT, the type the caller has. Once the plane is gone the
// owner answers false for any object.
bool PLANE_ROUND_OWNER::IsOwnerOf(INTERFACE_OBJECT& object) {
    PLANES::PLANE* plane = Plane();
    return plane != nullptr && static_cast<INTERFACE_OBJECT*>(plane) == &object;
}

namespace {
// Made on first use, so a set that is itself a static object can register whatever the order of
// initialisation. The pointers don't own the sets; constructor and destructor keep the list in
// step with the living ones.
std::vector<PLANE_ROUND_OWNERS*>& OwnerSets() {
    static std::vector<PLANE_ROUND_OWNERS*> sets;
    return sets;
}
}  // namespace

PLANE_ROUND_OWNERS::PLANE_ROUND_OWNERS() {
    OwnerSets().push_back(this);
}

PLANE_ROUND_OWNERS::~PLANE_ROUND_OWNERS() {
    std::erase(OwnerSets(), this);
}

void PLANE_ROUND_OWNERS::HandOver(const PLANES::PLANE& old, PLANES::PLANE& plane) {
    // Goes through the sets and, within each, the maps by kind, since the old plane may have an
    // owner in several of them.
    for (PLANE_ROUND_OWNERS* set : OwnerSets())
        for (auto& owners : set->byPlane_) {
            const auto found = owners.find(&old);
            // An entry under the old address may belong to an earlier plane that stood there; its
            // owner no longer answers with this plane and is left alone.
            if (found == owners.end() || found->second->Plane() != &old)
                continue;
            // The owner is read out before the erase, which makes the iterator invalid. If the new
            // plane already had an owner in this map, the entry is replaced, but the earlier owner
            // stays alive in owners_ for its rounds.
            PLANE_ROUND_OWNER* owner = found->second;
            owner->TakeOver(plane);
            owners.erase(found);
            owners[&plane] = owner;
        }
}

PLANE_ROUND_OWNER& PLANE_ROUND_OWNERS::Of(PLANES::PLANE& plane, int kind) {
    // Kinds outside 0 to 2 use the nearest map: kind 5 looks in map 2.
    auto& owners = byPlane_[std::clamp(kind, 0, 2)];
    auto found = owners.find(&plane);
    // An owner whose plane went keeps answering null for its rounds; a new
    // plane at the same address gets an owner of its own.
    if (found != owners.end() && found->second->Plane() == &plane)
        return *found->second;
    // The vector may move its pointers as it grows, but the owners themselves stay where they are,
    // so the map's plain pointers and the returned reference hold.
    owners_.push_back(std::make_unique<PLANE_ROUND_OWNER>(plane, kind));
    owners[&plane] = owners_.back().get();
    return *owners_.back();
}

void PROGRAM_PLANE_HITS::ShotHit(INTERFACE_OBJECT& object, PROJTILE& shot, const VECTOR3& point) {
    // Parachutists are tested first and end the call: their hits are logged at once and don't
    // enter the planes' tally.
    if (auto* target = dynamic_cast<PLANES::PARACHUTE_TARGET*>(&object)) {
        ParachutistHit(target->Owner(), SHOT_VIEW(shot), point);
        return;
    }
    auto* plane = dynamic_cast<PLANES::PLANE*>(&object);
    if (plane == nullptr)
        return;
    SHOT_VIEW view(shot);
    // Energy is measured against the plane's own velocity, so it has to be asked before the hit is
    // handed over. An answer of 0 from the plane means the hit didn't count: no mark is shown and
    // nothing is tallied.
    const float energy = view.HitEnergy(plane->GetVelocity());
    if (plane->OnProjectileHit(view, Distance(point, plane->ModelPosition()), energy) == 0)
        return;
    plane->ShowShotHit(view, point);
    Count(*plane, view.ShooterPlane());
}

float PROGRAM_PLANE_HITS::BlastHit(INTERFACE_OBJECT& object, BLAST_SOURCE& source, float distance,
                                   float damage) {
    auto* shot = dynamic_cast<PROJTILE*>(&source);
    if (auto* target = dynamic_cast<PLANES::PARACHUTE_TARGET*>(&object)) {
        // A negative damage means that none was given, and the source works it out from the
        // distance. Damage 12 is used as it is; damage -1 at distance 30 becomes
        // GetBlastDamage(30, false). Zero counts as given.
        const float strength = damage >= 0.0f ? damage : source.GetBlastDamage(distance, false);
        PLANES::PARACHUTER& parachutist = target->Owner();
        // A parachutist can be hurt by a blast that is no projectile; its camp is then passed as
        // -1. A plane needs the projectile, because its hit code reads a shot view.
        const float took =
            parachutist.OnBlast(strength, shot != nullptr ? shot->OwnerSide() : -1, source.BlastPosition());
        DebugLogPrintf(nullptr, "Parachutist blast: %s took %.1f at %.0f health %.0f%s\n",
                       parachutist.Name().c_str(), static_cast<double>(took), static_cast<double>(distance),
                       static_cast<double>(parachutist.Health()), parachutist.Dead() ? " dead" : "");
        return took;
    }
    auto* plane = dynamic_cast<PLANES::PLANE*>(&object);
    if (plane == nullptr || shot == nullptr)
        return 0.0f;
    SHOT_VIEW view(*shot);
    const float strength = damage >= 0.0f ? damage : source.GetBlastDamage(distance, false);
    // The plane gets a missing damage as 0, not as the computed strength, and can ask the view's
    // DamageAt itself. What goes back to the caller is the strength of the blast, not what the
    // plane lost.
    if (plane->OnProjectileHit(view, distance, std::max(damage, 0.0f)) == 0)
        return 0.0f;
    Count(*plane, view.ShooterPlane());
    return strength;
}

void PROGRAM_PLANE_HITS::ExplosionHit(INTERFACE_OBJECT& object, float strength, GAME_OBJECT* destroyer,
                                      int camp, const VECTOR3& at) {
    auto* plane = dynamic_cast<PLANES::PLANE*>(&object);
    // The order matters: the explosion is applied inside this condition, and only after the object
    // has proved to be a plane. A destroyer that is null or no plane is tallied as nobody.
    if (plane == nullptr || plane->OnExplosionHit(strength, destroyer, camp, at) == 0)
        return;
    Count(*plane, dynamic_cast<PLANES::PLANE*>(destroyer));
}

void PROGRAM_PLANE_HITS::WreckHit(INTERFACE_OBJECT& wreck, PROJTILE& shot, int box, const VECTOR3& point) {
    PLANES::WreckShotHit(wreck, shot, box, point);
}

// One entry per pair of plane and shooter's name: three hits by one shooter and one by another
// make two entries, with 3 and 1. The plane is matched through its handle, so a new plane at a
// dead one's address starts its own entry. Its name is stored because the plane may be gone when
// the log is written.
void PROGRAM_PLANE_HITS::Count(PLANES::PLANE& plane, PLANES::PLANE* shooter) {
    const std::string by = shooter != nullptr ? shooter->Name() : std::string("nobody");
    for (TAKEN& taken : taken_)
        if (taken.plane.Get() == &plane && taken.shooter == by) {
            ++taken.count;
            return;
        }
    taken_.push_back(TAKEN{plane.Name(), by, 1, GAME_OBJECT_HANDLE(&plane)});
}

void PROGRAM_PLANE_HITS::NoteHits() {
    for (const TAKEN& taken : taken_) {
        const auto* plane = static_cast<const PLANES::PLANE*>(taken.plane.Get());
        // A condition of -1.0 marks a plane that no longer exists. The tallies are cleared after
        // writing, so a second call doesn't repeat them.
        DebugLogPrintf(nullptr, "Plane hits: %s took %d from %s condition %.1f\n", taken.name.c_str(),
                       taken.count, taken.shooter.c_str(),
                       plane != nullptr ? static_cast<double>(plane->condition) : -1.0);
    }
    taken_.clear();
    for (const auto& [name, bursts] : debris_)
        DebugLogPrintf(nullptr, "Plane debris: %s %d bursts\n", name.c_str(), bursts);
    debris_.clear();
    if (!lastTarget_.empty())
        DebugLogPrintf(nullptr, "Plane last target: %s\n", lastTarget_.c_str());
    lastTarget_.clear();
}

void PROGRAM_PLANE_HITS::QueueHitReport(const PLANES::PLANE_HIT_REPORT& report) {
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr)
        return;
    // A hit without a point goes as a damage record (message 29: weapon and
    // section), one with a point as a hit report (message 28).
    if (!report.hasPoint) {
        client->Batches().QueueDamageRecord(report.target, report.shooter, report.weapon, report.section,
                                            report.strength);
        return;
    }
    const float offset[3] = {report.point.x, report.point.y, report.point.z};
    client->Batches().QueueHitReport(report.target, report.shooter, report.weapon, report.sourceClass,
                                     report.section, report.strength, offset);
}

bool PROGRAM_PLANE_HITS::ForceFeedbackOn() {
    // Tells whether a force-feedback host is attached, not whether the joystick can play anything.
    return forceFeedback_ != nullptr;
}

void PROGRAM_PLANE_HITS::ForceFeedbackHit(float strength, float direction) {
    if (PROGRAM_FORCE_FEEDBACK* feedback = forceFeedback_)
        feedback->Hit(strength, direction);
}

void PROGRAM_PLANE_HITS::ForceFeedbackStrongHit() {
    if (PROGRAM_FORCE_FEEDBACK* feedback = forceFeedback_)
        feedback->StrongHit();
}

void PROGRAM_PLANE_HITS::AddDebrisHit(PLANES::PLANE& plane, int, const VECTOR3&) {
    // Kept by name, so planes of the same name share a count. The first burst creates the entry at
    // 0 and raises it to 1.
    ++debris_[plane.Name()];
}

bool PROGRAM_PLANE_HITS::GunnerQuality() {
    const GAME_DEF* definition = CurrentGameDef();
    // Without a game definition both quality questions answer true, while the friendly damage
    // below is 0 and both hit reports are off.
    return definition == nullptr || definition->bomberGunnerQuality != 0;
}

bool PROGRAM_PLANE_HITS::AaQuality() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition == nullptr || definition->aaQuality != 0;
}

int PROGRAM_PLANE_HITS::FriendlyDamagePercent() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->friendlyDamage : 0;
}

bool PROGRAM_PLANE_HITS::HitToMeReport() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->hitToMeReport != 0;
}

bool PROGRAM_PLANE_HITS::HitToTargetReport() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->hitToTargetReport != 0;
}

int PROGRAM_PLANE_HITS::LocalClient() {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    // Services without a session answer -1 as well, the same as no services.
    return services != nullptr && services->SessionExists() ? services->PlayerClient() : -1;
}

void PROGRAM_PLANE_HITS::ShowHitToMe(int sourceClass, GAME_OBJECT* shooter, int camp, int section,
                                     float strength) {
    const PPT_TYPE_BASE* type = mission_.ObjectTypes().Get(sourceClass);
    // A source class without an object type has no text to report, so neither the message nor the
    // score sheet's lines change.
    if (type == nullptr)
        return;
    REPORT_PARTY party;
    party.side = camp;
    if (shooter != nullptr) {
        party.ownerField = shooter->GetOwnerField(false);
        party.ownerName = shooter->GetOwnerName();
    }
    // The party is passed only when there is a shooter; otherwise the type gets null and has just
    // the camp to name. The returned text is used again below for the score sheet.
    const std::string attacker = type->ReportPartHit(reports_, shooter != nullptr ? &party : nullptr, camp,
                                                     false, section, static_cast<double>(strength));
    // The score sheet's lines of the last attacker and of the last part hit.
    if (MISSION_LOOP::FLIGHT_END_STATE* end = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningFlightEnd()) {
        // Without a shooter the last attacker's line stays as it was, while the line of the part
        // hit is replaced by any reported hit.
        if (shooter != nullptr)
            end->SetReport(end->hitLine, PPT_TYPE_BASE::DisplayName(reports_, party));
        end->SetReport(end->partHitLine, attacker);
    }
}

// The camp's name, the target's owner text and name, the section (and the weapon).
void PROGRAM_PLANE_HITS::ShowHitToTarget(PLANES::PLANE& target, int colour, int sourceClass, int section) {
    LogHitToTarget(target.Side(), target.GetOwnerField(false), target.GetOwnerName(), GAME::GameText(section),
                   colour, sourceClass);
}

void PROGRAM_PLANE_HITS::ShowHitToParachutist(const PLANES::PARACHUTER& target, int colour, int sourceClass) {
    // Goes through the same line as a plane's hit, with the parachutist's own name where a plane
    // has its owner's.
    LogHitToTarget(target.Side(), "", target.Name(), "", colour, sourceClass);
}

void PROGRAM_PLANE_HITS::LogHitToTarget(int side, const std::string& field, const std::string& name,
                                        const char* section, int colour, int sourceClass) {
    const PPT_TYPE_BASE* type = mission_.ObjectTypes().Get(sourceClass);
    // An unknown source class is treated like a type without a weapon name. Both lead to text 113
    // with four parts; a known weapon adds a fifth part and takes text 114.
    const int weapon = type != nullptr ? type->GetWeaponName() : PPT_TYPE_BASE::kNoText;
    const std::string camp = reports_.SideName(side);
    const CORE::STRING line =
        weapon != PPT_TYPE_BASE::kNoText
            ? GAME::FillGameText(114,
                                 {camp.c_str(), field.c_str(), name.c_str(), section, GAME::GameText(weapon)})
            : GAME::FillGameText(113, {camp.c_str(), field.c_str(), name.c_str(), section});
    // Has to stand directly before the event it applies to, ahead of the logging call.
    GAME_LOG::SkipScreenIfHidden(GAME_LOG::HIDDEN_EVENTS::Hit);
    // The line goes in as an argument, not as the format, so a percent sign in a player's name is
    // printed as it is.
    GAME_LOG::LogGameEvent(colour, "%s", line.c_str());
}

}  // namespace PLANES
