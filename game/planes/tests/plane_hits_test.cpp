// A plane's hits: the entry points' strengths and spread over the sections,
// the sections' rules, friendly fire, attribution and the report of a hit
// on another client's plane, on planes of the game data's first type.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "base/events/receivers.h"
#include "base/small_utilities.h"
#include "base/testing/scoped_interface.h"
#include "files/read_file_system.h"
#include "flight/elements/element.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/core/table_message.h"
#include "planes/crew/plane_pilot.h"
#include "planes/testing/fake_plane_hit_services.h"
#include "planes/testing/fake_plane_scene.h"
#include "planes/testing/fake_plane_world.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"

namespace {

using PLANES::PLANE;

// Fires hits at planes through the shot, explosion, spread, section and network report entry
// points, and checks the answer, the state left on the plane and what reached the fake services.
// The fixture loads the plane types from the mounted archives and installs fake scene, world and
// hit services. Where only the split or scaling of a hit matters, a recording plane stands in and
// keeps the arguments of each ApplyDamage call; elsewhere a real plane takes the damage. The
// player tests also need the current player to be set before the hit, since attribution, friendly
// fire and feedback go through it.
struct CODE_MODELS : OBJECT_MODELS {
    // Every name gives a fresh empty OBJECT, so a plane can be built without reading a model file.
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

// Holds just the section and the strength as they were passed in, before any scaling by role or
// manoeuvre inside the real ApplyDamage.
struct CALL {
    int section;
    float strength;
};

// Records every ApplyDamage call; answers the real one when asked to.
template <class BASE>
struct RECORDING : BASE {
    using BASE::BASE;
    std::vector<CALL> calls;
    // While false, the plane answers 0 and takes no damage, so one hit cannot change how the next
    // one is handled.
    bool real = false;
    int ApplyDamage(int weapon, int sourceClass, GAME_OBJECT* shooter, int camp, int section, float strength,
                    const VECTOR3* point) override {
        // Recorded before the answer is chosen, so a call that the real method would refuse is
        // still listed.
        calls.push_back({section, strength});
        return real ? BASE::ApplyDamage(weapon, sourceClass, shooter, camp, section, strength, point) : 0;
    }
};

// Answering true to IsManeuver is what brings in the manoeuvre's strength factor once this is set
// as a plane's pilot.
struct MANEUVER : PLANES::PLNPILOT {
    const char* GetShortName() const override { return "manoeuvre"; }
    bool IsManeuver() const override { return true; }
};

class PlaneHitsTest : public SERVICES_TESTING::ARCHIVES {
protected:
    // The archives must be mounted before the type list is loaded from them, and the list must
    // hold a type before the first one is read. A failed ASSERT here keeps the test body from
    // running. The fixed seed makes the table's random draws the same in each run.
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table_.LoadPlanesList();
        ASSERT_GE(table_.PlaneTypeCount(), 1);
        typeId_ = table_.ByIndex(0)->record.typeId;
        OBJECT_MODELS::SetCurrent(&models_);
        GAME::TABLE_RANDOM::Seed(12345);
    }
    // Players are locals of the test bodies and the models object is a fixture member, so the
    // global pointers to them are cleared before the next test can meet a dead object. The base's
    // teardown comes last.
    void TearDown() override {
        PLANES::PLAYER_PLANE::SetCurrent(nullptr);
        OBJECT_MODELS::SetCurrent(nullptr);
        PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
        ARCHIVES::TearDown();
    }
    // Serves tests that look at how a hit is divided or scaled; Make serves those that need
    // sections really damaged.
    std::unique_ptr<RECORDING<PLANE>> Recording(int country = 0) {
        return std::make_unique<RECORDING<PLANE>>(table_, typeId_, false, false, country);
    }
    std::unique_ptr<PLANE> Make(int country = 0) {
        return std::make_unique<PLANE>(table_, typeId_, false, false, country);
    }
    // A point in the plane's axes made world: lateral x, forward y, up z.
    static VECTOR3 Around(PLANE& plane, float lateral, float forward, float up) {
        // The offsets start at the model's position and are added without any rotation, so they
        // match the plane's own axes only while these are parallel to the world's.
        const VECTOR3 c = plane.ModelPosition();
        return VECTOR3{c.x + lateral, c.y + forward, c.z + up};
    }

