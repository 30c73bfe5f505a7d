// The "wingman" command and the program's lookups behind it.

#include "pilots/tasks/wingman_command.h"

#include <memory>

#include "ai/framework/ai_console_command.h"
#include "ai/framework/ascii_commands.h"
#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/tasks/wingman.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"

namespace PILOTS {

namespace {

// Hands the user's plane to the wingman task on a text or console command. StartWingmanCommand
// installs the lookups for the user's plane and its nearest friend, then registers the command;
// StopWingmanCommand undoes both. The console path runs the same WingmanCommand and prints the
// reply it left. The register and unregister helpers work on a caller's slot, which owns the text
// command.
std::unique_ptr<AI::STATICASCII_FVOID>& Command() {
    static std::unique_ptr<AI::STATICASCII_FVOID> command;
    return command;
}

// A plane that is not in the world counts as no plane.
AI::UNITI* UserPlane() {
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    return plane != nullptr && plane->InWorld() ? static_cast<AI::UNITI*>(plane) : nullptr;
}

// Compares squared distances, which order the same without a root; on a tie the earlier plane
// stays. Null when the side has no other plane in the world.
AI::UNITI* NearestFriend(AI::UNITI& unit) {
    const VECTOR3 at = unit.GetPosition();
    AI::UNITI* best = nullptr;
    float bestSq = 0.0f;
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) {
        if (plane == &unit || plane->GetSide() != unit.GetSide())
            continue;
        const VECTOR3 p = plane->GetPosition();
        const float dSq =
            (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
        if (best == nullptr || dSq < bestSq) {
            best = plane;
            bestSq = dSq;
        }
    }
    return best;
}

// The console's "wingman": the command, and its refusal shown.
void ConsoleWingman() {
    RunAndPrintReply(&WingmanCommand);
}

}  // namespace

bool NetworkSessionConnected() {
    AI::AI_COMMAND_HOST* host = GAME::Installed<AI::AI_COMMAND_HOST>();
    return host != nullptr && host->Online();
}

void RunAndPrintReply(void (*command)()) {
    // Cleared first, so a reply left by an earlier command is not printed as this one's.
    AI::ClearReply();
    command();
    if (AI::ReplyText()[0] != 0)
        CONSOLE::Printf("%s", AI::ReplyText());
}

void RegisterPlayerCommand(std::unique_ptr<AI::STATICASCII_FVOID>& slot, const PLAYER_COMMAND& command) {
    slot = std::make_unique<AI::STATICASCII_FVOID>(command.name, command.command);
    slot->Register();
    // Removing the name first keeps a repeated registration from leaving two entries.
    CONSOLE::UnregisterVariables(command.name);
    CONSOLE::RegisterVariable(command.name, command.help, CONSOLE::CALL_WRAPPER0(command.console));
}

void UnregisterPlayerCommand(std::unique_ptr<AI::STATICASCII_FVOID>& slot, const char* name) {
    CONSOLE::UnregisterVariables(name);
    // The text command is unregistered while it still exists; the reset then destroys it. An empty
    // slot is accepted.
    if (slot != nullptr)
        slot->Unregister();
    slot.reset();
}

void WingmanCommand() {
    if (NetworkSessionConnected()) {
        AI::SetReply("wingman: refused while a network session is connected");
        return;
    }
    const PLAYER_WINGMAN_LOOKUPS& find = PlayerWingmanLookups();
    AI::UNITI* user = find.user != nullptr ? find.user() : nullptr;
    AI::TASKFACTORYI* wingman = TaskFactoryRoles().playerWingman;
    // Without a user's plane or a registered factory the command ends with no reply.
    if (!IsPlaneUnit(user) || wingman == nullptr)
        return;
    // The null parameter makes the factory look up the nearest friend as leader.
    wingman->PushTask(user, nullptr);
}

void StartWingmanCommand() {
    // The lookups go in before the name is registered, so the command finds them from its first
    // run.
    PlayerWingmanLookups() = PLAYER_WINGMAN_LOOKUPS{&UserPlane, &NearestFriend};
    RegisterPlayerCommand(Command(),
                          {"wingman", "the computer flies your plane as the nearest friend's wingman",
                           &WingmanCommand, &ConsoleWingman});
}

void StopWingmanCommand() {
    UnregisterPlayerCommand(Command(), "wingman");
    PlayerWingmanLookups() = PLAYER_WINGMAN_LOOKUPS{};
}

}  // namespace PILOTS
