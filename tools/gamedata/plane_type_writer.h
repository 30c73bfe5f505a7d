#pragma once

// Plane type records ("PLANES\LIST\<type>.pli") built from their source form
// "<type>.pli.txt": "name = numbers" lines for the fixed fields and
// "name = text" lines for the names that follow them (model, display,
// short, secondModel, then the optional cockpit and shadow names). The
// string lengths and the shadow flag are filled from the names given.

#include <string>
#include <vector>

#include "gamedata/phys_data_writer.h"

namespace GAMEDATA {

// The fixed fields by name (a break level is six floats: the outer and
// inner lateral limits, the upper and lower heights, the front and rear y).
const std::vector<PHYS_FIELD_INFO>& PlaneTypeFields();
// The same with the gunner positions' fields "gunner<n><Field>", n 0..9:
// Ids (gun number, elevating, traversing and first muzzle node ids), Flags
// (elevation limited, traverse limited, skill, count), Elevation and
// Traverse (low and high limits, rad), Rest (the gun's rest direction in
// model axes), Data and Eye (the gunner's eye, m).
const std::vector<PHYS_FIELD_INFO>& PlaneTypeFieldsWithGunners();

// The plain record (before scrambling); false with a message naming the
// line on an unknown field, a wrong count, a name given twice or a missing
// model, display, short or second model name.
bool WritePlaneTypeRecord(const std::string& source, std::string* record, std::string* error);

}  // namespace GAMEDATA
