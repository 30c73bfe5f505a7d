/*
 * Sends a group's visibility and crossing texts through the installed session; with none
 * installed, or one that is not online, the reports do nothing and GroupNumbered answers true.
 */
#include "units/tanks/tank_group_session.h"

#include "files/game_texts.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_unit.h"

namespace AI {

// Hands back a reference to the pointer itself, so a session is installed by assigning to the
// call.
TANK_GROUP_SESSION*& TankGroupSession() {
    static TANK_GROUP_SESSION* session = nullptr;
    return session;
}

TANK_GROUP_SESSION* OnlineTankGroupSession() {
    TANK_GROUP_SESSION* session = TankGroupSession();
    return session != nullptr && session->Online() ? session : nullptr;
}

bool GroupNumbered(const TANKGROUP& group) {
    if (OnlineTankGroupSession() == nullptr)
        return true;
    // A negative number means none given yet; an empty group counts as numbered.
    for (const auto& tank : group.Members())
        if (tank->Number() < 0)
            return false;
    return true;
}

void ReportGroupVisibility(const TANKGROUP& group, int shown) {
    TANK_GROUP_SESSION* session = OnlineTankGroupSession();
    if (session == nullptr)
        return;
    for (const auto& tank : group.Members())
        if (tank->Number() >= 0)
            session->ReportVisibility(shown, tank->Number());
}

void AnnounceCrossing(int text, int side, const VECTOR3& from, const VECTOR3* to) {
    TANK_GROUP_SESSION* session = OnlineTankGroupSession();
    if (session == nullptr)
        return;
    // Held in locals because FillGameText gets bare character pointers, which must stay valid
    // until the line is built.
    const std::string name = session->SideName(side);
    const std::string at = session->MapText(from);
    // The table's texts are patterns filled with exactly their values, never formats.
    const CORE::STRING line =
        to != nullptr ? GAME::FillGameText(text, {name.c_str(), at.c_str(), session->MapText(*to).c_str()})
                      : GAME::FillGameText(text, {name.c_str(), at.c_str()});
    session->SendSideText(line.c_str(), side);
}

}  // namespace AI
