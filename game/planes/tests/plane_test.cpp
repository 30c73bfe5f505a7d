// Planes of the game data's first type: built, named, placed by the unit
// factory and destroyed, with the scene's answers and the models faked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/framework/unit_factory.h"
#include "base/testing/scoped_interface.h"
#include "defs/testing/cost_table_message.h"
#include "files/read_file_system.h"
#include "files/tests/fatal_catcher.h"
#include "flight/elements/fuselage_element.h"
#include "flight/elements/wing_element.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/testing/fake_plane_scene.h"
#include "render/shaders/render_pass.h"
#include "render/testing/fake_renderer_resources.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/view/lod.h"
#include "world/objects/object_models.h"

namespace {

using PLANES::PLANE;

// Models made in code: a root carrying a level-of-detail controller.
struct CODE_MODELS : OBJECT_MODELS {
    // Keeps the names in call order, so a test that compares the whole vector also proves how many
    // loads took place.
    std::vector<std::string> loaded;
    OBJECT* Load(const char* fileName, int) override {
        loaded.push_back(fileName);
        auto* model = new OBJECT;
        // The controller is on the model from the start, so a model found without it after a plane
        // is made shows that making the plane took it off.
        model->controllers.PushBack(LODC());
        return model;
    }
};

// An owner with a fixed place for units made by the factory. Its side is 0, so a unit that comes
// out with side 3 or 2 cannot have taken it from the owner.
struct AT_POINT : AI::UNITI {
    const char* GetName() const override { return "owner"; }
    int GetSide() const override { return 0; }
    VECTOR3 GetPosition() const override { return {100, 200, 30}; }
};

// Walks the root's own controller list and does not look into child objects, which is enough
// because CODE_MODELS puts the controller on the root.
bool HasLod(const OBJECT& model) {
    for (auto* node = model.controllers.First(); node != nullptr; node = node->Next())
        if (dynamic_cast<const LODC*>(node->value) != nullptr)
            return true;
    return false;
}

// Gives each test a loaded type table, models made in code and a fake scene. The tests make planes
// through Make(), or through the factory, which needs table_ set as the current table first.
class PlaneTest : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        // The archive is mounted before the list is loaded. ASSERT leaves SetUp at once when the
        // count of mounted archives is not 1, so a missing archive shows here and not as a fault
        // in the table.
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        table_.LoadPlanesList();
        ASSERT_EQ(table_.PlaneTypeCount(), 4);
        // The id is read from the first entry in list order, so the tests hold no fixed type id.
        typeId_ = table_.ByIndex(0)->record.typeId;
        OBJECT_MODELS::SetCurrent(&models_);
    }
    // Runs before the fixture's members are destroyed. The current models, the current type table
    // and the unit registry can all refer to those members, so they are cleared here; left set,
    // they would point at dead objects in the next test.
    void TearDown() override {
        OBJECT_MODELS::SetCurrent(nullptr);
        PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
        AI::ClearAllUnitTypes();
        ARCHIVES::TearDown();
    }
    // Makes a plane that is neither human nor remote, the two flags passed as false. Country -1
    // leaves the side to the type.
    std::unique_ptr<PLANE> Make(int country = -1) {
        return std::make_unique<PLANE>(table_, typeId_, false, false, country);
    }

    PLANES::PLANE_TYPE_TABLE table_;
    int typeId_ = 0;
    CODE_MODELS models_;
    GAME_TESTING::FAKE_PLANE_SCENE scene_;
    // Declared after scene_, so it is destroyed first and the fake scene is still alive for as
    // long as it is installed.
    GAME_TESTING::SCOPED_INTERFACE<PLANE_SCENE> installed_{scene_};
};

// A plane's cost is the server's for its type's network code once the
// table gives it, else the type record's.
TEST_F(PlaneTest, TheCostIsTheServersOnceItsTableGivesTheType) {
    std::unique_ptr<PLANE> plane = Make();
    const int code = plane->GetTypeIndex(), cost = plane->TypeRecord().cost;
    EXPECT_EQ(plane->GetCost(), cost);
    // The only row belongs to the next code, so the plane must keep its record's cost. The added
    // 90 and the later 400 differ, so a wrong match would show which table it came from.
    COST_TABLE_TESTING::UseCostTable({{code + 1, cost + 90}});
    EXPECT_EQ(plane->GetCost(), cost);
    COST_TABLE_TESTING::UseCostTable({{code, cost + 400}});
    EXPECT_EQ(plane->GetCost(), cost + 400);
    // The cost table is not a member of the fixture, so it is removed here to keep the server's
    // cost out of later tests.
    DeleteCostTable();
}

