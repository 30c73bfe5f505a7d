// ZW structures: group replacement, piece parameters, breaking, falling and
// the respawn command.

#include "worldfx/zw_destruction.h"

#include <gtest/gtest.h>

#include "console/language/console_registry.h"
#include "destruction_test_support.h"

using namespace DESTRUCTION_TEST;

namespace {

class ZwTest : public DestructionTest {
protected:
    void SetUp() override {
        DestructionTest::SetUp();
        // The flag is a static of the program, and a test that destroys something leaves it at 1;
        // the first strike of the next test would then be held to the limit of 50 damage.
        ZwDestructionSeen() = 0;
    }

    // "Scene Root" with a C_ZW_PATH read from the file text and one group.
    void Build(const char* pathFile, const char* groupValue) {
        root.reset(MakeObject("Scene Root"));
        auto path = ReadKeywordFile("C_ZW_PATH", pathFile);
        // The controller is attached while the root has no children yet, so its Attach finds no
        // group files to load.
        root->controllers.AddAttached(*path, false, *root);
        group = root->AdoptChild(MakeObject("group", {{"zw_group", groupValue}}));
    }
    // A breakable version of the group with one piece.
    void PutGroupFile(const char* file,
                      std::initializer_list<std::pair<const char*, const char*>> piece = {}) {
        OBJECT_HOLDER model(MakeObject("group2"));
        model->AdoptChild(MakeObject("piece", piece));
        Models()[file] = std::move(model);
    }
    // ZwApplyDamage only queues the new group, so this returns null until the root's controllers
    // have been processed.
    OBJECT* AddedGroup() {
        for (OBJECT* child : root->children)
            if (child != group)
                return child;
        return nullptr;
    }

    OBJECT_HOLDER root;
    OBJECT* group = nullptr;
};

ZW2_CONTROLLER* Zw2(OBJECT& object) {
    return FindZwController<ZW2_CONTROLLER>(object);
}

}  // namespace

TEST_F(ZwTest, TheFirstStrikeReplacesTheGroupByItsFileUnderThePath) {
    struct CASE {
        const char* pathFile;
        const char* value;
        const char* loaded;
    };
    // The first case takes the first list item and the default path, the second a path from the
    // file, and in the third the backslash in the item keeps the path out.
    const CASE cases[] = {
        {"", "house1.o6, x", "OBJECTS\\ZW\\house1.o6"},
        {"path = 'P\\'", "house1.o6", "P\\house1.o6"},
        {"", "OTHER\\house2.o6", "OTHER\\house2.o6"},
    };
    for (const CASE& c : cases) {
        Models().clear();
        ZwDestructionSeen() = 0;
        PutGroupFile(c.loaded);
        Build(c.pathFile, c.value);
        // The result is 0 even though the group is replaced: it tells whether a piece took the
        // damage, and here the strike meets none.
        EXPECT_EQ(ZwApplyDamage(*root, *group, VECTOR3{0, 0, 100}, VECTOR3{0, 0, 0}, 1.0f), 0) << c.value;
        EXPECT_TRUE(group->IsHidden()) << c.value;
        root->ProcessControllers();
        OBJECT* added = AddedGroup();
        ASSERT_NE(added, nullptr) << c.value;
        EXPECT_EQ(added->robject->name, "group2");
        // Every object below the new group knows the path.
        EXPECT_NE(FindZwController<ZW_PATH_CONTROLLER>(*added->children.First()->value), nullptr);
    }
}

TEST_F(ZwTest, LaterStrikesBelowFiftyLeaveGroupsAlone) {
    PutGroupFile("OBJECTS\\ZW\\h.o6");
    Build("", "h.o6");
    // Set by hand to stand for an earlier strike. From then on 49 is refused and exactly 50 is
    // enough.
    ZwDestructionSeen() = 1;
    EXPECT_EQ(ZwApplyDamage(*root, *group, VECTOR3{0, 0, 100}, VECTOR3{0, 0, 0}, 49.0f), 0);
    EXPECT_FALSE(group->IsHidden());
    EXPECT_EQ(ZwApplyDamage(*root, *group, VECTOR3{0, 0, 100}, VECTOR3{0, 0, 0}, 50.0f), 0);
    EXPECT_TRUE(group->IsHidden());
    // A group file that does not load changes nothing.
    Build("", "missing.o6");
    EXPECT_EQ(ZwApplyDamage(*root, *group, VECTOR3{0, 0, 100}, VECTOR3{0, 0, 0}, 100.0f), 0);
    EXPECT_FALSE(group->IsHidden());
}

TEST_F(ZwTest, PieceParametersSetTheController) {
    // One ZW_EXPLODE value fills both explosions, with the path in front of the file and a power
    // of 35. The parameter names in different case show that the lookup ignores case, and the drop
    // patterns lose the spaces around them.
    OBJECT_HOLDER piece(MakeObject("piece", {{"ZW_EXPLODE", "f.o6, 35, active"},
                                             {"ZW_MASS", "1000"},
                                             {"ZW_DROP", " a* , b "},
                                             {"zw_drop_wait", "0.5"}}));
    ZwCreatePiece(*piece, "P\\");
    ZW2_CONTROLLER* zw = Zw2(*piece);
    ASSERT_NE(zw, nullptr);
    EXPECT_EQ(zw->groundExplosion, "P\\f.o6");
    EXPECT_EQ(zw->breakExplosion, "P\\f.o6");
    EXPECT_EQ(zw->groundPower, 35.0f);
    EXPECT_EQ(zw->breakPower, 35.0f);
    EXPECT_EQ(zw->explodeOnBreak, 1);
    EXPECT_FLOAT_EQ(zw->fallAcceleration, 9.8f);
    ASSERT_EQ(zw->drops.Count(), 2);
    EXPECT_EQ(zw->drops[0], "a*");
    EXPECT_EQ(zw->drops[1], "b");
    EXPECT_FLOAT_EQ(static_cast<float>(zw->dropWait), 0.5f);
    EXPECT_EQ(zw->armour, 19.0f);
    EXPECT_EQ(zw->unmovable, 0);
}

