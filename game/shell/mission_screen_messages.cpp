/*
 * Hands out one message manager, built on the first call and shared by all callers after that.
 */
#include "shell/mission_screen_messages.h"

#include "hud/screen_messages.h"

namespace SHELL {

SCREEN_MESSAGE_MANAGER& MissionScreenMessages() {
    static SCREEN_MESSAGE_MANAGER messages{10, 1000, 3000, 4000};
    return messages;
}

}  // namespace SHELL