    PLANES::PLANE_TYPE_TABLE table_;
    int typeId_ = 0;
    CODE_MODELS models_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    // Each installer is declared after the fake it installs. Members are destroyed in reverse
    // order, so the interface is uninstalled while its fake still exists.
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> sceneInstalled_{scene_};
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> worldInstalled_{world_};
    GAME_TESTING::FAKE_PLANE_HIT_SERVICES services_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_HIT_SERVICES> servicesInstalled_{services_};
};

// Pairs can be compared as a whole vector, which checks the order of the calls as well as their
// values; CALL has no comparison of its own.
std::vector<std::pair<int, float>> Pairs(const std::vector<CALL>& calls) {
    std::vector<std::pair<int, float>> out;
    for (const CALL& call : calls) out.emplace_back(call.section, call.strength);
    return out;
}

TEST_F(PlaneHitsTest, AShotsEnergyAndTheQualityRuleGiveItsStrength) {
    auto plane = Recording();
    GAME_TESTING::FAKE_PLANE_SHOT shot;
    shot.camp = 3;
    const VECTOR3 point{0.0f, 1.0f, 0.0f};
    // The lower limit lies between these two energies: 0.04 makes no call at all, while 0.05 is
    // passed on unchanged.
    shot.energy = 0.04f;
    plane->OnHit(shot, 1, point);
    EXPECT_TRUE(plane->calls.empty());
    shot.energy = 0.05f;
    plane->OnHit(shot, 1, point);
    ASSERT_EQ(plane->calls.size(), 1u);
    EXPECT_FLOAT_EQ(plane->calls[0].strength, 0.05f);
    // A computer gunner's round with the mission's gunner skill 0.
    services_.gunnerQuality = false;
    shot.gunner = true;
    plane->calls.clear();
    // The results fit a hundredth of the energy held between 0.1 and 0.5: 30 gives 0.3, 100 would
    // give 1 and is held at 0.5, and 5 would give 0.05 and is raised to 0.1.
    for (const float energy : {30.0f, 100.0f, 5.0f}) {
        shot.energy = energy;
        plane->OnHit(shot, 1, point);
    }
    ASSERT_EQ(plane->calls.size(), 3u);
    EXPECT_FLOAT_EQ(plane->calls[0].strength, 0.3f);
    EXPECT_FLOAT_EQ(plane->calls[1].strength, 0.5f);
    EXPECT_FLOAT_EQ(plane->calls[2].strength, 0.1f);
    // A ground gun's round with the AA quality off; a drop tank hits nothing.
    services_.gunnerQuality = true;
    services_.aaQuality = false;
    shot.gunner = false;
    shot.sourceClass = 4;
    shot.energy = 20.0f;
    plane->calls.clear();
    plane->OnHit(shot, 1, point);
    ASSERT_EQ(plane->calls.size(), 1u);
    EXPECT_FLOAT_EQ(plane->calls[0].strength, 0.2f);
    shot.kind = PLANES::SHOT_KIND::kBomb;
    shot.ordnance = PLANES::kDropTankWeapon;
    EXPECT_EQ(plane->OnProjectileHit(shot, -1.0f, 100.0f), 0);
}

TEST_F(PlaneHitsTest, AHitNearThePlaneIsSpreadOverItsSections) {
    auto plane = Recording();
    // Two engines give the spread two engine sections, 61 and 66. The one on the side of the hit
    // takes the double share.
    plane->engineCount = 2;
    plane->HitGeometry().fuselages = 1;
    // Strength 30 from the left and ahead, half a unit off: H = 6.
    plane->ApplyHitAt(nullptr, 131, 0, 3, -1.0f, 30.0f, Around(*plane, -0.3f, 0.3f, 0.0f), nullptr);
    // With a fuselage count of 1, H is 30 / 5 = 6. The fuselage, the left wing and the near engine
    // take 2H = 12 each, and the far engine takes H = 6.
    const std::vector<std::pair<int, float>> twin{{1, 12.0f}, {21, 12.0f}, {61, 12.0f}, {66, 6.0f}};
    EXPECT_EQ(Pairs(plane->calls), twin);
    // No fuselage count: H = 7.5, two fuselage calls first.
    plane->calls.clear();
    // Without a count H is 30 / 4 = 7.5, and the fuselage share is split: section 1 gets H and
    // section 5 gets 2H = 15.
    plane->HitGeometry().fuselages = 0;
    plane->ApplyHitAt(nullptr, 131, 0, 3, -1.0f, 30.0f, Around(*plane, -0.3f, 0.3f, 0.0f), nullptr);
    ASSERT_GE(plane->calls.size(), 2u);
    EXPECT_EQ(plane->calls[0].section, 1);
    EXPECT_FLOAT_EQ(plane->calls[0].strength, 7.5f);
    EXPECT_EQ(plane->calls[1].section, 5);
    EXPECT_FLOAT_EQ(plane->calls[1].strength, 15.0f);
    // Strength 60 far off and 10 half a unit off are spread too; 10 far to
    // the right is one wing, 10 far ahead one engine, far behind the tail.
    plane->HitGeometry().fuselages = 1;
    struct CASE {
        float strength, lateral, forward;
        std::vector<int> sections;
    };
    // A lateral offset of exactly 0 counts as the right side, which is why the first two rows name
    // wing 31 and not 21.
    const CASE cases[] = {
        {60.0f, 0.0f, 100.0f, {1, 31, 61, 66}},
        {10.0f, 0.0f, 0.5f, {1, 31, 61, 66}},
        {10.0f, 100.0f, 0.0f, {31}},
        {10.0f, 1.0f, 100.0f, {66}},
        {10.0f, 0.0f, -100.0f, {51, 55, 41}},
    };
    for (const CASE& c : cases) {
        plane->calls.clear();
        // The answer is 1 although the recorder answers 0 to each section, so it says that the hit
        // was dealt out, not that a section was damaged.
        EXPECT_EQ(plane->ApplyHitAt(nullptr, 131, 0, 3, -1.0f, c.strength,
                                    Around(*plane, c.lateral, c.forward, 0.0f), nullptr),
                  1);
        std::vector<int> sections;
        for (const CALL& call : plane->calls) sections.push_back(call.section);
        EXPECT_EQ(sections, c.sections) << c.strength << " at " << c.lateral << ", " << c.forward;
    }
}

TEST_F(PlaneHitsTest, StrengthIsScaledByTheRoleAndTheManoeuvreAndSmallHitsAreRefused) {
    // Declared before the plane, so it outlives the plane that is given its address.
    MANEUVER manoeuvre;
    auto plane = Make();
    // This class scales strength by 0.8, and the limit of 1 is applied after the scaling: 1.2
    // becomes 0.96 and is refused.
    plane->planeClass = 5;
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 11, 1.2f, nullptr), 0) << "1.2 x 0.8 is below 1";
    // Flown by a manoeuvre, 1.3 x 0.8 = 1.04 times: 1 becomes 1.04 and counts.
    plane->SetPilotField(manoeuvre);
    // An accepted hit answers a code for the part struck: 85 here, 86 for section 21 and 87 for
    // section 31 in later tests. A refused hit answers 0.
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 11, 1.0f, nullptr), 85);
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 11, 0.9f, nullptr), 0) << "0.936";
}

