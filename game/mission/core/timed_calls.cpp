/*
 * Keeps a list of pending routines and runs those whose time has come, putting each back under the
 * time it answers.
 */
#include "mission/core/timed_calls.h"

#include <algorithm>
#include <utility>

namespace MISSION_LOOP {

namespace {
bool DueAt(std::uint32_t due, std::uint32_t now) {
    // The signed difference orders times across the wrap, provided they lie less than 2^31 ms
    // apart: due 10 at now 4294967280 gives -26, not yet due.
    return static_cast<std::int32_t>(now - due) >= 0;
}
}  // namespace

void TIMED_CALLS::Schedule(std::uint32_t due, ROUTINE routine) {
    if (routine)
        calls_.push_back({due, nextOrder_++, std::move(routine)});
}

int TIMED_CALLS::RunDue(std::uint32_t now) {
    // Due calls leave the list before any runs, so a routine may call Schedule without disturbing
    // the loop. Clear called from a routine does not stop the ones already taken out.
    std::vector<CALL> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (DueAt(it->due, now)) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else
            ++it;
    }
    std::sort(due.begin(), due.end(), [now](const CALL& a, const CALL& b) {
        // Sorting by lateness keeps the order right across the wrap, where comparing the due times
        // would not.
        const std::uint32_t lateA = now - a.due, lateB = now - b.due;
        return lateA != lateB ? lateA > lateB : a.order < b.order;
    });
    for (CALL& call : due) {
        const std::uint32_t next = call.routine(now);
        if (next != 0)
            Schedule(next, std::move(call.routine));
    }
    return static_cast<int>(due.size());
}

}  // namespace MISSION_LOOP
