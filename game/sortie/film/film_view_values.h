#pragma once

// A played film's view values set on the live view while the viewer does
// not steer it: the angles of records 16-20 (cockpit, full-screen, the two
// outside views, the bomb sight) and 28 (the orbit), the outside views'
// distances (21, 22), the bomb sight's angle (23) and the orbit's distance
// (29). Other records change nothing.

namespace SORTIE {

void ApplyFilmViewValue(int opcode, float first, float second);

}  // namespace SORTIE