TEST_F(PlaneHitsTest, CodeTwelveIsThePilotOfAFighterAndTheCrewOfABomber) {
    auto fighter = Make();
    fighter->planeClass = 0;
    EXPECT_EQ(fighter->ApplyDamage(0, 1, nullptr, 3, 12, 1.0f, nullptr), 85);
    // Both kinds of plane answer 85 for section 12, so only the pilot's health tells a pilot hit
    // from a crew hit.
    EXPECT_EQ(fighter->pilotHealth, 0.0f) << "a pilot hit of strength 1";
    EXPECT_EQ(fighter->GetInjuryPercent(), 100);
    // The last hit's damage is the health lost, 100, and not the strength of 1 that caused it.
    EXPECT_EQ(fighter->GetLastHitDamage(), 100);
    auto bomber = Make();
    bomber->planeClass = 3;
    EXPECT_EQ(bomber->ApplyDamage(0, 1, nullptr, 3, 12, 1.2f, nullptr), 85);
    EXPECT_EQ(bomber->pilotHealth, 100.0f) << "a crew hit";
    EXPECT_EQ(bomber->ApplyDamage(0, 1, nullptr, 3, 108, 10.0f, nullptr), 0) << "no such section";
}

TEST_F(PlaneHitsTest, CutSectionsAndTheStabilisersMiddleRefuseHits) {
    auto plane = Make();
    const VECTOR3 outboard{-3.0f, 0.0f, 0.0f};
    ASSERT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 21, 5.0f, &outboard), 86);
    // The hit's lateral coordinate is kept as the place where the left wing, slot 0, would be cut.
    EXPECT_FLOAT_EQ(plane->CutPosition(0), -3.0f);
    // Bit 0 with value -2 marks the left wing as cut there. A hit at -3 is on the lost part and is
    // refused, while one at -1 is on the stump and counts.
    plane->pendingSectionMask = 0x1;
    plane->pendingSectionValues[0] = -2.0f;
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 21, 5.0f, &outboard), 0);
    const VECTOR3 inboard{-1.0f, 0.0f, 0.0f};
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 21, 5.0f, &inboard), 86);
    plane->HitGeometry().fuselages = 1;
    // On a single fuselage the stabiliser has no surface at its centre line: lateral 0 is refused,
    // while -0.06 is already the left half and becomes the cut position in slot 2.
    const VECTOR3 middle{0.0f, -4.0f, 0.0f}, left{-0.06f, -4.0f, 0.0f};
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 51, 5.0f, &middle), 0);
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 51, 5.0f, &left), 89);
    EXPECT_FLOAT_EQ(plane->CutPosition(2), -0.06f);
    // The whole mask is replaced, so the wing's cut no longer counts. Bit 7 is the rear fuselage,
    // and the fin in section 41 goes with it.
    plane->pendingSectionMask = 0x80;
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 41, 5.0f, nullptr), 0) << "no fin without the rear";
    // The fuselage behind its rear cut, and with a front-cut range ahead of its front cut.
    plane->pendingSectionValues[7] = -1.0f;
    const VECTOR3 tail{0.0f, -2.0f, 0.0f}, nose{0.0f, 2.0f, 0.0f}, middleAhead{0.0f, 0.5f, 0.0f};
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 1, 5.0f, &tail), 0);
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 1, 5.0f, &nose), 84)
        << "no front-cut range: the rear part";
    plane->HitGeometry().frontCutRange = 1.0f;
    // Bit 8 alone is the front cut, here at 1. The point at 2 is ahead of it and refused; the one
    // at 0.5 lies behind it, counts, and is stored in slot 7.
    plane->pendingSectionMask = 0x100;
    plane->pendingSectionValues[8] = 1.0f;
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 1, 5.0f, &nose), 0);
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 1, 5.0f, &middleAhead), 84);
    EXPECT_FLOAT_EQ(plane->CutPosition(7), 0.5f);
}

