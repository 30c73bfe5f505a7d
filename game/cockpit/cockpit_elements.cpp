/*
 * Walks a cockpit model once and sorts its nodes and their key-track animations into a table
 * indexed by node id, which the controller then works from. Collecting comes first. Merging then
 * folds the ids that move together into one leading id, and last the needle nodes of gauges the
 * description marks absent are dropped. The table holds plain pointers into the model, so removing
 * a node from the model means removing it here too.
 */
#include "cockpit/cockpit_elements.h"

#include <cmath>
#include <string>

#include "cockpit/cockpit_descr.h"
#include "planes/drawing/hung_models.h"
#include "planes/drawing/keyed_animations.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"

namespace COCKPIT {

namespace {

// Ids 290 to 295 take their descendants' key tracks as well; 108 and 118 do so unless deepGear is
// set.
bool CollectsDeep(int id, bool deepGear) {
    return (id >= 290 && id <= 295) || ((id == 108 || id == 118) && !deepGear);
}

// Ids outside 1 to 298 get no entry, but their children are still visited. Nodes sharing an id all
// join the same list.
void Collect(OBJECT& node, CBN_ELEMENT_TABLE& table, bool deepGear) {
    const int id = node.id;
    if (id > 0 && id < CBN_ELEMENT_TABLE::kIds) {
        CBN_ELEMENT& element = table.elements[static_cast<std::size_t>(id)];
        element.nodes.push_back(&node);
        // The keyed animations (object animations, whatever their record's
        // type name), held and stopped for the controller to pose.
        PLANES::KEYED_ANIMATIONS found;
        PLANES::CollectKeyedAnimations(node, CollectsDeep(id, deepGear), found);
        PLANES::TakeControl(found);
        for (OBJECT_ANIMATION* animation : found) element.animations.push_back(animation);
    }
    for (OBJECT* child : node.children) Collect(*child, table, deepGear);
}

// The source list ends up empty, so after the merge only the leading id finds the nodes. With
// animations false the key tracks stay under the source id.
void Merge(CBN_ELEMENT_TABLE& table, int into, int from, bool animations = true) {
    CBN_ELEMENT& a = table.elements[static_cast<std::size_t>(into)];
    CBN_ELEMENT& b = table.elements[static_cast<std::size_t>(from)];
    a.nodes.insert(a.nodes.end(), b.nodes.begin(), b.nodes.end());
    b.nodes.clear();
    if (!animations)
        return;
    a.animations.insert(a.animations.end(), b.animations.begin(), b.animations.end());
    b.animations.clear();
}

void MergeRange(CBN_ELEMENT_TABLE& table, int into, int first, int last) {
    for (int id = first; id <= last; ++id) Merge(table, into, id);
}

void MergeGroups(CBN_ELEMENT_TABLE& table) {
    MergeRange(table, 1, 2, 7);
    Merge(table, 8, 9);
    MergeRange(table, 60, 61, 69);
    MergeRange(table, 70, 71, 79);
    MergeRange(table, 80, 81, 89);
    MergeRange(table, 100, 101, 105);
    Merge(table, 106, 107);
    MergeRange(table, 110, 111, 115);
    Merge(table, 116, 117);
    MergeRange(table, 260, 261, 279);
    MergeRange(table, 280, 281, 289);
    Merge(table, 25, 26);
    Merge(table, 27, 28);
    Merge(table, 247, 248, false);
    Merge(table, 249, 250, false);
    MergeRange(table, 290, 291, 292);
    MergeRange(table, 293, 294, 295);
    MergeRange(table, 296, 297, 298);
}

// The node ids of gauge k.
std::vector<int> GaugeIds(int k) {
    switch (k) {
        case 0:
            return {200, 201, 202};
        case 1:
            return {};
        case 2:
            return {203, 204, 205};
        case 13:
            return {216, 217, 218, 219};
        case 14:
            return {220, 221, 222, 223};
        case 15:
            return {230, 231, 232, 233};
        case 16:
            return {246};
        default:
            return {203 + k};
    }
}

}  // namespace

CBN_ELEMENT_TABLE BuildElementTable(OBJECT& model, const COCKPIT_DESCR& descr, bool deepGear) {
    CBN_ELEMENT_TABLE table;
    table.scale = PLANES::RootScale(model);
    Collect(model, table, deepGear);
    MergeGroups(table);
    for (int k = 0; k < COCKPIT_DESCR::kGauges; ++k) {
        if (k == 1 || descr.gauges[k].present != 0)
            continue;
        // Only the table forgets these nodes: they stay in the model, and the gauge's channel then
        // finds an empty list and does nothing.
        for (int id : GaugeIds(k)) table.elements[static_cast<std::size_t>(id)].nodes.clear();
    }
    return table;
}

// The result refers to a string inside descr, so it is valid only as long as descr is.
const std::string& ChooseCockpitModel(const COCKPIT_DESCR& descr, int planeDetail) {
    return planeDetail <= 1 && !descr.simpleModel.empty() ? descr.simpleModel : descr.detailedModel;
}

}  // namespace COCKPIT
