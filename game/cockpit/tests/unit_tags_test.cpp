// The computer units' tags in the program: each frame the tags ask the
// installed unit views for the classes the game definition tags (trains
// with the road vehicles) and draw each unit's tag, labelled "T" for a
// tank and "S" for a soldier while its label word is 0.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/testing/fake_unit_views.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/hosts/flight_tags.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_state.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "mission/player/object_tags.h"
#include "scene/objects/scene_object.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/testing/recording_screen_manager.h"
#include "world/objects/interface_object.h"

namespace {

MATRIX4 At(float x, float y, float z) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

class UnitTags : public ::testing::Test {
protected:
    void SetUp() override {
        loaded_ = GAME::GameTextTable() != nullptr;
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        ScreenLayout().width = 0;
        RecalcLayout(800, 600);
        auto definition = std::make_unique<GAME_DEF>();
        definition->tagShip = 0;
        SetCurrentGameDef(std::move(definition));
        MISSION_LOOP::ResetObjectTags();
        // The tags project through the mission's view transform, which a
        // view case before this one may have left turned.
        COCKPIT::MissionViewTransform() = COCKPIT::VIEW_TRANSFORM();
        COCKPIT::View().target = &camera_;
    }
    void TearDown() override {
        COCKPIT::ResetView();
        MISSION_LOOP::ResetObjectTags();
        SetCurrentGameDef(nullptr);
        ScreenLayout() = saved_;
        if (!loaded_)
            GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    AI::UNIT_VIEW Unit(INTERFACE_OBJECT& object, const char* name, int labelWord) {
        AI::UNIT_VIEW unit;
        unit.object = &object;
        unit.name = name;
        unit.labelWord = labelWord;
        return unit;
    }

    SCREEN_LAYOUT saved_ = ScreenLayout();
    bool loaded_ = false;
    INTERFACE_OBJECT camera_{new OBJECT(At(0.0f, 0.0f, 0.9f)), "c.o6", nullptr, 0, false};
    INTERFACE_OBJECT tank_{new OBJECT(At(0.2f, 0.1f, 0.5f)), "t.o6", nullptr, 0, false};
    INTERFACE_OBJECT soldier_{new OBJECT(At(-0.2f, 0.1f, 0.5f)), "s.o6", nullptr, 0, false};
    // The game definition reads its realism defaults from the option sets.
    REALISM_OPTION_SETS options_;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> optionsInstalled_{options_};
    AI_TESTING::FAKE_UNIT_VIEWS units_;
    GAME_TESTING::SCOPED_INTERFACE<AI::UNIT_VIEWS> installed_{units_};
    SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER screen_;
};

TEST_F(UnitTags, TheTaggedClassesAreAskedAndTheirLabelsShow) {
    units_.units[AI::UNIT_CLASS::TANK] = {Unit(tank_, "Panzer", 0)};
    units_.units[AI::UNIT_CLASS::SOLDIER] = {Unit(soldier_, "Rifleman", 1)};
    const int drawn = COCKPIT::DrawPlaneTagsAndMarkers(screen_);
    EXPECT_EQ(units_.asked, 4) << "tanks, trains, road vehicles and soldiers: ships are not tagged";
    EXPECT_EQ(drawn, 2);
    EXPECT_NE(screen_.FindText("T"), nullptr) << "the tank's label in place of its name";
    EXPECT_NE(screen_.FindTextStarting("Rifleman"), nullptr) << "a label word set keeps the unit's own name";
    EXPECT_EQ(COCKPIT::LastDrawnTag().rfind("Rifleman", 0), 0u);
}

// Each active tank that would cover one pixel gets a distant marker, with
// the tanks' tags on or off; a nearer one that covers more gets none.
TEST_F(UnitTags, AOnePixelTankGetsADistantMarkerWhetherTankTagsAreOnOrNot) {
    const auto model = [](float radius) {
        auto* object = new OBJECT(At(0.2f, 0.1f, 0.5f));
        object->boundsValid = 1;
        object->radius = radius;  // in the identity view, radius x 400 pixels
        return object;
    };
    INTERFACE_OBJECT farTank{model(0.0025f), "t.o6", nullptr, 0, false};
    INTERFACE_OBJECT nearTank{model(0.05f), "t.o6", nullptr, 0, false};
    units_.units[AI::UNIT_CLASS::TANK] = {Unit(farTank, "Panzer", 0), Unit(nearTank, "Tiger", 0)};
    for (const int tagTank : {0, 1}) {
        CurrentGameDef()->tagTank = tagTank;
        COCKPIT::DrawPlaneTagsAndMarkers(screen_);
        EXPECT_EQ(COCKPIT::DistantMarkersDrawn(), 1) << tagTank;
        EXPECT_EQ(screen_.FindText("T") != nullptr, tagTank != 0) << "the tanks' tags follow the switch";
    }
}

}  // namespace