TEST_F(PlaneHitsTest, FriendlyFireOfThePlayerHurtsThePlayersPlane) {
    // The recorder keeps the damage turned back on the player from being applied, so its strength
    // can be read as it was passed.
    RECORDING<PLANES::PLAYER_PLANE> player(table_, typeId_, 0);
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    auto friendPlane = Make(0);
    const float wing = friendPlane->FindDescendant(kElemWing, 1)->strength;
    // The setting is a percentage: half of 10 comes back on the player as 5, in the same section,
    // and the friend's plane answers 0.
    services_.friendlyDamage = 50;
    EXPECT_EQ(friendPlane->ApplyDamage(0, 0, &player, 0, 21, 10.0f, nullptr), 0);
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].section, 21);
    EXPECT_FLOAT_EQ(player.calls[0].strength, 5.0f);
    EXPECT_EQ(friendPlane->FindDescendant(kElemWing, 1)->strength, wing);
    // Five percent of 10 would be 0.5, and no call reaches the player at all.
    services_.friendlyDamage = 5;
    player.calls.clear();
    EXPECT_EQ(friendPlane->ApplyDamage(0, 0, &player, 0, 21, 10.0f, nullptr), 0);
    EXPECT_TRUE(player.calls.empty());
    // Of the other friendly classes a ship damages, a tank does not.
    EXPECT_EQ(friendPlane->ApplyDamage(0, 10, nullptr, 0, 21, 10.0f, nullptr), 86);
    EXPECT_EQ(friendPlane->ApplyDamage(0, 7, nullptr, 0, 21, 10.0f, nullptr), 0);
}

