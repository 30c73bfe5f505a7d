// The soldiers' "newsold" command of the ai commands: a legion raised or
// reinforced for a side at random points about a place (without one, about
// the player's object). A local console command only; the server's
// reinforcements come through the session.

#include "ai/framework/ascii_commands.h"
#include "units/soldiers/legion.h"
#include "world/objects/game_object.h"

namespace AI {

namespace {

// The player's object's place (a unit's position, else its model's); null
// without a player's object.
const VECTOR3* PlayerPlace(VECTOR3& at) {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT* player = services != nullptr ? services->PlayerObject() : nullptr;
    if (player == nullptr)
        return nullptr;
    const auto* unit = dynamic_cast<const UNITI*>(player);
    at = unit != nullptr ? unit->GetPosition() : player->ModelPosition();
    return &at;
}

void NewSoldiers(const char* arguments) {
    int side = 0;
    VECTOR3 at;
    std::vector<VECTOR3> points = NewSoldierPoints(arguments, &side, PlayerPlace(at));
    if (points.empty()) {
        SetReply("newsold: a side, count and place (or a player's object) are needed");
        return;
    }
    const std::size_t count = points.size();
    LEGION::SendToPoints(side, -1, -1, std::move(points));
    SetReply("newsold: %zu points for side %d", count, side);
}

STATICASCII_FCASCII newSoldiersCommand("newsold", &NewSoldiers);

}  // namespace

}  // namespace AI
