#pragma once

// The node table of a cockpit model: its scene nodes and their key-track
// animations sorted by node id (1 .. 298), with the groups merged as the
// cockpit's controller moves them, the nodes of absent gauges dropped, and
// the model's uniform scale from its "Scene Root Scale" (or "Scene Root")
// object. Also the choice of the cockpit model file by the plane-detail
// setting.

#include <string>
#include <vector>

#include "core/maths/matrix.h"
#include "core/runtime/controller.h"

class OBJECT;

namespace COCKPIT {

struct COCKPIT_DESCR;

struct CBN_ELEMENT {
    std::vector<OBJECT*> nodes;
    std::vector<OBJECT_CONTROLLER*> animations;
};

struct CBN_ELEMENT_TABLE {
    static constexpr int kIds = 299;
    std::vector<CBN_ELEMENT> elements = std::vector<CBN_ELEMENT>(kIds);
    MATRIX4 scale = MATRIX4::Identity;
};

// deepGear: the plane type collects the gear nodes 108 and 118 with their
// own animations only (the type record's deep-gear byte set).
CBN_ELEMENT_TABLE BuildElementTable(OBJECT& model, const COCKPIT_DESCR& descr, bool deepGear);
// The simple model at plane details 0 and 1 (when there is one), else the detailed one.
const std::string& ChooseCockpitModel(const COCKPIT_DESCR& descr, int planeDetail);

}  // namespace COCKPIT
