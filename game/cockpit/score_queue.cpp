/*
 * Holds score messages in order of arrival, each with the counters read when it was queued, and on
 * showing compares these with the present ones to append the change. Announce starts a count of
 * new entries, which ShowNext works off and Flush ends.
 */
#include "cockpit/score_queue.h"

#include <cmath>

#include "base/interfaces.h"
#include "base/text_format.h"

namespace COCKPIT {

SCORE_QUEUE_HOST::~SCORE_QUEUE_HOST() = default;

namespace {

SCORE_QUEUE_HOST* Host() {
    return GAME::IsInstalled<SCORE_QUEUE_HOST>() ? &GAME::Use<SCORE_QUEUE_HOST>() : nullptr;
}

}  // namespace

void SCORE_MESSAGE_QUEUE::Queue(const SCORE_TEXT& message) {
    SCORE_MESSAGE entry;
    entry.message = message;
    // Both are reset on failure, so a half-filled pair cannot remain.
    if (SCORE_QUEUE_HOST* host = Host(); host == nullptr || !host->PlayerScores(entry.score1, entry.score2))
        entry.score1 = entry.score2 = 0.0f;
    entries_.push_back(std::move(entry));
    if (counting_)
        ++pending_;
}

int SCORE_MESSAGE_QUEUE::ShowNext() {
    if (entries_.empty())
        return 0;
    const SCORE_MESSAGE entry = std::move(entries_.front());
    entries_.pop_front();
    // Announce and two messages into an empty queue give 2 pending; the second ShowNext ends the
    // counting.
    if (counting_ && --pending_ <= 0) {
        // The delivery's last show: the update is over.
        pending_ = 0;
        counting_ = false;
    }
    SCORE_QUEUE_HOST* host = Host();
    // The entry is gone even without a host, and 1 is returned, so Flush still reaches the end.
    if (host == nullptr)
        return 1;
    float now1 = 0.0f, now2 = 0.0f;
    int change = 0;
    if (host->PlayerScores(now1, now2)) {
        // Rounded to whole points, the second counter serving only when the first shows none: 100
        // to 100.3 gives 0, then 40 to 55 gives 15.
        const int change1 = static_cast<int>(std::nearbyint(now1 - entry.score1));
        const int change2 = static_cast<int>(std::nearbyint(now2 - entry.score2));
        change = change1 != 0 ? change1 : change2;
    }
    if (change == 0) {
        host->Show(entry.message);
        return 1;
    }
    const CORE::STRING pattern = host->ChangeText();
    host->Show(
        SCORE_TEXT{GAME::FillText(pattern.c_str(), {entry.message.text.c_str(), change}), entry.message.id});
    return 1;
}

void SCORE_MESSAGE_QUEUE::Flush() {
    while (ShowNext() != 0) {
    }
    counting_ = false;
    pending_ = 0;
}

void SCORE_MESSAGE_QUEUE::Announce() {
    counting_ = true;
    pending_ = 0;
}

SCORE_MESSAGE_QUEUE& ScoreQueue() {
    static SCORE_MESSAGE_QUEUE queue;
    return queue;
}

}  // namespace COCKPIT