TEST_F(PlaneTest, APlaneCarriesItsTypesModelFlightModelAndCountry) {
    std::unique_ptr<PLANE> plane = Make();
    // One plane asks for exactly one model, by the type's model name.
    EXPECT_EQ(models_.loaded, std::vector<std::string>{"FIGHTER1"});
    ASSERT_NE(plane->Model(), nullptr);
    EXPECT_EQ(&plane->TypeInfo(), table_.ByIndex(0));
    EXPECT_EQ(plane->GetTypeIndex(), table_.ByIndex(0)->record.networkCode);
    EXPECT_EQ(plane->AsPlane(), plane.get());
    EXPECT_EQ(plane->NetworkClass(), PLANE::kNetworkClass);
    EXPECT_GT(plane->engineCount, 0) << "the flight model is set up from the type's data";
    // Its airframe breaks by the wing's and the fuselage's own rules.
    EXPECT_NE(dynamic_cast<PLN_WING*>(plane->FindDescendant(kElemWing, 1)), nullptr);
    EXPECT_NE(dynamic_cast<PLN_WING*>(plane->FindDescendant(kElemWing, 2)), nullptr);
    EXPECT_NE(dynamic_cast<PLN_FUSEL*>(plane->FindDescendant(kElemFuselage, 0)), nullptr);
    EXPECT_EQ(plane->IsFree(), 1);
    EXPECT_FLOAT_EQ(plane->MinViewScale(), 0.003125f * 2);
    // Country -1 takes the type's default (0); 0 .. 4 are kept.
    EXPECT_EQ(plane->GetSide(), 0);
    // Each plane here is a temporary that ends with its own check, so no two of these five exist
    // together.
    for (int country : {0, 1, 2, 3, 4}) EXPECT_EQ(Make(country)->GetSide(), country);

    // The two flags are tried one at a time: either of them alone is enough to make IsFree() 0,
    // while the plane above with neither gives 1.
    const PLANE human(table_, typeId_, true, false, -1), remote(table_, typeId_, false, true, -1);
    EXPECT_EQ(human.IsFree(), 0);
    EXPECT_EQ(remote.IsFree(), 0);
    EXPECT_TRUE(remote.IsRemote());
}

// The model carries a rudder (id 40) and the blades and disc of engine 0.
struct PARTED_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override {
        auto* model = new OBJECT;
        for (int id : {40, 10, 15}) {
            auto* part = new OBJECT;
            part->id = id;
            model->AdoptChild(part);
        }
        return model;
    }
};

// Looks at direct children and returns the first match, or null. The callers use the result
// without a check, so they must ask for an id that PARTED_MODELS::Load adds.
OBJECT* ChildWithId(OBJECT& model, int id) {
    for (OBJECT* child : model.children)
        if (child->id == id)
            return child;
    return nullptr;
}

