// The loadout boxes over a plane of the game data through its view: a
// choice builds the plane's racks from its chosen words, and the none
// element takes them away again.

#include <gtest/gtest.h>

#include "flight/stores/gun_table.h"
#include "hq/arming/loadout_boxes.h"
#include "hq/arming/plane_loadout_view.h"
#include "planes/core/plane_type_loadout.h"
#include "planes/tests/plane_fixture.h"

namespace {

using BOX = HQ::LOADOUT_BOX;

class PlaneLoadoutView : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        PLANES_TESTING::LoadStoreTables(table_);
    }
    void TearDown() override {
        table_.ReleaseGameTables();
        PLANE_FIXTURE::TearDown();
    }
};

float Stores(const PLANES::PLANE& plane) {
    return plane.rackLoadMass[0] + plane.rackLoadMass[1] + plane.rackLoadMass[2];
}

TEST_F(PlaneLoadoutView, ChoicesBuildTheDataPlanesRacks) {
    PLANES::PLANE plane(table_, typeId_, false, false, 0);
    PLANES::PLANE_TYPE_LOADOUT type = PLANES::ReadPlaneTypeLoadout(plane.TypeInfo());
    // The data's take-off mass field is the undercarriage's load mass, below
    // the empty mass: a take-off mass that leaves room for fuel and stores.
    type.maxTakeoffMass = type.emptyMass + type.maxFuel + type.maxStoresMass;
    HQ::PLANE_LOADOUT_VIEW view(plane);
    PILOT_FILE_ENTRY working;
    working.key = typeId_;
    HQ::LOADOUT_BOXES boxes(type, view, working, HQ::LOADOUT_RULES{CurrentGameDef(), GetCalendarTime()});
    boxes.UpdateAll(nullptr);

    const HQ::LOADOUT_LIST& rockets = boxes.List(BOX::kRockets);
    ASSERT_GT(rockets.elements.size(), 1u) << "the data's fighter carries rockets";
    for (std::size_t i = 1; i < rockets.elements.size(); ++i) {
        const std::uint32_t value = rockets.elements[i].value;
        boxes.Select(BOX::kRockets, value);
        EXPECT_GT(Stores(plane), 0.0f) << std::hex << value;
        for (int mount = 0; mount < 3; ++mount)
            EXPECT_EQ(working.loadout[static_cast<std::size_t>(2 * mount)] & HQ::LOADOUT_BITS::kRocketFields,
                      plane.chosenLoad[mount][0] & HQ::LOADOUT_BITS::kRocketFields)
                << mount;
        boxes.Update(BOX::kRockets, nullptr);
        EXPECT_EQ(rockets.elements[static_cast<std::size_t>(rockets.selected)].value, value);
    }
    boxes.Select(BOX::kRockets, 0);
    EXPECT_EQ(Stores(plane), 0.0f);
    for (int mount = 0; mount < 3; ++mount) EXPECT_EQ(plane.racks[mount], nullptr) << mount;
}

}  // namespace
