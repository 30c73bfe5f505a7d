/*
 * Turns a shot of an anti-aircraft site into a projectile of the running mission. FireShell finds
 * or makes the owner for the site's number, fills a shot record from the gun and the shot, and
 * passes both to the runtime. The owners stay in the map as long as this object, because the
 * runtime gets only a bare pointer.
 */
#include "mission/weapons/aa_site_shells.h"

#include "core/base/debug_log.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/weapons/projectile.h"

namespace MISSION_LOOP {

// The site's part as a shooter: its camp and number, copied, so a shell
// outliving its site still answers.
class MISSION_AA_SITE_SHELLS::SITE_OWNER : public PROJTILE_OWNER {
public:
    SITE_OWNER(int number, int camp) : number_(number), camp_(camp) {}
    int GetSide() override { return camp_; }
    void OnTargetHit(INTERFACE_OBJECT& object) override {
        DebugLogPrintf(nullptr, "AA site %i hit an object of type %i\n", number_, object.GetObjectType());
    }
    void SetCamp(int camp) { camp_ = camp; }

private:
    int number_;
    int camp_;
};

MISSION_AA_SITE_SHELLS::MISSION_AA_SITE_SHELLS(GAME_MISSION_RUNTIME& runtime) : runtime_(runtime) {}

MISSION_AA_SITE_SHELLS::~MISSION_AA_SITE_SHELLS() = default;

void MISSION_AA_SITE_SHELLS::FireShell(TERRAIN_WORLD::ANTIAIRCRAFT& site, const VECTOR3& muzzle,
                                       const VECTOR3& velocity, const VECTOR3& direction,
                                       const AA::SHOT& shot) {
    std::unique_ptr<SITE_OWNER>& owner = owners_[site.Number()];
    if (owner == nullptr)
        owner = std::make_unique<SITE_OWNER>(site.Number(), site.Camp());
    // Sites of one number share one owner, so a new camp also shows for its shells already in
    // flight.
    owner->SetCamp(site.Camp());
    const AA::GUN_RECORD& gun = site.Gun();
    SHOT_RECORD record;
    record.shooterType = gun.ammunition;
    record.bodyFlags = shot.shellVariant;
    record.charge = gun.shellWords21To22[0];
    record.muzzleSpeed = gun.shellWords21To22[1];
    record.lifeSeconds = shot.fuse;
    record.sizeA = gun.shellWords24To25[0];
    record.sizeB = gun.shellWords24To25[1];
    // Direction goes before velocity here, the reverse of this method's own parameters. A shell
    // the runtime refuses is not counted.
    if (runtime_.FireGroundShell(owner.get(), muzzle, direction, velocity, record))
        ++fired_;
}

}  // namespace MISSION_LOOP