// The model's paint is an image list of five frames (one a camp's
// markings), beside a texture of another name.
struct PAINTED_MODELS : OBJECT_MODELS {
    // Makes a pass with one stage. The five frames match sides 0 to 4, so a side can serve
    // directly as a frame index.
    static GCPTR<RENDER::PASS> PassOf(const char* name) {
        GCPTR<RENDER::PASS> pass(new RENDER::PASS);
        RENDER::PASS::STAGE stage;
        stage.texture = new TEXTURE_ANIMATION;
        stage.texture->desc.colorName = name;
        stage.texture->frameCount = 5;
        // A loaded image list runs on its frame clock.
        stage.texture->AddController(TA_STDCONTROLLER(15.0f), false);
        pass->stages.Add(stage);
        return pass;
    }
    // Adds the skin as pass 0 and the glass as pass 1; Texture() and the test rely on that order.
    // The mesh hangs on a child and not on the root, so the plane has to search below the root to
    // find its paint.
    OBJECT* Load(const char*, int) override {
        auto* model = new OBJECT;
        auto* mesh = new RMESH("Fuselage");
        auto* groups = new RMESH::MATERIAL_GEOMS_CONTAINER;
        RMESH::MATERIAL_GEOM group;
        auto* shader = new RENDER_TESTING::FAKE_UNIVERSAL_SHADER;
        shader->passes.Add(PassOf("fighter1_skin.ifl"));
        shader->passes.Add(PassOf("glass.tga"));
        group.shader = shader;
        groups->groups.Add(group);
        mesh->SetGroups(groups);
        auto* part = new OBJECT;
        part->robject = mesh;
        model->AdoptChild(part);
        return model;
    }
    // Follows the path Load() built: first child, group 0, the given pass, stage 0. The casts are
    // not checked, so it works on models from this struct and no others.
    static const TEXTURE_ANIMATION& Texture(const OBJECT& model, int pass) {
        auto* mesh = dynamic_cast<RMESH*>((*model.children.begin())->robject);
        auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh->Group(0).shader.Get());
        return *shader->passes[pass]->stages[0].texture;
    }
};

// A plane's paint shows its camp's markings: the frame of its side, from
// its making and whenever the side changes, held (no frame clock runs it
// through the camps, camp 0's neither); the other textures keep theirs.
TEST_F(PlaneTest, ThePaintShowsTheMarkingsOfThePlanesCamp) {
    // Declared ahead of the planes in this test, so it outlives them.
    PAINTED_MODELS painted;
    OBJECT_MODELS::SetCurrent(&painted);
    for (int country : {0, 1, 2, 3, 4}) {
        std::unique_ptr<PLANE> plane = Make(country);
        EXPECT_EQ(PAINTED_MODELS::Texture(*plane->Model(), 0).frameIndex, country);
        // For country 0 the frame index alone proves nothing, since 0 is also where an untouched
        // texture stands. The empty controller list shows that the paint was really stopped there.
        EXPECT_TRUE(PAINTED_MODELS::Texture(*plane->Model(), 0).controllers.IsEmpty()) << country;
        EXPECT_EQ(PAINTED_MODELS::Texture(*plane->Model(), 1).frameIndex, 0);
        EXPECT_FALSE(PAINTED_MODELS::Texture(*plane->Model(), 1).controllers.IsEmpty()) << country;
    }
    std::unique_ptr<PLANE> plane = Make(0);
    // Goes from 0 to 3 and back, so the frame has to follow a change in both directions and not
    // just the first one.
    plane->SetSide(3);
    EXPECT_EQ(PAINTED_MODELS::Texture(*plane->Model(), 0).frameIndex, 3);
    plane->SetSide(0);
    EXPECT_EQ(PAINTED_MODELS::Texture(*plane->Model(), 0).frameIndex, 0);
    // A side past the five camps shows the first camp's.
    plane->SetSide(9);
    // The texture has frames 0 to 4, so using 9 as the index would point past the last one.
    EXPECT_EQ(PAINTED_MODELS::Texture(*plane->Model(), 0).frameIndex, 0);
}

TEST_F(PlaneTest, EveryPlaneModelCarriesTheDrawControllerDrivenByItsFlightModel) {
    PARTED_MODELS parted;
    OBJECT_MODELS::SetCurrent(&parted);
    std::unique_ptr<PLANE> plane = Make();
    OBJECT* model = plane->Model();
    ASSERT_NE(model, nullptr);
    PLANES::PLANE_DRAW_CNTRL* draw = plane->DrawController();
    ASSERT_NE(draw, nullptr);
    EXPECT_STREQ(draw->GetTypeName().c_str(), "C_PLN_DRAW");
    // Full yaw input turns the rudder by 0.41887902 radians, which is 24 degrees.
    plane->yawInput = 1.0f;
    // The draw controller works when the model's controllers are processed; until then the parts
    // do not show the new input.
    model->ProcessControllers();
    MATRIX4 expected;
    expected.SetRotationZ(0.41887902f);
    // Element [0][1] of a rotation about Z holds the sine, about 0.407 in size here. Its sign
    // changes with the direction of the turn, so a rudder moving the wrong way fails too, which a
    // cosine element would not show.
    EXPECT_NEAR(ChildWithId(*model, 40)->localMatrix.m[0][1], expected.m[0][1], 1e-5f);
    // Engines stopped: the blades show, the disc is off.
    EXPECT_FALSE(ChildWithId(*model, 10)->IsHidden());
    EXPECT_TRUE(ChildWithId(*model, 15)->IsHidden());
    // The plane goes first, while the models it was made from are still the current ones.
    plane.reset();
    OBJECT_MODELS::SetCurrent(&models_);
}