TEST_F(PlaneHitsTest, AnAttackerHittingAgainAfterFiveMinutesStartsANewSum) {
    world_.online = true;
    auto target = Make(0);
    auto shooter = Make(3);
    // The number is what the last hit and the kill credit name the attacker by, so it must be set
    // before the first hit.
    shooter->SetNumber(5);
    world_.now = 1000;
    target->ApplyDamage(0, 1, shooter.get(), 3, 21, 10.0f, nullptr);
    target->ApplyDamage(0, 1, shooter.get(), 3, 21, 4.0f, nullptr);
    ASSERT_EQ(target->Attackers().size(), 1u);
    EXPECT_EQ(target->Attackers()[0].sum, 14);
    // Time is in milliseconds: 301000 is one second more than five minutes. The sum starts again
    // at 6 instead of growing to 20, but the entry is reused and its count goes on to 3.
    world_.now = 1000 + 301000;
    target->ApplyDamage(0, 1, shooter.get(), 3, 21, 6.0f, nullptr);
    ASSERT_EQ(target->Attackers().size(), 1u);
    EXPECT_EQ(target->Attackers()[0].sum, 6);
    EXPECT_EQ(target->Attackers()[0].count, 3);
    EXPECT_EQ(target->LastHitInfo().number, 5);
    EXPECT_EQ(target->LastHitInfo().sourceClass, 1);
    // Ground guns do not enter the list; the kill credit counts the hits
    // of the last five minutes.
    target->ApplyDamage(0, 4, nullptr, 3, 21, 6.0f, nullptr);
    EXPECT_EQ(target->Attackers().size(), 1u);
    // The earlier 14 lies outside the five minutes, and the ground gun's 6 is not added, so only
    // the attacker's latest 6 remains.
    EXPECT_EQ(target->SumAttackerDamage(world_.now), 6);
    EXPECT_EQ(target->KillCredit().number, 5);
}

TEST_F(PlaneHitsTest, APlayersHitOnARemoteCopyIsShownAndReportedButDamagesNothing) {
    world_.online = true;
    // The player belongs to this client, 2, and the struck copy to client 6. This difference
    // decides that the hit is reported to the owner and not applied here.
    services_.localClient = 2;
    RECORDING<PLANES::PLAYER_PLANE> player(table_, typeId_, 0);
    // The real method must run should a hit be turned on the player.
    player.real = true;
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    player.SetOwner(std::make_shared<OWNER_RECORD>());
    player.SetClient(2);
    player.SetNumber(3);
    auto copy = Make(3);
    copy->SetRemote(true);
    copy->SetOwner(std::make_shared<OWNER_RECORD>());
    copy->SetClient(6);
    copy->SetNumber(9);
    const float wing = copy->FindDescendant(kElemWing, 2)->strength;
    const VECTOR3 point{2.0f, 0.0f, 0.0f};
    // The answer is the right wing's usual code although nothing is damaged, so the code alone
    // does not prove a loss of strength.
    EXPECT_EQ(copy->ApplyDamage(7, 0, &player, 0, 31, 10.0f, &point), 87);
    EXPECT_EQ(copy->FindDescendant(kElemWing, 2)->strength, wing);
    ASSERT_EQ(services_.reports.size(), 1u);
    EXPECT_EQ(services_.reports[0].target, 9);
    EXPECT_EQ(services_.reports[0].shooter, 3);
    EXPECT_EQ(services_.reports[0].section, 31);
    EXPECT_EQ(services_.clientsHit, std::vector<int>{6});
    EXPECT_EQ(services_.hitToTargetColours, std::vector<int>{10});
    ASSERT_EQ(player.HitRecords().size(), 1u);
    EXPECT_EQ(player.HitRecords()[0].total, 10);
    // The copy's owner applies the report: now its own plane takes the damage;
    // a report naming no class or section of the tables is dropped.
    copy->SetRemote(false);
    // Each pair has one value outside its table: classes 16 and -2, then section 108. The wing
    // must keep its exact strength after each.
    for (const auto& [sourceClass, section] : {std::pair{16, 31}, std::pair{-2, 31}, std::pair{0, 108}}) {
        copy->ApplyHitReport(player, 7, sourceClass, section, 10.0f, 200, 0, 0);
        EXPECT_EQ(copy->FindDescendant(kElemWing, 2)->strength, wing) << sourceClass << " " << section;
    }
    copy->ApplyHitReport(player, 7, 0, 31, 10.0f, 200, 0, 0);
    EXPECT_LT(copy->FindDescendant(kElemWing, 2)->strength, wing);
    // The report named class 0 but class 2 is stored, which keeps hits that came from another
    // client apart from those dealt locally.
    EXPECT_EQ(copy->LastHitInfo().sourceClass, 2) << "a copy's guns";
}

}  // namespace

