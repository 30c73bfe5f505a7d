// The soldiers' "newsold" command of the ai commands: a legion raised or
// reinforced for a side at random points about a place. A local console
// command only; the server's reinforcements come through the session.

#include "ai/framework/ascii_commands.h"
#include "units/soldiers/legion.h"

namespace AI {

namespace {

void NewSoldiers(const char* arguments) {
    int side = 0;
    std::vector<VECTOR3> points = NewSoldierPoints(arguments, &side, nullptr);
    if (points.empty()) {
        SetReply("newsold: a side, count and place are needed");
        return;
    }
    const std::size_t count = points.size();
    LEGION::SendToPoints(side, -1, -1, std::move(points));
    SetReply("newsold: %zu points for side %d", count, side);
}

STATICASCII_FCASCII newSoldiersCommand("newsold", &NewSoldiers);

}  // namespace

}  // namespace AI
