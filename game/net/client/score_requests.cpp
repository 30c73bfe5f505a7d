/*
 * Brackets a score update on the arena screens and keeps at most one delayed statistics request
 * pending. End drains the screens' queue, writes the own score words and starts a timer, while
 * Answered marks that the data came in the meantime. OnTimer then either uses up that mark or
 * sends the request.
 */
#include "net/client/score_requests.h"

#include <bit>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/hooks/arena_screens.h"

namespace NET {

namespace {

// Its address, not its value, is handed to Add and Remove, so both must use the same object.
const char kTimerToken = 0;
// The screens show their queue one message at a time; this bounds the wait
// for it to shrink.
constexpr int kMaxShown = 1024;
constexpr int kScoreWords[2] = {10, 11};

}  // namespace

void SCORE_REQUESTS::Begin() {
    GAME::Use<ARENA_SCREENS>().BeginScoreUpdate();
}

void SCORE_REQUESTS::End(float a, float b) {
    ARENA_SCREENS& screens = GAME::Use<ARENA_SCREENS>();
    for (int shown = 0; shown < kMaxShown && screens.QueuedScoreMessages() > 1; ++shown)
        screens.ShowQueuedScoreMessages();
    GAMER_CLIENT* own = client_.OwnGamerClient();
    if (own != nullptr && screens.PlaneCamp() >= 0) {
        // The score words hold the values' float bits.
        own->statistics[kScoreWords[0]] = std::bit_cast<std::int32_t>(a);
        own->statistics[kScoreWords[1]] = std::bit_cast<std::int32_t>(b);
    }
    // The last queued message is held back until the score words are stored.
    screens.ShowQueuedScoreMessages();
    if (scheduled_)
        return;
    // A random number of whole seconds in milliseconds: a draw of 3 is due 3000 after the frame
    // time.
    const std::uint32_t due =
        GAME::GAME_TIME::GetFrameTime() + static_cast<std::uint32_t>(GAME::TABLE_RANDOM::Range(2, 5)) * 1000u;
    GAME::TIME_EVENTS::Add(this, &kTimerToken, 0, due, [this](int) { return OnTimer(); });
    scheduled_ = true;
}

void SCORE_REQUESTS::Answered() {
    // An arrival with no timer pending is ignored; otherwise the mark would linger and suppress a
    // later request.
    if (scheduled_)
        answered_ = true;
}

std::uint32_t SCORE_REQUESTS::OnTimer() {
    GAME::TIME_EVENTS::Remove(this, &kTimerToken, 0);
    scheduled_ = false;
    if (answered_) {
        answered_ = false;
        return 0;
    }
    GAMER_CLIENT* own = client_.OwnGamerClient();
    if (own != nullptr)
        client_.SendCode25(static_cast<std::int32_t>(own->clientId), client_.ArenaPlayerIndex());
    return 0;
}

}  // namespace NET