namespace {

TEST_F(PlaneHitsTest, AnExplosionNeedsItsSourceAndAReportWithoutPointHitsWithinTheModel) {
    auto plane = Recording();
    const VECTOR3 near = Around(*plane, 0.0f, 100.0f, 0.0f);
    EXPECT_EQ(plane->OnExplosionHit(20.0f, nullptr, 3, near), 0);
    EXPECT_TRUE(plane->calls.empty());
    auto shooter = Make(3);
    // Strength and point are the same as in the refused call, so the source alone makes the
    // difference.
    EXPECT_EQ(plane->OnExplosionHit(20.0f, shooter.get(), 3, near), 1);
    EXPECT_FALSE(plane->calls.empty());
    // A report whose point is all zeros gets one inside the model's extent.
    auto target = Make(0);
    // An extent wholly to the right, from 1 to 2, puts the chosen point on the side of the right
    // wing that section 31 names.
    target->HitGeometry().minLateral = 1.0f;
    target->HitGeometry().maxLateral = 2.0f;
    const float wing = target->FindDescendant(kElemWing, 2)->strength;
    target->ApplyHitReport(*shooter, 0, 1, 31, 30.0f, 0, 0, 0);
    EXPECT_EQ(target->LastHitInfo().sourceClass, 2);
    EXPECT_LE(target->FindDescendant(kElemWing, 2)->strength, wing);
    target->ApplyHitReport(*shooter, 0, 1, 31, 0.04f, 0, 0, 0);
    EXPECT_EQ(target->LastHitInfo().sourceClass, 2) << "too weak: nothing";
}

// A report is another client's word for the strength: it is taken up to the
// most any hit can do, an endless one as that much, one that is no number
// not at all.
TEST_F(PlaneHitsTest, AReportsStrengthIsTakenUpToTheLargestAHitCanDo) {
    auto plane = Recording();
    auto shooter = Make(3);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The value 4000 passes unchanged, so the limit is not below it, and both 65535 and infinity
    // come out as the limit itself. A NaN compares false with any bound, so clamping alone could
    // not be relied on to stop it; the -1 marks that no call is expected.
    for (const auto& [sent, taken] :
         {std::pair{30.0f, 30.0f}, std::pair{4000.0f, 4000.0f},
          std::pair{65535.0f, PLANES::kLargestReportStrength}, std::pair{inf, PLANES::kLargestReportStrength},
          std::pair{nan, -1.0f}}) {
        plane->calls.clear();
        plane->ApplyHitReport(*shooter, 7, 2, 31, sent, 200, 0, 0);
        if (taken < 0.0f) {
            EXPECT_TRUE(plane->calls.empty()) << sent;
            continue;
        }
        ASSERT_EQ(plane->calls.size(), 1u) << sent;
        EXPECT_EQ(plane->calls[0].strength, taken) << sent;
    }
}

}  // namespace