TEST_F(PlaneTest, PlanesOfATypeAreNumberedToNinetyNineThenFromOne) {
    std::vector<std::string> names;
    // Each plane is gone before the next is made, yet the numbers go on, so they count planes made
    // and not planes alive. Numbers 0 to 99 use up the first 100 names; the 101st gets 1, not 0,
    // and two more than 100 are made to show the count going on from there.
    for (int i = 0; i < 102; ++i) names.push_back(Make()->GetName());
    EXPECT_EQ(names[0], "Fighter One(0)");
    EXPECT_EQ(names[99], "Fighter One(99)");
    EXPECT_EQ(names[100], "Fighter One(1)");
    EXPECT_EQ(names[101], "Fighter One(2)");
}

TEST_F(PlaneTest, ThePreviewAndTheOptionsDecideDetailAndShadow) {
    // The level-of-detail controller stays when a world is loaded and no preview is shown. The
    // shadow needs the same and more plane detail as well: 1 is too low and 3 is enough.
    const struct {
        const char* what;
        bool preview, world;
        int detail;
        bool lod, shadow;
    } cases[] = {
        {"in a world", false, true, 3, true, true},
        {"low plane detail", false, true, 1, true, false},
        {"arming preview", true, true, 3, false, false},
        {"no world", false, false, 3, false, false},
    };
    for (const auto& c : cases) {
        // The scene is set before the plane is made, because the checks look at what the making
        // left on the model and the plane.
        scene_.armingPreview = c.preview;
        scene_.worldLoaded = c.world;
        scene_.planeDetail = c.detail;
        std::unique_ptr<PLANE> plane = Make();
        EXPECT_EQ(HasLod(*plane->Model()), c.lod) << c.what;
        EXPECT_EQ(plane->ShadowController() != nullptr, c.shadow) << c.what;
    }
}

TEST_F(PlaneTest, APlaneNeverPlacedLeavesEveryListAsItWas) {
    // Sizes are compared with those taken beforehand and not with zero, so the test does not
    // depend on the lists being empty at its start.
    const std::size_t planes = GAME_OBJECT::ClassList(PLANE::kNetworkClass).Members().size();
    const std::size_t moving = GAME_OBJECT::MovingObjects().Members().size();
    {
        std::unique_ptr<PLANE> plane = Make();
        // Making a plane is enough to enter it in its class list; destroying it takes it out
        // again.
        EXPECT_EQ(GAME_OBJECT::ClassList(PLANE::kNetworkClass).Members().size(), planes + 1);
        EXPECT_FALSE(plane->InRegulationList());
    }
    EXPECT_EQ(GAME_OBJECT::ClassList(PLANE::kNetworkClass).Members().size(), planes);
    EXPECT_EQ(GAME_OBJECT::MovingObjects().Members().size(), moving);
    EXPECT_EQ(AI::REGULABLE_BASE::Current(), nullptr);
}

TEST_F(PlaneTest, AnUnknownTypeEndsWithAFatalReport) {
    // CatchFatal hands the report back as a value, so the test goes on and can read the message.
    // The id lies 1000 above a known one, and the check needs it to belong to no type.
    const SERVICES_TESTING::FATAL_REPORT report =
        SERVICES_TESTING::CatchFatal([&] { PLANE plane(table_, typeId_ + 1000, false, false, -1); });
    EXPECT_NE(report.message.find("Unknown plane type"), std::string::npos) << report.message;
}

