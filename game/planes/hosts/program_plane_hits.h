#pragma once

// The planes' hits in the program: each round of a plane's guns is owned by
// a PLANE_ROUND_OWNER, which holds the plane by a handle that forgets it
// when the plane goes (its rounds fly on and credit nobody); the mission's
// shots and blasts reach the planes through PROGRAM_PLANE_HITS (the
// mission's PLANE_TARGETS), which also answers what the hits ask above the
// planes (PLANE_HIT_SERVICES: the game definition's quality flags,
// friendly damage and hit messages, the local client). Each plane's hits
// taken are counted for the mission's end line in the debug log.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mission/weapons/mission_object_types.h"
#include "mission/weapons/plane_targets.h"
#include "mission/weapons/projectile.h"
#include "planes/damage/plane_hits.h"
#include "world/objects/game_object.h"

namespace PLANES {
class PARACHUTER;
class PLANE;
class PROGRAM_FORCE_FEEDBACK;
}  // namespace PLANES

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace PLANES {

class PLANE_ROUND_OWNER : public PROJTILE_OWNER {
public:
    // Kind: 0 the player's plane, 1 a computer's, 2 a network copy's.
    PLANE_ROUND_OWNER(PLANES::PLANE& plane, int kind);
    // Null once the plane went.
    PLANES::PLANE* Plane() const;
    int Kind() const { return kind_; }
    int GetSide() override { return side_; }
    bool IsReplica() override { return kind_ == 2; }
    bool IsPlayer() override { return kind_ == 0; }
    bool HasOwnerPlane() override { return true; }
    bool IsOwnerOf(INTERFACE_OBJECT& object) override;
    // The rounds and stores in flight take the plane as their owner.
    void TakeOver(PLANES::PLANE& plane);

private:
    GAME_OBJECT_HANDLE plane_;
    int side_;
    int kind_;
};

// One owner per plane and kind, kept until the program part goes (rounds
// may outlive their plane and the mission's projectile list).
class PLANE_ROUND_OWNERS {
public:
    PLANE_ROUND_OWNERS();
    ~PLANE_ROUND_OWNERS();
    PLANE_ROUND_OWNERS(const PLANE_ROUND_OWNERS&) = delete;
    PLANE_ROUND_OWNERS& operator=(const PLANE_ROUND_OWNERS&) = delete;
    PLANE_ROUND_OWNER& Of(PLANES::PLANE& plane, int kind);
    std::size_t Count() const { return owners_.size(); }
    // The old plane's rounds and stores still in flight, in every set of
    // owners, belong to the new plane from now on (the player's next plane
    // takes over the weapons the last one let go).
    static void HandOver(const PLANES::PLANE& old, PLANES::PLANE& plane);

private:
    std::vector<std::unique_ptr<PLANE_ROUND_OWNER>> owners_;
    std::unordered_map<const PLANES::PLANE*, PLANE_ROUND_OWNER*> byPlane_[3];
};

class PROGRAM_PLANE_HITS : public MISSION_LOOP::PLANE_TARGETS, public PLANES::PLANE_HIT_SERVICES {
public:
    // The hit messages are the mission's object type descriptors'.
    // The player's hits play on the flight's force feedback; hits made
    // without one (a test's) play on nothing.
    explicit PROGRAM_PLANE_HITS(MISSION_LOOP::GAME_MISSION_RUNTIME& mission,
                                PROGRAM_FORCE_FEEDBACK* forceFeedback = nullptr)
        : mission_(mission), forceFeedback_(forceFeedback) {}
    // PLANE_TARGETS: a shot's strike is a hit at its distance from the
    // plane's centre with the shot's energy; a burst or blast by a shot is a
    // hit at its distance.
    void ShotHit(INTERFACE_OBJECT& plane, PROJTILE& shot, const VECTOR3& point) override;
    float BlastHit(INTERFACE_OBJECT& plane, BLAST_SOURCE& source, float distance, float damage) override;
    // A plane takes a secondary explosion as its explosion hit.
    void ExplosionHit(INTERFACE_OBJECT& plane, float strength, GAME_OBJECT* destroyer, int camp,
                      const VECTOR3& at) override;
    // A wreck of the ring shows the shot's mark.
    void WreckHit(INTERFACE_OBJECT& wreck, PROJTILE& shot, int box, const VECTOR3& point) override;

    // PLANE_HIT_SERVICES over the current game definition and the session.
    bool GunnerQuality() override;
    bool AaQuality() override;
    int FriendlyDamagePercent() override;
    bool HitToMeReport() override;
    bool HitToTargetReport() override;
    int LocalClient() override;
    // The class's part-hit message, naming the shooter when there is one.
    void ShowHitToMe(int sourceClass, GAME_OBJECT* shooter, int camp, int section, float strength) override;
    // Text 114 with the class's weapon text, else text 113.
    void ShowHitToTarget(PLANES::PLANE& target, int colour, int sourceClass, int section) override;
    // The player's hit on someone else's parachutist, worded as a hit on a
    // plane without a section.
    void ShowHitToParachutist(const PLANES::PARACHUTER& target, int colour, int sourceClass);
    // Into the game client's hit-report batch (message 28).
    void QueueHitReport(const PLANES::PLANE_HIT_REPORT& report) override;
    // The player's plane's hits on the joystick through the program's
    // force-feedback effects (which play only on a device with the option on).
    bool ForceFeedbackOn() override;
    void ForceFeedbackHit(float strength, float direction) override;
    void ForceFeedbackStrongHit() override;
    // Debris bursts are counted per plane for the debug log.
    void AddDebrisHit(PLANES::PLANE& plane, int type, const VECTOR3& point) override;
    void SetLastTarget(const std::string& text) override { lastTarget_ = text; }
    const std::string& LastTarget() const { return lastTarget_; }

    // In the debug log, per plane hit this mission: "Plane hits: <name>
    // took <n> from <shooter> condition <c>", per plane with debris "Plane
    // debris: <name> <n> bursts", and "Plane last target: <text>" when the
    // player hit one; then the counts start anew.
    void NoteHits();

private:
    struct TAKEN {
        std::string name;
        std::string shooter;
        int count = 0;
        GAME_OBJECT_HANDLE plane;
    };
    std::map<std::string, int> debris_;
    std::string lastTarget_;
    void Count(PLANES::PLANE& plane, PLANES::PLANE* shooter);
    // Game text 114 with the class's weapon, or 113 without one.
    void LogHitToTarget(int side, const std::string& field, const std::string& name, const char* section,
                        int colour, int sourceClass);
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    PROGRAM_FORCE_FEEDBACK* forceFeedback_;
    PROGRAM_OBJECT_TYPE_REPORTS reports_;
    std::vector<TAKEN> taken_;
};

}  // namespace PLANES
