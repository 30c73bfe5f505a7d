#pragma once

// The "wingman" command: the computer flies the user's plane as a wingman
// of the nearest friendly plane, from the place it has beside it. Nothing
// without a user's plane; refused while a network session is connected,
// since it would put a computer pilot into an online arena. Registered
// with the module's start, together with the program's lookups of the
// user's plane and its nearest friend.

#include <memory>

namespace AI {
class STATICASCII_FVOID;
}

namespace PILOTS {

// What the commands on the user's plane share: whether a network session
// is connected (they are refused then), the command run from the console
// with its reply printed, and the command registered by name as a text
// command and a console variable (and removed again).
bool NetworkSessionConnected();
void RunAndPrintReply(void (*command)());
struct PLAYER_COMMAND {
    const char* name;
    const char* help;
    void (*command)();
    void (*console)();
};
void RegisterPlayerCommand(std::unique_ptr<AI::STATICASCII_FVOID>& slot, const PLAYER_COMMAND& command);
void UnregisterPlayerCommand(std::unique_ptr<AI::STATICASCII_FVOID>& slot, const char* name);

void WingmanCommand();
void StartWingmanCommand();
void StopWingmanCommand();

}  // namespace PILOTS
