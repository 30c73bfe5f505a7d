#pragma once

// The score message queue: a message of the player's flight whose effect
// on the score only the server decides (a kill, a landing, the end of a
// sortie) waits here, stamped with the player's two score counters of the
// moment, until the server's score update arrives; then it is shown with
// the change of the score appended (text 983). Messages queued while no
// update is announced wait for the next update or the mission's end, which
// flushes the queue. What the queue asks of the program (the counters,
// text 983, where a message is shown) is SCORE_QUEUE_HOST, which the shell
// installs; without it the change is 0 and nothing is shown.

#include <deque>

#include "core/text/strings.h"

namespace COCKPIT {

// A message and its number in the string table.
struct SCORE_TEXT {
    CORE::STRING text;
    int id = 0;
};

struct SCORE_QUEUE_HOST {
    static constexpr const char* kInterfaceName = "SCORE_QUEUE_HOST";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SCORE_QUEUE_HOST();
    // The player's two score counters; false without a statistics record.
    virtual bool PlayerScores(float& first, float& second) = 0;
    // The string-table text 983: the message and the change (a data text).
    virtual CORE::STRING ChangeText() = 0;
    // To every receiver of the flight messages.
    virtual void Show(const SCORE_TEXT& message) = 0;
};

class SCORE_MESSAGE_QUEUE {
public:
    // At the back, with the counters of now (0 and 0 without a record);
    // counted while an update is announced.
    void Queue(const SCORE_TEXT& message);
    // Shows the oldest and lets it go; 0 when none waits.
    int ShowNext();
    // Shows all; the announcement ends.
    void Flush();
    // The server announced an update: entries queued from now on are counted.
    void Announce();
    // The entries counted since the announcement and not yet shown.
    int Pending() const { return pending_; }
    bool Counting() const { return counting_; }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct SCORE_MESSAGE {
        float score1 = 0.0f, score2 = 0.0f;
        SCORE_TEXT message;
    };
    std::deque<SCORE_MESSAGE> entries_;
    bool counting_ = false;
    int pending_ = 0;
};

// The program's one queue.
SCORE_MESSAGE_QUEUE& ScoreQueue();

}  // namespace COCKPIT