TEST_F(PlaneTest, TheUnitFactoryMakesAPlaneAtItsOwnersPositionWithTheNamesCountry) {
    // Must come before LoadAllUnitTypes(), which registers the types of the current table.
    PLANES::PLANE_TYPE_TABLE::SetCurrent(&table_);
    AI::LoadAllUnitTypes();
    const AT_POINT owner;
    // The ending after the dash picks the side: "-ge" gives 3 and "-su" gives 2. "-JP" and a name
    // with no ending both give 0, which is also this type's default.
    const struct {
        const char* name;
        int side;
    } cases[] = {{"Fighter_One-ge", 3}, {"Fighter_One-su", 2}, {"Fighter_One-JP", 0}, {"Fighter_One", 0}};
    for (const auto& c : cases) {
        // The caller owns the new unit, so it goes straight into a unique_ptr.
        std::unique_ptr<AI::UNITI> unit(AI::CreateUnitByTypeName(c.name, const_cast<AT_POINT*>(&owner), 0));
        ASSERT_NE(unit, nullptr) << c.name;
        EXPECT_EQ(unit->GetSide(), c.side) << c.name;
        const VECTOR3 at = unit->GetPosition();
        EXPECT_EQ(at.x, 100.0f);
        EXPECT_EQ(at.y, 200.0f);
        EXPECT_EQ(at.z, 30.0f);
        EXPECT_NE(dynamic_cast<PLANE*>(unit.get()), nullptr);
    }
    // A name that no type registered gives null, unlike an unknown type id in the constructor,
    // which ends in a fatal report.
    EXPECT_EQ(AI::CreateUnitByTypeName("Bomber_Two", nullptr, 0), nullptr);
}

}  // namespace

