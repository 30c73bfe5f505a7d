// The sweep of other clients' objects the server no longer updates or
// that lie beyond what this client needs to know.

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "net/client/game_client.h"
#include "net/hooks/combat_messages.h"
#include "net/session/session_times.h"

namespace NET {

void VNET::DropStaleRemoteObjects(const float* position) {
    constexpr std::uint32_t kSweepInterval = 5000;
    constexpr std::int32_t kStaleAge = 24999;
    const std::uint32_t now = SESSION_TIMES::Current().FrameTime();
    if (position == nullptr) {
        if (static_cast<std::int32_t>(now - staleSweepDue_) < 0)
            return;
        staleSweepDue_ = now + kSweepInterval;
    }
    COMBAT_MESSAGES& combat = GAME::Use<COMBAT_MESSAGES>();
    for (int number = 0; number < kMaxObjects; ++number) {
        const OBJECT* object = Object(number);
        // Only copies the server announced: this client's own objects never
        // hear from it and must not go.
        if (object == nullptr || !object->Remote() ||
            (object->Owner() != nullptr && object->Owner()->Number() == arenaIndex_))
            continue;
        const bool stale = position != nullptr ? combat.BeyondInformationRange(number, position)
                                               : object->SilentFor(now) > kStaleAge;
        if (stale) {
            DebugLogPrintf(nullptr, "Stale network object %d dropped\n", number);
            combat.DropStaleObject(number);
        }
    }
}

bool VNET::RemoveRemoteObject(int number) {
    OBJECT* object = Object(number);
    if (object == nullptr || !object->Remote())
        return false;
    DebugLogPrintf(nullptr, "Network copy %d removed\n", number);
    DeleteObject(object);
    return true;
}

}  // namespace NET