TEST_F(ZwTest, APieceBreaksAfterNineteenDamageAndItsBodyFallsAtTheMassRate) {
    Build("", "h.o6");
    OBJECT* piece = group->AdoptChild(MakeObject("piece", {{"ZW_MASS", "1000"}}));
    piece->SetLocalMatrix(At(0, 0, 100));
    root->controllers.AddAttached(ZW_HELPER(), false, *root);
    ZwCreatePiece(*piece, "");
    ZW2_CONTROLLER* zw = Zw2(*piece);
    // A damage of 18.99 leaves about 0.01 of the armour of 19, so the piece still stands after its
    // step; the next 0.01 uses it up. ZwApplyDamage only lowers the armour, and the state changes
    // in Process.
    EXPECT_EQ(ZwApplyDamage(*root, *piece, VECTOR3{0, 0, 200}, VECTOR3{0, 0, 0}, 18.99f), 1);
    SetTime(100.01);
    EXPECT_EQ(zw->Process(*piece), 1);
    EXPECT_EQ(zw->state, ZW2_CONTROLLER::STANDING);
    ZwApplyDamage(*root, *piece, VECTOR3{0, 0, 200}, VECTOR3{0, 0, 0}, 0.01f);
    SetTime(100.02);
    EXPECT_EQ(zw->Process(*piece), 1);
    EXPECT_EQ(zw->state, ZW2_CONTROLLER::BROKEN);
    EXPECT_EQ(zw->hidePending, 1);
    EXPECT_EQ(ZwDestructionSeen(), 1);

    // The falling body is a separate object that reaches the scene's list through a queue, so it
    // is looked up after Flush.
    Flush();
    ASSERT_EQ(scene->GetCamDependedObjects().Count(), 1);
    OBJECT* body = scene->GetCamDependedObjects().First()->value;
    ZW2_CONTROLLER* falling = Zw2(*body);
    ASSERT_NE(falling, nullptr);
    EXPECT_EQ(falling->state, ZW2_CONTROLLER::FALLING);
    const float start = body->localMatrix.m[3][2];
    // Ten steps of 0.1 s make one second: the speed ends at 9.8 and the way at 0.5 * 9.8 = 4.9,
    // however the second is split.
    for (int step = 1; step <= 10; ++step) {
        SetTime(100.02 + step * 0.1);
        EXPECT_EQ(falling->Process(*body), 1);
    }
    EXPECT_NEAR(start - body->localMatrix.m[3][2], 0.5f * 9.8f, 1e-3f);
    EXPECT_NEAR(falling->fallSpeed, 9.8f, 1e-4f);
    // On the ground it stops.
    SetTime(200.0);
    EXPECT_EQ(falling->Process(*body), 0);
    EXPECT_EQ(body->localMatrix.m[3][2], 0.0f);

    // The intact piece hides at its next step and goes after its drop timeout.
    SetTime(200.1);
    EXPECT_EQ(zw->Process(*piece), 0);
    EXPECT_TRUE(piece->IsHidden());
}

TEST_F(ZwTest, RespawnRestoresHiddenObjectsAndRemovesAddedOnes) {
    EXPECT_EQ(CONSOLE::FindVariable("zw2_respawn"), nullptr);
    PutGroupFile("OBJECTS\\ZW\\h.o6");
    Build("", "h.o6");
    ZwApplyDamage(*root, *group, VECTOR3{0, 0, 100}, VECTOR3{0, 0, 0}, 1.0f);
    root->ProcessControllers();
    ASSERT_NE(AddedGroup(), nullptr);
    CONSOLE::REGISTER_VARIABLE* command = CONSOLE::FindVariable("zw2_respawn");
    ASSERT_NE(command, nullptr);
    command->Invoke("");
    // The first pass shows the old group again and queues the added one for removal; the helper
    // takes it out in the second. With it goes the last respawn controller, and the command with
    // that.
    root->ProcessControllers();
    EXPECT_FALSE(group->IsHidden());
    root->ProcessControllers();
    EXPECT_EQ(AddedGroup(), nullptr);
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(CONSOLE::FindVariable("zw2_respawn"), nullptr);
}

TEST_F(ZwTest, DensParametersOfOtherObjectsPlaceABombOrAWreck) {
    PutGroupFile("wreck.o6");
    OBJECT_HOLDER holder(MakeObject("holder"));
    // The holder has no C_ZW_PATH, so the wreck is loaded by its plain name and added at once,
    // without a helper: two children right after the call.
    OBJECT* tank = holder->AdoptChild(MakeObject("tank", {{"DENS_UNMOVABLE", "wreck.o6"}}));
    OBJECT_HOLDER bare(MakeObject("plain"));
    EXPECT_EQ(ZwApplyDamage(*holder, *tank, VECTOR3{0, 0, 1}, VECTOR3{0, 0, 0}, 10.0f), 1);
    EXPECT_TRUE(tank->IsHidden());
    EXPECT_EQ(holder->GetChildCount(), 2);
    EXPECT_EQ(ZwApplyDamage(*bare, *bare, VECTOR3{0, 0, 1}, VECTOR3{0, 0, 0}, 10.0f), 0);

    // A DENS_BOMB without items ends the call with 0 before a bomb is placed.
    OBJECT_HOLDER empty(MakeObject("e", {{"DENS_BOMB", ""}}));
    EXPECT_EQ(ZwApplyDensParams(*empty, *empty, 10.0f, nullptr), 0);
}
