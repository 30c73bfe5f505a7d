/*
 * Checks how terrain objects, flag poles, wind socks and anti-aircraft sites take damage, burn,
 * collapse, get repaired and make themselves known to the guns and to ground movement. Small fakes
 * stand in for the world around an object: one places models, one supplies a fixed collision box,
 * and others write the effects, reports and filings they are told of into lists or maps that the
 * checks compare. Much of the state is global (rules, world tables, timed events, current
 * services), so the fixture resets part of it around a test and a test undoes the rest itself.
 * Time moves only when a test dispatches timed events for a later moment or changes a clock value.
 * An object keeps its type by address, so a type has to outlive the objects made from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "base/interfaces.h"
#include "core/base/fatal_error.h"
#include "render/shaders/render_pass.h"
#include "render/testing/fake_renderer_resources.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/force_field.h"
#include "world/atmosphere/world_weather.h"
#include "world/collision/collision_file_writer.h"
#include "world/objects/wind_sock.h"
#include "world/terrain_world/anti_aircraft_site.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"
#include "world/testing/recording_ground_registries.h"
#include "world/testing/recording_ground_services.h"
#include "world_object_test_support.h"

namespace {

using namespace TERRAIN_WORLD;

// A flag pole's mesh: its flag an image list of five frames, one a camp.
RMESH* FlagMesh() {
    // Built from the inside out: a texture goes into a stage, the stage into a pass, the pass into
    // a shader, the shader into group 0 of the mesh. FlagFrame walks the same path back, so a
    // change of nesting or index here must be made there too.
    auto* mesh = new RMESH("pole");
    auto* groups = new RMESH::MATERIAL_GEOMS_CONTAINER;
    RMESH::MATERIAL_GEOM group;
    auto* shader = new RENDER_TESTING::FAKE_UNIVERSAL_SHADER;
    GCPTR<RENDER::PASS> pass(new RENDER::PASS);
    RENDER::PASS::STAGE stage;
    stage.texture = new TEXTURE_ANIMATION;
    stage.texture->desc.colorName = "Maps\\Flag.ifl";
    // Five frames give indices 0 to 4, which leaves room for the camps 1 and 3 that the flag check
    // sets.
    stage.texture->frameCount = 5;
    pass->stages.Add(stage);
    shader->passes.Add(pass);
    group.shader = shader;
    groups->groups.Add(group);
    mesh->SetGroups(groups);
    return mesh;
}

// Reads the frame the flag shows now, by way of the model's first child, mesh group 0, pass 0 and
// stage 0. It needs a model whose name contained "flag", because only then does PLACING_WORLD hang
// a FlagMesh below it as the first child.
int FlagFrame(const INTERFACE_OBJECT& object) {
    auto* mesh = dynamic_cast<RMESH*>((*object.Model()->children.begin())->robject);
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh->Group(0).shader.Get());
    return shader->passes[0]->stages[0].texture->frameIndex;
}

// Places every model the objects ask for and keeps it.
class PLACING_WORLD : public OBJECT_WORLD {
public:
    // Makes itself the current world for as long as it lives, so an object made while the fixture
    // exists gets its model here. Copying is ruled out because a copy's destructor would clear the
    // current world while the first one is still in use.
    PLACING_WORLD() { SetCurrent(this); }
    ~PLACING_WORLD() override { SetCurrent(nullptr); }
    PLACING_WORLD(const PLACING_WORLD&) = delete;
    PLACING_WORLD& operator=(const PLACING_WORLD&) = delete;
    void AddCamDependedObject(OBJECT*) override {}
    void DeleteCamDependedObject(OBJECT*, bool) override {}
    void AddSecondSceneObject(OBJECT*) override {}
    void DeleteSecondSceneObject(OBJECT*, bool) override {}
    // The name alone decides what hangs below the model: "windsock.o6" gets a dummy called
    // "Rudder", "flagpole.o6" gets the flag mesh, and "hangar.o6" or "ruin.o6" stays bare. The
    // pointer returned is not the caller's to delete, since the list keeps ownership.
    OBJECT* CreateObjectModel(const char* name, const MATRIX4& matrix) override {
        placed.emplace_back(new OBJECT(matrix));
        if (std::strstr(name, "sock") != nullptr)
            placed.back()->AdoptChild(new OBJECT())->SetRenderObject(new RDUMMY("Rudder"));
        if (std::strstr(name, "flag") != nullptr)
            placed.back()->AdoptChild(new OBJECT())->SetRenderObject(FlagMesh());
        return placed.back().get();
    }
    // Holding pointers rather than objects keeps the addresses already handed out valid when the
    // list grows. The models go only with the world, after the objects of the test body.
    std::vector<std::unique_ptr<OBJECT>> placed;
};

// A player's plane or gun.
class ATTACKER : public GROUND_ATTACKER {
public:
    // The number that damage reports name as the source of a hit; the value 4 comes back as
    // "damage 4 ..." in the blast check. A test sets -1 for a player without a network id.
    int id = 4;
    bool players = true;
    std::vector<float> taken;
    int counted = 0;
    int NetworkId() const override { return id; }
    bool IsPlayers() const override { return players; }
    void TakeHit(float damage) override { taken.push_back(damage); }
    void OnHitCounted(TRN_OBJECT&) override { ++counted; }
};

// Every collision file: a box 20 wide, 10 deep and 8 high.
void BoxDefinition(const char*, COLLISION_OBJECT::OBJECT_DEF& def) {
    // The extents run as pairs for x, y and z, so the box reaches 10 to either side, 5 to front
    // and back, and from the ground up to 8. From these come the half extents 10 and 5 and the aim
    // height of 4, half of 8.
    const COLLISION_FILE::BOX root{0, {-10, 10, -5, 5, 0, 8}};
    // The string is used as a byte buffer and may hold zero bytes, so its length is taken from
    // size() and never from a terminator.
    const std::string bytes = COLLISION_FILE::Write(root, {root}, {});
    def.Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Gives a test a world, recorders, a scene of camp 1 and a record at (100, 200, 0). World tables,
// weather, clock and fatal handler are not reset here, so a test that changes one of them restores
// it before it ends.
class GroundObject : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before the first object is made, so that no object looks for a real
        // collision file. The previous loader is kept and put back in TearDown.
        savedLoader = COLLISION_OBJECT::SetLoader(&BoxDefinition);
        // The rules are globals handed out by reference. Assigning fresh defaults stops a value
        // set by one test, such as a halved armour, from reaching the next.
        BuildingRules() = BUILDING_RULES();
        WorldRules() = WORLD_RULES();
        GAME::TIME_EVENTS::Reset();
        sceneRecord.campCode = 1;
        scene = std::make_unique<TRN_SCENE>(0, sceneRecord, nullptr);
        record.position = VECTOR3{100, 200, 0};
    }
    void TearDown() override {
        // The test body's objects are gone by now, so an event still waiting for one of them must
        // not remain to be dispatched in a later test.
        GAME::TIME_EVENTS::Reset();
        COLLISION_OBJECT::SetLoader(savedLoader);
    }
    // Builds a type with a plain model and a repair rate of 60 points a minute. Keep the result in
    // a variable that lives longer than the object made from it; an empty ruin name stands for no
    // destroyed model.
    TRN_OBJECT_TYPE Type(int armour, int strength, int objectClass = 0, const char* ruin = "") {
        TRN_OBJECT_TYPE t;
        std::strcpy(t.model, "hangar.o6");
        std::strcpy(t.destroyedModel, ruin);
        t.armour = armour;
        t.strength = strength;
        t.objectClass = static_cast<std::uint8_t>(objectClass);
        t.repairRate = 60;
        return t;
    }
    // Dispatches the events due up to the given number of milliseconds after the frame time,
    // without moving the frame time itself. Two calls therefore count from the same start: 14999
    // and then 15000 are one millisecond apart, not a sum.
    void RunTimedEvents(std::uint32_t after) {
        GAME::TIME_EVENTS::Dispatch(GAME::GAME_TIME::GetFrameTime() + after);
    }

    COLLISION_OBJECT::LOADER savedLoader = nullptr;
    // Members are destroyed in reverse order, so the world and the recorders outlive the scene,
    // and the scene goes before the record it was made from.
    PLACING_WORLD world;
    WORLD_OBJECT_TEST::RECORDING_MODELS models;
    RECORDING_GROUND_SERVICES services;
    SCENE_INSTANCE sceneRecord;
    std::unique_ptr<TRN_SCENE> scene;
    TRN_OBJECT_RECORD record;
};

TEST_F(GroundObject, RefusesDamageBelowOneAfterArmourAndWhenIndestructible) {
    // Armour is scaled by the rule's percentage and subtracted, and what is left must reach one
    // point. So 1.5 - 1 = 0.5 is refused and 2.5 - 1 = 1.5 counts; armour 2 at 50 percent is 1,
    // which again leaves 1.5.
    const struct {
        const char* name;
        int armour, strength, life, armourRule;
        float damage;
        int antiAircraft;
        bool invincibleAA;
        int counted;
    } cases[] = {
        {"1.5 against armour 1", 1, 100, 100, 100, 1.5f, 0, false, 0},
        {"2.5 against armour 1", 1, 100, 100, 100, 2.5f, 0, false, 1},
        {"armour halved by the rule", 2, 100, 100, 50, 2.5f, 0, false, 1},
        {"below one point", 0, 100, 100, 100, 0.9f, 0, false, 0},
        {"strength 0", 0, 0, 100, 100, 50.0f, 0, false, 0},
        {"BuildingsLife 0", 0, 100, 0, 100, 50.0f, 0, false, 0},
        {"invincible anti-aircraft", 0, 100, 100, 100, 50.0f, 1, true, 0},
        {"anti-aircraft when allowed", 0, 100, 100, 100, 50.0f, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildingRules().life = c.life;
        BuildingRules().armour = c.armourRule;
        BuildingRules().invincibleAA = c.invincibleAA;
        TRN_OBJECT_TYPE type = Type(c.armour, c.strength);
        type.antiAircraft = c.antiAircraft;
        TRN_OBJECT object(1, record, type, scene.get());
        // The return value tells whether the hit counted, and the damaged state has to agree with
        // it: a refused hit leaves no trace on the object.
        EXPECT_EQ(object.TakeDamage(c.damage, nullptr, 0), c.counted);
        EXPECT_EQ(object.IsDamaged(), c.counted == 1);
    }
}

TEST_F(GroundObject, DestructionShowsItsEffectsAndCreditsThePlayer) {
    const TRN_OBJECT_TYPE type = Type(0, 10);
    TRN_OBJECT object(7, record, type, scene.get());
    EXPECT_EQ(object.SmokeKind(), 35);  // 20 units wide: a small object
    EXPECT_EQ(object.DestructionKind(), 28);
    EXPECT_FLOAT_EQ(object.AimHeight(), 4.0f);
    ATTACKER player;
    // Strength is 10, so the first 6 points only damage the object and the second 6 bring the sum
    // to 12 and destroy it. Both hits count.
    EXPECT_EQ(object.TakeDamage(6, &player, 0), 1);
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_EQ(object.TakeDamage(6, &player, 0), 1);
    EXPECT_TRUE(object.IsDestroyed());
    // The comparison covers order as well as content: the player's credit comes first, then the
    // explosion of DestructionKind, then 60 seconds of smoke of SmokeKind.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"player destroyed 7", "effect 28 100 200 43",
                                                        "smoke 100 200 60 35"}));
    // Without a scene the plain explosion stands in.
    services.calls.clear();
    // With a null scene the object uses effect 42 instead of its own kind and starts no smoke. The
    // null attacker leaves no credit line either.
    TRN_OBJECT lone(8, record, type, nullptr);
    lone.TakeDamage(20, nullptr, 0);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"effect 42 100 200 78"}));
}

TEST_F(GroundObject, StateFromTheServerByAge) {
    const TRN_OBJECT_TYPE type = Type(0, 10);
    {
        TRN_OBJECT object(1, record, type, scene.get());
        // The age comes in units of 1024 ms. One unit is a little over a second, so the explosion
        // still shows and the smoke gets 59 of its 60 seconds.
        object.ApplyDamage(1, 1, 0);  // 1024 ms ago
        EXPECT_EQ(services.calls, (std::vector<std::string>{"effect 28 100 200 43", "smoke 100 200 59 35"}));
        object.ApplyDamage(1, 1, 0);  // already destroyed: nothing more
        EXPECT_EQ(services.calls.size(), 2u);
        // State 0 brings the object back, the counterpart of state 1 above.
        object.ApplyDamage(0, 0, 0);
        EXPECT_FALSE(object.IsDestroyed());
    }
    services.calls.clear();
    TRN_OBJECT old(2, record, type, scene.get());
    // An age of 60 units is 61440 ms, longer than the 60 seconds of smoke. The object is destroyed
    // all the same, but silently, so old ruins do not explode again for a player who learns of
    // them late.
    old.ApplyDamage(1, 60, 0);
    EXPECT_TRUE(old.IsDestroyed());
    EXPECT_TRUE(services.calls.empty());
}

TEST_F(GroundObject, PlayersFriendlyFireHurtsThePlaneInstead) {
    const TRN_OBJECT_TYPE type = Type(0, 1000);
    TRN_OBJECT object(1, record, type, scene.get());
    ATTACKER player;
    GROUND_HIT hit;
    hit.owner = &player;
    hit.damage = 40;
    hit.hostile = true;
    // While this percentage is above zero, a player's hit on a building goes to the plane even
    // though the hit is hostile: 40 x 50 / 100 = 20 for the plane and nothing for the object.
    BuildingRules().buildingDamage = 50;
    object.OnProjectileHit(hit);
    EXPECT_EQ(player.taken, (std::vector<float>{20.0f}));
    EXPECT_FLOAT_EQ(object.Damage(), 0.0f);

    // With the building rule off, only the friendly rule is left to turn damage back, and it
    // applies to hits that are not hostile. The order of the three shots matters because the hit
    // record is changed step by step.
    BuildingRules().buildingDamage = 0;
    BuildingRules().friendlyDamage = 50;
    player.taken.clear();
    hit.hostile = false;
    object.OnProjectileHit(hit);  // a bomb: quartered, then halved
    hit.shellOrBullet = true;
    object.OnProjectileHit(hit);  // a shell: halved
    hit.subKind = 1;
    object.OnProjectileHit(hit);  // a sub-kind 1 shell spares the plane
    // The first shot gives 40 / 4 = 10, halved to 5; the second gives 40 / 2 = 20; the third adds
    // no entry. The object itself stays undamaged through all three.
    EXPECT_EQ(player.taken, (std::vector<float>{5.0f, 20.0f}));
    EXPECT_FLOAT_EQ(object.Damage(), 0.0f);

    // The same record, now hostile and with the building rule still at 0, reaches the object in
    // full, sub-kind 1 or not.
    hit.hostile = true;
    object.OnProjectileHit(hit);
    EXPECT_FLOAT_EQ(object.Damage(), 40.0f);
    // The counter was never cleared, so 1 proves that the four hits kept from the object were not
    // counted for the player.
    EXPECT_EQ(player.counted, 1);
}

// A bomb's weight picks its explosion at the struck point; other shots start
// the hit effect, and friendly ones leave a collapsing object untouched.
TEST_F(GroundObject, StrikesStartTheirEffectsBeforeTheDamage) {
    // One row is a shot and the calls it should cause. The weights sit on the limits: 109 and 110
    // fall on either side of one, and 500, 1000 and 1500 each already get the bigger explosion.
    struct CASE {
        const char* name;
        bool bomb, exploded, shellOrBullet, hostile;
        float weight;
        int objectClass;
        std::vector<std::string> calls;
    };
    const CASE cases[] = {
        {"109 kg bomb", true, true, false, true, 109, 0, {"effect 23 101 202 72"}},
        {"110 kg bomb", true, true, false, true, 110, 0, {"effect 24 101 202 73"}},
        {"500 kg bomb", true, true, false, true, 500, 0, {"effect 25 101 202 74"}},
        {"1000 kg bomb", true, true, false, true, 1000, 0, {"effect 27 101 202 75"}},
        {"1500 kg bomb", true, true, false, true, 1500, 0, {"effect 43 101 202 75"}},
        {"bomb that did not explode", true, false, false, true, 500, 0, {}},
        {"bullet", false, false, true, true, 0, 0, {"hit effect 8 3 0"}},
        {"exploding shell", false, true, true, true, 0, 0, {"hit effect 9 3 1"}},
        {"exploding rocket", false, true, false, true, 0, 0, {"hit effect 5 3 -1"}},
        {"friendly shell on a collapsing object", false, true, true, false, 0, 2, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const TRN_OBJECT_TYPE type = Type(0, 1000, c.objectClass);
        TRN_OBJECT object(1, record, type, scene.get());
        // Cleared after the object is made, so that only the calls caused by OnHit are compared.
        services.calls.clear();
        GROUND_HIT hit;
        hit.bomb = c.bomb;
        hit.bombWeight = c.weight;
        hit.exploded = c.exploded;
        hit.shellOrBullet = c.shellOrBullet;
        hit.hostile = c.hostile;
        hit.damage = 30;
        // The point is given relative to the object: (1, 2) on an object at (100, 200) makes the
        // explosion appear at 101 202. The 3 is passed through to the hit effect's line.
        object.OnHit(hit, 3, VECTOR3{1, 2, 0});
        EXPECT_EQ(services.calls, c.calls);
        // An empty list alone does not mean that no damage was done. The bomb that did not explode
        // starts no effect yet still costs 30 points, while the friendly shell on the collapsing
        // object costs nothing.
        EXPECT_FLOAT_EQ(object.Damage(), c.calls.empty() && !c.hostile ? 0.0f : 30.0f);
    }
}

TEST_F(GroundObject, CollapsingObjectShowsItsRuinLater) {
    const TRN_OBJECT_TYPE type = Type(0, 10, TRN_OBJECT::kCollapses, "ruin.o6");
    TRN_OBJECT object(3, record, type, scene.get());
    // Destruction by damage sets the state at once but leaves the old model standing and starts a
    // 15000 ms timer. The ruin appears only when that event is dispatched.
    object.TakeDamage(50, nullptr, 0);
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_FALSE(object.IsRuinShown());
    EXPECT_TRUE(object.TimerPending());
    RunTimedEvents(14999);
    EXPECT_FALSE(object.IsRuinShown());
    RunTimedEvents(15000);
    EXPECT_TRUE(object.IsRuinShown());
    EXPECT_FALSE(object.TimerPending());
    EXPECT_EQ(services.calls.back(), "film destroyed 3 1");

    TRN_OBJECT quiet(4, record, type, scene.get());
    // A direct Destroy(1) takes the other path: the ruin shows immediately and no timer is left
    // that could fire later.
    quiet.Destroy(1);
    EXPECT_TRUE(quiet.IsRuinShown());
    EXPECT_FALSE(quiet.TimerPending());
    ASSERT_NE(quiet.AttachedModel(), nullptr);
    EXPECT_TRUE(quiet.Model()->IsHidden());
    EXPECT_FALSE(quiet.AttachedModel()->IsHidden());
    // Restoring hides the ruin model and shows the original again. The ruin stays attached, so its
    // pointer can still be used afterwards.
    quiet.Restore();
    EXPECT_FALSE(quiet.IsRuinShown());
    EXPECT_FALSE(quiet.Model()->IsHidden());
    EXPECT_TRUE(quiet.AttachedModel()->IsHidden());
}

// Two events with the same due time must both survive in the queue; if one replaced the other, its
// object would stay destroyed without ever showing its ruin.
TEST_F(GroundObject, ObjectsCollapsingAtOneTimeAllCollapse) {
    const TRN_OBJECT_TYPE type = Type(0, 10, TRN_OBJECT::kCollapses, "ruin.o6");
    TRN_OBJECT first(1, record, type, scene.get());
    TRN_OBJECT second(2, record, type, scene.get());
    first.TakeDamage(50, nullptr, 0);
    second.TakeDamage(50, nullptr, 0);
    const std::uint32_t due = GAME::TIME_EVENTS::NextDueTime();
    // A later event never raises the earliest due time.
    TRN_OBJECT later(3, record, type, scene.get());
    // The clock is moved forward only while the third object is hit, so its event falls due 1000
    // ms after the other two. Once the clock is back, a dispatch at 15000 reaches exactly the
    // first two and leaves the third waiting.
    GAME::GAME_TIME::State().frameTime += 1000;
    later.TakeDamage(50, nullptr, 0);
    EXPECT_EQ(GAME::TIME_EVENTS::NextDueTime(), due);
    GAME::GAME_TIME::State().frameTime -= 1000;
    RunTimedEvents(15000);
    EXPECT_TRUE(first.IsRuinShown());
    EXPECT_TRUE(second.IsRuinShown());
    EXPECT_FALSE(later.IsRuinShown());
}

// Burning has two phases. The hit starts smoke of kind 39 for 10 seconds with the sound and the
// film's mark; the timer then brings the explosion of kind 16, 60 seconds of smoke of kind 38, and
// ends sound and mark.
TEST_F(GroundObject, BurningObjectBurnsTenSecondsAndRestoreCancelsIt) {
    const TRN_OBJECT_TYPE type = Type(0, 10, TRN_OBJECT::kBurns);
    TRN_OBJECT object(5, record, type, scene.get());
    EXPECT_EQ(object.SmokeKind(), 38);
    EXPECT_EQ(object.DestructionKind(), 16);
    object.TakeDamage(50, nullptr, 0);
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"smoke 100 200 10 39", "burning sound 5 on", "film burning 5 1"}));
    services.calls.clear();
    RunTimedEvents(10000);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"effect 16 100 200 43", "smoke 100 200 60 38",
                                                        "burning sound 5 off", "film burning 5 0"}));
    EXPECT_FALSE(object.BurningSoundPlays());
    TRN_OBJECT again(6, record, type, scene.get());
    again.TakeDamage(50, nullptr, 0);
    again.StartBurningSound();  // the film's word while it burns: still one sound
    again.Restore();
    // Restoring has to cancel the timer as well as the sound. Otherwise the dispatch below would
    // blow up an object that is whole again, and its calls would show in the list.
    EXPECT_FALSE(again.TimerPending());
    EXPECT_FALSE(again.BurningSoundPlays());
    services.calls.clear();
    RunTimedEvents(10000);
    EXPECT_TRUE(services.calls.empty());
    {
        // The sound is started without any damage here, so only the object's destructor is left to
        // switch it off.
        TRN_OBJECT film(7, record, type, scene.get());
        film.StartBurningSound();
    }  // an object going with its sound stops it
    EXPECT_EQ(services.calls, (std::vector<std::string>{"burning sound 7 on", "burning sound 7 off"}));
}

// When its 10 s burn ends, a burnt-out object's blast (strength
// BuildingsLife x value / 100 = 100) reaches the world's other ground
// objects within 300 with 1000 / (1 + 0.0075 d^2), credited to who set it
// burning, even once that attacker is gone; nothing reaches one at 350.
TEST_F(GroundObject, ABurntOutObjectsBlastHurtsItsSurroundingsForItsAttacker) {
    // Value 100 gives the burning object its blast strength, while the sturdy neighbours have 5000
    // points and so survive to have their damage read.
    TRN_OBJECT_TYPE burns = Type(0, 10, TRN_OBJECT::kBurns);
    burns.value = 100;
    const TRN_OBJECT_TYPE sturdy = Type(0, 5000);
    // Puts the object into the world's table, because that is where the blast looks for its
    // victims; an object held only in a local variable would not be found. The table owns it, and
    // the pointer returned is valid until the table is cleared.
    auto place = [&](int number, const TRN_OBJECT_TYPE& type, float x, float y) {
        TRN_OBJECT_RECORD at = record;
        at.position = VECTOR3{x, y, 0};
        WorldTables().groundObjects.push_back(std::make_unique<TRN_OBJECT>(number, at, type, scene.get()));
        return WorldTables().groundObjects.back().get();
    };
    const struct {
        bool withAttacker;
        const char* credit;
    } cases[] = {{true, "4"}, {false, "-3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credit);
        TRN_OBJECT* fire = place(1, burns, 100, 200);
        TRN_OBJECT* near = place(2, sturdy, 200, 200);
        TRN_OBJECT* edge = place(3, sturdy, 100, 490);
        TRN_OBJECT* far = place(4, sturdy, 450, 200);
        {
            // The attacker lives only inside this block. The link checked after it, and the credit
            // in the reports, must therefore not depend on the attacker still existing.
            ATTACKER attacker;
            fire->TakeDamage(50, c.withAttacker ? &attacker : nullptr, 2);
        }  // the plane is gone before the burn ends
        ASSERT_EQ(fire->AttackerLinked(), c.withAttacker);
        // Switched on only after the fire was lit. In a networked game TakeDamage merely reports,
        // so with the switch set earlier the object would never have started to burn.
        services.network = true;  // the server's damage reports show the credit
        services.calls.clear();
        RunTimedEvents(10000);
        EXPECT_FALSE(fire->AttackerLinked());
        const std::string credit = std::string("damage ") + c.credit;
        std::vector<std::string> damages;
        // rfind with position 0 tests for a prefix, which drops the explosion, smoke and sound
        // lines that share the list.
        for (const std::string& call : services.calls)
            if (call.rfind("damage", 0) == 0)
                damages.push_back(call);
        // At distance 100 the damage is 1000 / (1 + 75) = 13.16, reported as 13; at 290 it is 1000
        // / 631.75 = 1.58, reported as 1. The object at 350 has no line. Without an attacker the
        // credit is the negative of camp plus one, so camp 2 gives -3.
        EXPECT_EQ(damages, (std::vector<std::string>{credit + " 2 13", credit + " 3 1"}));
        services.network = false;
        EXPECT_EQ(near->Damage(), 0.0f);  // a networked game's server decides
        (void)edge, (void)far;
        // Removes this round's objects so that the next round's blast does not find them as
        // further victims.
        WorldTables().groundObjects.clear();
    }
    // Offline the neighbours keep the damage; one it destroys counts for the
    // player who set the fire (no network id offline).
    TRN_OBJECT* fire = place(1, burns, 100, 200);
    TRN_OBJECT* near = place(2, sturdy, 200, 200);
    const TRN_OBJECT_TYPE weak = Type(0, 10);  // objects keep their type by address
    // At distance 50 the blast is 1000 / (1 + 18.75), about 50.6, far above the 10 points this
    // object can take.
    TRN_OBJECT* shed = place(3, weak, 150, 200);
    {
        ATTACKER player;
        player.id = -1;
        fire->TakeDamage(50, &player, 2);
    }
    services.calls.clear();
    RunTimedEvents(10000);
    EXPECT_NEAR(near->Damage(), 1000.0f / 76.0f, 1e-3f);
    EXPECT_TRUE(shed->IsDestroyed());
    EXPECT_NE(std::find(services.calls.begin(), services.calls.end(), "player destroyed 3"),
              services.calls.end());
    EXPECT_FLOAT_EQ(TRN_OBJECT::BlastDamage(100, 300.5f), 0.0f);
    // Cleared while the three types still exist, since the objects refer to them by address and
    // the fixture does not empty the table.
    WorldTables().groundObjects.clear();
}

TEST_F(GroundObject, RepairBringsItBackAndAnotherHitRejoinsTheList) {
    const TRN_OBJECT_TYPE type = Type(0, 10);
    TRN_OBJECT object(1, record, type, scene.get());
    // The full 20 points are kept although 10 were enough to destroy the object, so repair has to
    // work off the whole sum.
    object.TakeDamage(20, nullptr, 0);
    ASSERT_TRUE(object.IsDestroyed());
    EXPECT_EQ(TRN_OBJECT::DamagedCount(), 1);
    // 60 points a minute at 100 %: 19 of 20 points in 19 s.
    TRN_OBJECT::RepairDamaged(19000);
    // One point of damage is well below the strength of 10, yet the object remains destroyed: it
    // returns only when its damage has been repaired down to nothing.
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_NEAR(object.Damage(), 1.0f, 1e-3f);
    TRN_OBJECT::RepairDamaged(1000);
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_FALSE(object.IsDamaged());
    // A whole object leaves the list of damaged ones, which is shared by the class. The next hit
    // has to enter it again, or it would never be repaired.
    EXPECT_EQ(TRN_OBJECT::DamagedCount(), 0);
    object.TakeDamage(3, nullptr, 0);
    EXPECT_TRUE(object.IsDamaged());
    EXPECT_EQ(TRN_OBJECT::DamagedCount(), 1);
}

TEST_F(GroundObject, NetworkGameOnlyReportsTheDamage) {
    services.network = true;
    const TRN_OBJECT_TYPE type = Type(1, 10);
    TRN_OBJECT object(9, record, type, scene.get());
    ATTACKER attacker;
    attacker.id = 12;
    // The return value is still 1 although nothing changes locally. Armour is taken off first and
    // the fraction dropped: 30.7 - 1 = 29.7 is reported as 29.
    EXPECT_EQ(object.TakeDamage(30.7f, &attacker, 0), 1);
    attacker.id = -1;
    // An attacker without a network id causes no report. The second line in the list comes from
    // the last call, where no attacker is given and camp 3 becomes -4.
    object.TakeDamage(30, &attacker, 0);
    object.TakeDamage(30, nullptr, object.Camp());  // its own camp: nothing
    object.TakeDamage(30, nullptr, 3);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"damage 12 9 29", "damage -4 9 29"}));
    EXPECT_FALSE(object.IsDestroyed());
    EXPECT_FALSE(object.IsDamaged());
}

TEST_F(GroundObject, WindSockAndTreeAreKnownByTheirModel) {
    TRN_OBJECT_TYPE sock = Type(0, 10, TRN_OBJECT::kWindSock);
    std::strcpy(sock.model, "windsock.o6");
    TRN_OBJECT object(1, record, sock, scene.get());
    ASSERT_NE(object.Model(), nullptr);
    // Controllers are looked up by their class name as text, and that name is what makes the
    // static_cast below valid. The rudder is found because PLACING_WORLD named the child "Rudder".
    OBJECT::CONTROLLERS found;
    object.Model()->CollectControllers("WIND_SOCK_DRAW_CNTRL", found);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_NE(static_cast<WIND_SOCK_DRAW_CNTRL*>(found[0])->Rudder(), nullptr);

    TRN_OBJECT_TYPE tree = Type(0, 10);
    // Only the model name differs from an ordinary building's type, so the tree is recognised by
    // that name and not by its object class.
    std::strcpy(tree.model, "BigDerevo2.o6");
    EXPECT_TRUE(TRN_OBJECT(2, record, tree, scene.get()).IsTree());
    EXPECT_FALSE(object.IsTree());
}

// The installed weather's wind, the same everywhere.
class STEADY_WEATHER : public WORLD_WEATHER {
public:
    // Left open so that a test can turn the wind in the middle of a run. FreeWind and WindAt both
    // answer from it and so cannot disagree.
    VECTOR3 wind{0, 0, 0};
    void FreeWind(float& x, float& north) override { x = wind.x, north = wind.y; }
    float WindStrengthLimit() override { return 0.0f; }
    VECTOR3 WindAt(const VECTOR3&) override { return wind; }
    void SetWindClock(std::uint32_t) override {}
    bool InClouds(const VECTOR3&) override { return false; }
    float ViewRangeFactor() override { return 6.0f; }
    void ReplaceWind(const char*, const char*) override {}
    void RebuildWeather() override {}
    void SetCloudsVisible(bool) override {}
};

// A wind sock made with the world samples the weather's wind (not the
// engine's environment wind) and points its sock downwind, whatever way the
// object faces; 20 s later it follows the changed wind.
TEST_F(GroundObject, AWindSockPointsWithTheWeathersWind) {
    STEADY_WEATHER weather;
    weather.wind = VECTOR3{10, 0, 0};
    GAME::Install<WORLD_WEATHER>(weather);
    // Deliberately blows in another direction than the weather. If the sock read this wind
    // instead, its axis would point along -y and the first check would fail.
    EnvironmentWind() = VECTOR3{0, -10, 0};
    std::uint32_t now = 5000;
    // A static can be read in a lambda without being captured, which keeps the lambda convertible
    // to a plain function pointer. The test moves time by changing the local value behind it.
    static std::uint32_t* clock = &now;
    GAME::GAME_TIME::SetSystemClock([] { return *clock; }, [](std::uint32_t) {});
    TRN_OBJECT_TYPE type = Type(0, 10, TRN_OBJECT::kWindSock);
    std::strcpy(type.model, "windsock.o6");
    record.forward = VECTOR3{-1, 0, 0};  // facing west
    TRN_OBJECT sock(1, record, type, scene.get());
    OBJECT::CONTROLLERS found;
    sock.Model()->CollectControllers("WIND_SOCK_DRAW_CNTRL", found);
    ASSERT_EQ(found.Count(), 1);
    auto* controller = static_cast<WIND_SOCK_DRAW_CNTRL*>(found[0]);
    // Runs one step of the controller and then reads row 1 of the rudder's world matrix, the row
    // that holds the y axis. Reading the world matrix includes the object's own turn to the west,
    // so the result can be compared with the wind directly.
    auto sockAxis = [&] {  // where the rudder's sock (its y axis) points in the world
        EXPECT_EQ(controller->Process(*sock.Model()), 1);
        MATRIX4 world;
        controller->Rudder()->GetWorldMatrix(world);
        return VECTOR3{world.m[1][0], world.m[1][1], world.m[1][2]};
    };
    VECTOR3 axis = sockAxis();
    EXPECT_NEAR(axis.x, 1.0f, 1e-4f);  // 10 m/s: straight out, downwind
    EXPECT_NEAR(axis.y, 0.0f, 1e-4f);
    EXPECT_NEAR(axis.z, 0.0f, 1e-4f);
    weather.wind = VECTOR3{0, 10, 0};
    // The first sample was taken at 5000. At 25000 exactly 20000 ms have passed and the old wind
    // still holds; one more millisecond brings the new sample.
    now += 20000;
    EXPECT_NEAR(sockAxis().x, 1.0f, 1e-4f);  // not yet sampled again
    now += 1;
    axis = sockAxis();
    EXPECT_NEAR(axis.x, 0.0f, 1e-4f);
    EXPECT_NEAR(axis.y, 1.0f, 1e-4f);
    // The weather and the clock value are locals of this test, and the fixture does not reset what
    // was installed here. Everything is undone before they go out of scope, or a later test would
    // read them after their end.
    GAME::Remove<WORLD_WEATHER>();
    EnvironmentWind() = VECTOR3{0, 0, 0};
    GAME::GAME_TIME::Reset();
    WIND_SOCK_DRAW_CNTRL::SetWindSource(nullptr);
}

TEST_F(GroundObject, UnknownProductionNumberIsFatal) {
    WorldRules().hasGameDefinition = true;
    TRN_OBJECT_TYPE type = Type(0, 10);
    type.production = 2005;
    // The handler throws instead of ending the program, which lets the constructor be left and the
    // text be read here.
    const auto previous = CORE::SetFatalHandler([](const char* text) { throw std::runtime_error(text); });
    EXPECT_NO_THROW(TRN_OBJECT(1, record, type, scene.get()));
    type.production = 3001;
    std::string message;
    try {
        TRN_OBJECT object(1, record, type, scene.get());
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    // Put back before the last check so that a later fatal error is not turned into an exception.
    // If no error was raised, the message is empty and the check fails.
    CORE::SetFatalHandler(previous);
    EXPECT_NE(message.find("Incorrect Production Number 3001"), std::string::npos) << message;
}

}  // namespace

// The guns take an object as a target while its value counts (value x
// BuildingsScore / 100 above 1) and it stands; ground movement keeps it as
// an obstacle from its construction to its end, filed afresh when its
// bounds change.
TEST_F(GroundObject, FilesItselfAsTargetAndObstacle) {
    // The limit is strict: 4 at 25 percent gives 1, which is not above 1, while 2 at 100 percent
    // is enough. The obstacle filing does not depend on the value and is expected in every row.
    const struct {
        const char* name;
        int value, score;
        bool target;
    } cases[] = {
        {"value 50", 50, 100, true}, {"value 1 counts no more than 1", 1, 100, false},
        {"value 2", 2, 100, true},   {"value 4 at 25 percent", 4, 25, false},
        {"value 0", 0, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the object and destroyed after it, so it receives the filings of the
        // constructor as well as the withdrawals of the destructor.
        RECORDING_GROUND_REGISTRIES registries;
        BuildingRules().score = c.score;
        TRN_OBJECT_TYPE type = Type(0, 10, TRN_OBJECT::kPlain, "ruin.o6");
        type.value = c.value;
        {
            TRN_OBJECT object(1, record, type, scene.get());
            ASSERT_EQ(registries.targets.count(&object), c.target ? 1u : 0u);
            if (c.target) {
                EXPECT_FLOAT_EQ(registries.targets[&object].x, 100.0f);
            }
            // The box 20 x 10 around the model's origin, on the ground at the object.
            ASSERT_EQ(registries.obstacles.count(&object), 1u);
            EXPECT_FLOAT_EQ(registries.obstacles[&object].x, 100.0f);
            EXPECT_FLOAT_EQ(registries.obstacles[&object].y, 200.0f);
            EXPECT_FLOAT_EQ(object.ObstacleHalfExtents().x, 10.0f);
            EXPECT_FLOAT_EQ(object.ObstacleHalfExtents().y, 5.0f);

            object.Destroy(1);
            EXPECT_EQ(registries.targets.count(&object), 0u);
            // The ruin gets the same box from the fixture's loader, so the bounds could not reveal
            // a new filing; the number of filings does. One comes from construction, one from the
            // ruin, one from the restored model.
            EXPECT_EQ(registries.obstacleFilings, 2) << "refiled with the ruin's bounds";
            object.Restore();
            EXPECT_EQ(registries.targets.count(&object), c.target ? 1u : 0u);
            EXPECT_EQ(registries.obstacleFilings, 3);
        }
        // The object is gone here. An entry left behind would be a pointer to a destroyed object
        // in the hands of the guns or of ground movement.
        EXPECT_TRUE(registries.targets.empty());
        EXPECT_TRUE(registries.obstacles.empty());
    }
}

// Its gunners drop it when it changes side or leaves the tree.
TEST_F(GroundObject, ChangingSideDropsTheGunnersAimingAtIt) {
    RECORDING_GROUND_REGISTRIES registries;
    TRN_OBJECT_TYPE type = Type(0, 10);
    type.value = 50;
    TRN_OBJECT object(1, record, type, scene.get());
    // Construction may already have caused drops, so the later counts are compared with this
    // number and not with zero.
    const int atStart = registries.drops[&object];
    // Changes the side of the object alone. The scene's camp stays 1, which is why the side bits
    // checked at the end are still those of camp 1.
    object.SetSide(2);
    EXPECT_EQ(registries.drops[&object], atStart + 1);
    object.Destroy(1);
    EXPECT_EQ(registries.drops[&object], atStart + 2);
    // To the guns: the side bit of the scene's camp, its priority by value.
    EXPECT_EQ(object.SideBits(), 1u << 1);
    EXPECT_EQ(object.Priority(), 50);
}

// A runway's model is only scenery: placed with x = direction x up and
// y = up x x, filed nowhere.
TEST_F(GroundObject, DecorationIsPlacedAndFiledNowhere) {
    RECORDING_GROUND_REGISTRIES registries;
    TRN_OBJECT_TYPE type = Type(0, 10);
    type.value = -1;
    // Both directions are given with lengths other than 1 to show that they are normalised. (0, 2,
    // 0) x (0, 0, 3) is (6, 0, 0), which becomes the x axis (1, 0, 0); up x x then gives (0, 1,
    // 0).
    record.forward = VECTOR3{0, 2, 0};
    record.up = VECTOR3{0, 0, 3};
    // The tag selects a constructor that takes no scene, so such an object belongs to no camp's
    // scene.
    TRN_OBJECT object(TRN_OBJECT::DECORATION{}, 7, record, type);
    EXPECT_TRUE(object.IsDecoration());
    EXPECT_TRUE(registries.targets.empty());
    EXPECT_TRUE(registries.obstacles.empty());
    ASSERT_NE(object.Model(), nullptr);
    const MATRIX4& m = object.Model()->localMatrix;
    // The rows are the x, y and z axes and then the position, taken unchanged from the record.
    const float expected[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {100, 200, 0}};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(m.m[r][k], expected[r][k]) << r << "," << k;
}

// Its flag shows its camp from the start, and the new one when its scene
// changes hands.
TEST_F(GroundObject, FlagShowsTheCampOfItsScene) {
    TRN_OBJECT_TYPE type = Type(0, 10);
    std::strcpy(type.model, "flagpole.o6");
    // The object has to stand in the world's table, because the scene's change of camp reaches its
    // objects through it. The frame index is the camp number itself.
    WorldTables().groundObjects.push_back(std::make_unique<TRN_OBJECT>(1, record, type, scene.get()));
    const TRN_OBJECT& object = *WorldTables().groundObjects.back();
    EXPECT_EQ(FlagFrame(object), 1);
    scene->SetCamp(3);
    EXPECT_EQ(FlagFrame(object), 3);
    // Emptied before the local type ends, since the object in the table still refers to it.
    WorldTables().groundObjects.clear();
}

// The shells a site fires.
class RECORDING_SITE_SERVICES : public AA_SITE_SERVICES {
public:
    // Current for its own lifetime only, so the loop can make a fresh one for each kind of gun and
    // start with an empty list.
    RECORDING_SITE_SERVICES() { SetCurrent(this); }
    ~RECORDING_SITE_SERVICES() override { SetCurrent(nullptr); }
    RECORDING_SITE_SERVICES(const RECORDING_SITE_SERVICES&) = delete;
    RECORDING_SITE_SERVICES& operator=(const RECORDING_SITE_SERVICES&) = delete;
    void FireShell(ANTIAIRCRAFT&, const VECTOR3&, const VECTOR3&, const VECTOR3&,
                   const AA::SHOT& shot) override {
        shells.push_back(shot);
    }
    std::vector<AA::SHOT> shells;
};

// A light site's tracer every third shell, the heavier kinds' every shell;
// the shell past the clip pauses the gun 2000 ms.
TEST_F(GroundObject, SiteFiresTracersAndPausesAfterItsClip) {
    // The shell counts include the one past the clip, so the clips hold 60, 40 and 25. For the
    // light gun every third of 61 shells makes 20 tracers; for the other two the tracers equal the
    // shells.
    const struct { int kind, tracers, clipShells; } cases[] = {{1, 20, 61}, {2, 41, 41}, {3, 26, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Hides the fixture's recorder of the same name inside the loop; the shells are counted in
        // this one.
        RECORDING_SITE_SERVICES services;
        TRN_OBJECT_TYPE type = Type(0, 10);
        type.antiAircraft = c.kind;
        ANTIAIRCRAFT site(1, record, type, scene.get());
        const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
        // Fires exactly the clip, after which the gun must still be ready. The frame time stands
        // still, so the pause begun by the next shell starts at the same moment and ends exactly
        // 2000 ms later.
        for (int shot = 0; shot < c.clipShells - 1; ++shot) site.FireShot({}, {}, {0, 1, 0}, 0.5f);
        EXPECT_TRUE(site.GunReady(now));
        site.FireShot({}, {}, {0, 1, 0}, 0.5f);
        EXPECT_FALSE(site.GunReady(now + 1999));
        EXPECT_TRUE(site.GunReady(now + 2000));
        int tracers = 0;
        for (const AA::SHOT& shot : services.shells) tracers += shot.tracer ? 1 : 0;
        EXPECT_EQ(tracers, c.tracers);
        ASSERT_EQ(services.shells.size(), static_cast<std::size_t>(c.clipShells));
    }
}

// The crews hear of every site made and gone.
TEST_F(GroundObject, SiteCrewsHearOfSitesMadeAndGone) {
    struct CREWS : AA_SITE_CREWS {
        void SiteMade(ANTIAIRCRAFT& site) override { made.push_back(&site); }
        void SiteGone(ANTIAIRCRAFT& site) override { gone.push_back(&site); }
        std::vector<ANTIAIRCRAFT*> made, gone;
    } crews;
    // Set before the first site is made, because the crews are told from the constructor.
    AA_SITE_CREWS::SetCurrent(&crews);
    TRN_OBJECT_TYPE type = Type(0, 10);
    type.antiAircraft = 1;
    // Kept only to compare addresses; the site it points to no longer exists when the comparison
    // is made.
    const ANTIAIRCRAFT* at = nullptr;
    {
        ANTIAIRCRAFT site(1, record, type, scene.get());
        at = &site;
        EXPECT_EQ(crews.made, (std::vector<ANTIAIRCRAFT*>{&site}));
        EXPECT_TRUE(crews.gone.empty());
    }
    ASSERT_EQ(crews.gone.size(), 1u);
    EXPECT_EQ(crews.gone[0], at);
    // A played film's sites are the film's to aim: no crew hears of them.
    const FILM_WORLD_RULES film{true, 4};
    SetFilmWorldRules(&film);
    crews.made.clear();
    { ANTIAIRCRAFT site(2, record, type, scene.get()); }
    // Both this pointer and the crews refer to locals, so they are cleared before the test ends.
    SetFilmWorldRules(nullptr);
    EXPECT_TRUE(crews.made.empty());
    AA_SITE_CREWS::SetCurrent(nullptr);
}

// A site's gun goes off with it and back with it; a new side pauses it
// 500 to 1523 ms; with InvincibleAA it takes no damage.
TEST_F(GroundObject, SiteGunFollowsTheSitesState) {
    TRN_OBJECT_TYPE type = Type(0, 10);
    type.antiAircraft = 3;
    ANTIAIRCRAFT site(1, record, type, scene.get());
    const std::uint32_t now = GAME::GAME_TIME::GetFrameTime();
    EXPECT_TRUE(site.GunReady(now));
    site.SetSide(2);
    // The length of the pause varies, so the checks sit outside its range: at 499 ms no possible
    // pause is over, and at 1524 ms every one is.
    EXPECT_FALSE(site.GunReady(now + 499));
    EXPECT_TRUE(site.GunReady(now + 1524));
    site.Destroy(1);
    // 5000 ms lies beyond any pause from the change of side, so only the destroyed state can keep
    // the gun silent. The same moment is used again after the restore to show that the state made
    // the difference.
    EXPECT_FALSE(site.GunReady(now + 5000));
    site.Restore();
    EXPECT_TRUE(site.GunReady(now + 5000));
    BuildingRules().invincibleAA = true;
    EXPECT_EQ(site.TakeDamage(50, nullptr, 0), 0);
    // The flak skill is held to the timing tables' levels.
    WorldRules().flakSkill = 9;
    // The rule is changed after the site was made and still takes effect, held down from 9 to 6.
    EXPECT_EQ(site.SkillLevel(), 6);
}

// The aiming frame: the gun's forward and up at turn 90 degrees and
// elevation 0 on an unturned site, with the site as pivot.
TEST_F(GroundObject, SiteAimingFrameFollowsTurnAndElevation) {
    TRN_OBJECT_TYPE type = Type(0, 10);
    type.antiAircraft = 1;
    ANTIAIRCRAFT site(1, record, type, scene.get());
    // The arguments are sine and cosine of the turn, then sine and cosine of the elevation: 1, 0
    // for 90 degrees and 0, 1 for level.
    site.SetAim(1, 0, 0, 1);
    const AA::AIM_FRAME frame = site.AimingFrame();
    // Forward turns from +y to +x, so a positive turn is clockwise seen from above. With up still
    // +z, forward x up gives (0, -1, 0), the frame's x axis.
    EXPECT_NEAR(frame.y.x, 1.0f, 1e-6f);
    EXPECT_NEAR(frame.z.z, 1.0f, 1e-6f);
    EXPECT_NEAR(frame.x.y, -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(frame.origin.x, 100.0f);
}

// The gunner's ground search: enemies only, within the kind's ground range
// (550 for a light gun), the highest priority first.
TEST_F(GroundObject, SiteFindsTheWeightiestEnemyWithinItsGroundRange) {
    // The search needs a registry in which the objects file themselves as targets. It is made
    // first so that it outlives them.
    RECORDING_GROUND_REGISTRIES registries;
    TRN_OBJECT_TYPE gunType = Type(0, 10);
    gunType.antiAircraft = 1;
    ANTIAIRCRAFT site(1, record, gunType, scene.get());
    EXPECT_EQ(site.FindGroundTarget(), nullptr);
    SCENE_INSTANCE enemyRecord;
    enemyRecord.campCode = 2;
    TRN_SCENE enemyScene(1, enemyRecord, nullptr);
    TRN_OBJECT_TYPE depot = Type(0, 10), hut = Type(0, 10);
    depot.value = 40;
    hut.value = 10;
    TRN_OBJECT_RECORD near = record, far = record;
    // 500 lies within the light gun's 550 and 600 beyond it. The friendly and the distant object
    // have the same value as the expected target, so only camp and range can rule them out.
    near.position.x += 500;
    far.position.x += 600;
    TRN_OBJECT friendly(2, near, depot, scene.get());
    TRN_OBJECT small(3, near, hut, &enemyScene);
    TRN_OBJECT big(4, near, depot, &enemyScene);
    TRN_OBJECT distant(5, far, depot, &enemyScene);
    EXPECT_EQ(site.FindGroundTarget(), &big);
    // A destroyed object withdraws itself from the targets, and the search falls back to the next
    // highest priority, 10.
    big.Destroy(1);
    EXPECT_EQ(site.FindGroundTarget(), &small);
    EXPECT_EQ(friendly.SideBits() & site.EnemyMask(), 0u);
}
