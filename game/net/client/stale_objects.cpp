// The sweep of other clients' objects the server no longer updates or
// that lie beyond what this client needs to know.

#include "base/interfaces.h"
#include "net/client/game_client.h"
#include "net/hooks/combat_messages.h"
#include "net/session/session_times.h"

namespace NET {

void VNET::DropStaleRemoteObjects(const float* position) {
    constexpr std::uint32_t kSweepInterval = 5000;
    constexpr std::uint32_t kStaleAge = 24999;
    const std::uint32_t now = SESSION_TIMES::Current().FrameTime();
    if (position == nullptr) {
        if (static_cast<std::int32_t>(now - staleSweepDue_) < 0)
            return;
        staleSweepDue_ = now + kSweepInterval;
    }
    COMBAT_MESSAGES& combat = GAME::Use<COMBAT_MESSAGES>();
    for (int number = 0; number < kMaxObjects; ++number) {
        const OBJECT* object = Object(number);
        if (object == nullptr || (object->Owner() != nullptr && object->Owner()->Number() == arenaIndex_))
            continue;
        const bool stale = position != nullptr
                               ? object->Remote() && combat.BeyondInformationRange(number, position)
                               : now - object->LastReceiveTime() > kStaleAge;
        if (stale)
            combat.DropStaleObject(number);
    }
}

}  // namespace NET