namespace {

// Constructing it is enough to receive the sentences, so it must exist before the hits whose
// messages are checked.
struct SHOWN : GAME::RECEIVER<PLANES::FLIGHT_SENTENCE> {
    std::vector<int> ids;
    void Receive(PLANES::FLIGHT_SENTENCE& sentence) override { ids.push_back(sentence.id); }
};

class PlayerHitsTest : public PlaneHitsTest {
protected:
    void ExpectFeedback(const std::vector<std::pair<float, float>>& expected) {
        // The list is compared whole, so it must hold just the entries since it was last cleared.
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(services_.feedback.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(services_.feedback[i].first, expected[i].first, 1e-5f) << i;
            EXPECT_EQ(services_.feedback[i].second, expected[i].second) << i;
        }
    }
};

TEST_F(PlayerHitsTest, ThePlayersPlaneFeelsItsHitsAndShowsWhoHitItBeforeTheNextAttacker) {
    services_.forceFeedback = true;
    PLANES::PLAYER_PLANE player(table_, typeId_, 0);
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    SHOWN shown;
    auto first = Make(3);
    first->SetNumber(4);
    auto second = Make(3);
    second->SetNumber(5);
    const VECTOR3 left{-2.0f, 0.0f, 0.0f};
    // Only a hit with a point shakes the stick: wings from their side, a
    // strong hit on top above 60.
    player.ApplyDamage(0, 1, first.get(), 3, 21, 10.0f, nullptr);
    EXPECT_TRUE(services_.feedback.empty());
    player.ApplyDamage(0, 1, first.get(), 3, 21, 10.0f, &left);
    player.ApplyDamage(0, 1, first.get(), 3, 1, 70.0f, &left);
    // The force is a hundredth of the strength: 10 gives 0.1 at 90 degrees for the left wing, and
    // 70 gives 0.7 at 45 for the fuselage. The pair of -1 is the extra entry of the strong hit.
    ExpectFeedback({{0.1f, 90.0f}, {0.7f, 45.0f}, {-1.0f, -1.0f}});
    // The hit without a point is counted too, though it gave no feedback.
    EXPECT_EQ(player.HitBy().count, 3);
    EXPECT_TRUE(shown.ids.empty());
    // Another attacker: the first one's record is shown (more than one hit)
    // and the new one takes its place.
    player.ApplyDamage(0, 1, second.get(), 3, 21, 10.0f, nullptr);
    EXPECT_EQ(shown.ids, std::vector<int>{PLANES::PLAYER_PLANE::kHitByText});
    EXPECT_EQ(player.HitBy().number, 5);
    EXPECT_EQ(player.HitBy().count, 1);
    // Ends the current record without waiting for another attacker: a single hit uses the other
    // text, and the count returns to 0.
    player.ReportFlightHits();
    EXPECT_EQ(shown.ids.back(), PLANES::PLAYER_PLANE::kHitByOnceText);
    EXPECT_EQ(player.HitBy().count, 0);
    // A spread hit from the world: strong above 50, else at 45 degrees.
    services_.feedback.clear();
    player.ApplyHitAt(first.get(), 0, 1, 3, -1.0f, 60.0f, Around(player, 0.0f, 20.0f, 0.0f), nullptr);
    player.ApplyHitAt(first.get(), 0, 1, 3, -1.0f, 20.0f, Around(player, 0.0f, 20.0f, 0.0f), nullptr);
    // One entry for each spread hit, however many sections it reached. Here the strong hit gives
    // the -1 pair alone, with no force entry beside it.
    ExpectFeedback({{-1.0f, -1.0f}, {0.2f, 45.0f}});
}

TEST_F(PlayerHitsTest, TheShotsDebrisAndThePlayersLastTarget) {
    auto plane = Make(3);
    GAME_TESTING::FAKE_PLANE_SHOT shot;
    shot.energy = 20.0f;
    const VECTOR3 point{-2.0f, 0.0f, 0.0f};
    plane->OnHit(shot, 21, point);
    shot.explosive = true;
    plane->OnHit(shot, 21, point);
    // The temporary shooter lives until the end of this statement, long enough for the call that
    // takes it by reference.
    plane->ApplyHitReport(*Make(0), 7, 2, 21, 10.0f, -200, 0, 0);
    // In order: the plain shot leaves type 0, the explosive one type 1, and the report type 1.
    EXPECT_EQ(services_.debrisTypes, (std::vector<int>{0, 1, 1}));
    PLANES::PLAYER_PLANE player(table_, typeId_, 0);
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    EXPECT_NE(plane->ApplyDamage(0, 0, &player, 0, 21, 10.0f, nullptr), 0);
    EXPECT_EQ(services_.lastTarget,
              PLANES::PlayerHitName(3, plane->GetOwnerField(false), plane->GetOwnerName()));
    // Without this check, two empty names would pass the comparison above.
    EXPECT_FALSE(services_.lastTarget.empty());
}

}  // namespace
