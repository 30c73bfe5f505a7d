/*
 * Builds small object trees by hand and checks how BuildElementTable files their nodes into lists
 * by id, with some ids joined to another id's list and absent gauges left empty. A second test
 * checks which model name ChooseCockpitModel returns for a detail level. Neither test needs a
 * loaded model or a window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_elements.h"
#include "scene/objects/scene_object.h"

namespace {

using COCKPIT::CBN_ELEMENT_TABLE;

// The parent takes the new node over, so no test deletes it. The returned pointer lets calls nest
// to build deeper trees.
OBJECT* Node(OBJECT& parent, int id) {
    auto* node = new OBJECT(MATRIX4::Identity);
    node->id = id;
    return parent.AdoptChild(node);
}

// The id indexes the table directly, so it must lie inside it; -1 would turn into a huge index.
std::size_t Nodes(const CBN_ELEMENT_TABLE& table, int id) {
    return table.elements[static_cast<std::size_t>(id)].nodes.size();
}

TEST(CockpitElements, GroupsMergeAbsentGaugesLoseTheirNodesAndOddIdsAreSkipped) {
    OBJECT model(MATRIX4::Identity);
    const int merged[] = {2,   7,   9,   61, 69, 71,  81,  101, 105, 107, 111, 115, 117, 261,
                          279, 281, 289, 26, 28, 291, 292, 294, 295, 297, 298, 248, 250};
    for (int id : merged) Node(model, id);
    OBJECT* odd = Node(model, 299);
    Node(*odd, 5);  // a child of an id outside the table is still visited
    Node(*Node(model, -1), 200);
    // Id 0 gets no list entry itself, yet its child 206 must still be found.
    Node(*Node(model, 0), 206);
    COCKPIT::COCKPIT_DESCR descr;
    descr.gauges[3].present = 1;  // the climb dial (206) is present, the airspeed's (200) not
    const CBN_ELEMENT_TABLE table = COCKPIT::BuildElementTable(model, descr, false);
    for (int id : merged) EXPECT_EQ(Nodes(table, id), 0u) << id;
    EXPECT_EQ(Nodes(table, 1), 3u) << "2 and 7, then 5 from below 299";
    EXPECT_EQ(Nodes(table, 8), 1u);
    EXPECT_EQ(Nodes(table, 290), 2u);
    EXPECT_EQ(Nodes(table, 247), 1u);
    EXPECT_EQ(Nodes(table, 200), 0u) << "gauge 0 is absent";
    EXPECT_EQ(Nodes(table, 206), 1u);
    EXPECT_EQ(Nodes(table, 0), 0u);
    EXPECT_FLOAT_EQ(table.scale.m[0][0], 1.0f) << "no Scene Root: the identity";
}

TEST(CockpitElements, PlaneDetailChoosesTheModel) {
    COCKPIT::COCKPIT_DESCR descr;
    descr.detailedModel = "D";
    descr.simpleModel = "S";
    EXPECT_EQ(COCKPIT::ChooseCockpitModel(descr, 0), "S");
    EXPECT_EQ(COCKPIT::ChooseCockpitModel(descr, 1), "S");
    EXPECT_EQ(COCKPIT::ChooseCockpitModel(descr, 2), "D");
    // With no simple name, even detail 0 falls back to the detailed model.
    descr.simpleModel.clear();
    EXPECT_EQ(COCKPIT::ChooseCockpitModel(descr, 0), "D");
}

}  // namespace