namespace {

TEST_F(PlaneTest, DoorsOpenAndCloseStepByStepAndTurnBackWhereTheyAre) {
    std::unique_ptr<PLANE> plane = Make();
    plane->doorAutomation = false;  // the doors move only as told
    // Argument 1 puts the canopy at its end position at once, while 0 starts a movement that
    // StepDoors() carries on by one count a call. The canopy runs from 0 closed to 50 open.
    plane->CloseCanopy(1);
    plane->OpenCanopy(0);
    for (int i = 0; i < 20; ++i) plane->StepDoors();
    // State 2 is a canopy on its way open; 0 is open and 1 is closed.
    EXPECT_EQ(plane->Canopy().state, 2);
    EXPECT_EQ(plane->Canopy().counter, 20);
    plane->CloseCanopy(0);  // closing continues from 20
    plane->StepDoors();
    EXPECT_EQ(plane->Canopy().counter, 19);
    // A canopy closing at 30 told to open continues from 30.
    plane->OpenCanopy(1);
    plane->CloseCanopy(0);
    // From 50, twenty closing steps leave the counter at 30.
    for (int i = 0; i < 20; ++i) plane->StepDoors();
    EXPECT_EQ(plane->Canopy().counter, 30);
    plane->OpenCanopy(0);
    EXPECT_EQ(plane->Canopy().counter, 30);
    // Twenty more steps bring 30 to 50, the end of the travel, and the state changes to open
    // there. Had the command started again from 0, the canopy would still be moving.
    for (int i = 0; i < 20; ++i) plane->StepDoors();
    EXPECT_EQ(plane->Canopy().state, 0);
    EXPECT_EQ(plane->Canopy().counter, 50);
    // The cargo door's travel is 20; a jammed door answers no command.
    plane->OpenCargoDoor(1);
    EXPECT_EQ(plane->CargoDoor().counter, 20);
    plane->JamCargoDoor();
    // Even the immediate form of the command is refused, so the state stays 4.
    plane->CloseCargoDoor(1);
    EXPECT_EQ(plane->CargoDoor().state, 4);
}

TEST_F(PlaneTest, TheBombBayOpensInEightStepsAndClosesInForty) {
    std::unique_ptr<PLANE> plane = Make();
    // Counts the steps until the bay reaches the given state. The limit of 100 ends the loop when
    // the state never comes, and the comparison then fails instead of hanging.
    const auto stepsUntil = [&plane](int state) {
        int steps = 0;
        while (plane->BombBay().state != state && steps < 100) plane->StepDoors(), ++steps;
        return steps;
    };
    plane->CloseBombBay();
    plane->OpenBombBay();
    EXPECT_EQ(stepsUntil(0), 8);
    plane->CloseBombBay();
    EXPECT_EQ(stepsUntil(1), 40);
}

// The doors work themselves only with the automation: the engines' start
// closes them, a stop on the ground opens them, speed tears an open cargo
// door off but never one being unloaded through.
TEST_F(PlaneTest, DoorAutomationClosesOpensAndTearsOffTheDoors) {
    std::unique_ptr<PLANE> plane = Make();
    plane->flightState = 0;
    plane->OpenCanopy(1);
    plane->OpenCargoDoor(1);
    plane->doorAutomation = false;
    plane->StartEngines();
    plane->indicatedAirspeed = 30.0f;
    // Sixty steps are more than the canopy's 50 and the cargo door's 20, so a door that had
    // started to move would have arrived by now.
    for (int i = 0; i < 60; ++i) plane->StepDoors();
    EXPECT_EQ(plane->Canopy().state, 0) << "nothing works by itself";
    EXPECT_EQ(plane->CargoDoor().state, 0);
    // The speed is taken away before the automation is switched on; at 30 the open cargo door
    // would be torn off instead of closed.
    plane->indicatedAirspeed = 0.0f;
    plane->doorAutomation = true;
    for (int i = 0; i < 50; ++i) plane->StepDoors();
    EXPECT_EQ(plane->Canopy().state, 1) << "closed for the running engine";
    EXPECT_EQ(plane->CargoDoor().state, 1);
    plane->StopEngines();
    for (int i = 0; i < 50; ++i) plane->StepDoors();
    EXPECT_EQ(plane->Canopy().state, 0) << "opened standing with the engines stopped";
    // Unloading keeps the cargo door open at speed; without it the door goes.
    plane->cargoDropping = 1;
    plane->CloseCargoDoor(1);
    EXPECT_EQ(plane->CargoDoor().state, 0) << "never shut on cargo being unloaded";
    plane->flightState = 1;
    plane->indicatedAirspeed = 30.0f;
    plane->StepDoors();
    EXPECT_EQ(plane->CargoDoor().state, 0);
    // Nothing but this flag changes between the two steps, so it alone kept the door on. One step
    // at speed is then enough to lose it.
    plane->cargoDropping = 0;
    plane->StepDoors();
    EXPECT_EQ(plane->CargoDoor().state, 4);
}

TEST_F(PlaneTest, TheDiveBrakeTakesAHundredStepsEachWay) {
    std::unique_ptr<PLANE> plane = Make();
    plane->doorAutomation = false;
    plane->diveBrakesOut = 1;
    int steps = 0;
    while (plane->DiveBrake() < 1.0f && steps < 200) plane->StepDoors(), ++steps;
    EXPECT_EQ(steps, 100);
    plane->diveBrakesOut = 0;
    steps = 0;
    while (plane->DiveBrake() > 0.0f && steps < 200) plane->StepDoors(), ++steps;
    // The brake's position is a float changed by small fractions, which need not come back to
    // exactly 0. A tiny rest can cost one step more, hence the margin of 1.
    EXPECT_NEAR(steps, 100, 1);
}

TEST_F(PlaneTest, TheGearKeyWaitsFiftyStepsAndReversesAMovingGear) {
    std::unique_ptr<PLANE> plane = Make();
    plane->flightState = 1;
    // The step count is set by hand to land on either side of the limit, 10 before it and 60 past
    // it, with no need to run the steps.
    plane->stepCount = 10;
    plane->SetGearDown();
    plane->ToggleGear();
    EXPECT_EQ(plane->gearMotion, 0) << "refused before the 50th step";
    plane->stepCount = 60;
    plane->ToggleGear();
    EXPECT_LT(plane->gearMotion, 0) << "raising";
    plane->ToggleGear();
    EXPECT_GT(plane->gearMotion, 0) << "reversed: lowering";
    // On the ground with the gear down nothing happens.
    plane->SetGearDown();
    // The step count is still 60, so it is being on the ground that stops the key here and not the
    // wait.
    plane->flightState = 0;
    plane->ToggleGear();
    EXPECT_EQ(plane->gearMotion, 0);
}

}  // namespace
