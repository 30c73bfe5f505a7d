/*
 * Runs timed handlers from one tree sorted by due time and reschedules a record with the time its
 * handler answers. New records go into the tree and pull nextDueTime down; DispatchDue compares
 * that one value with the clock and calls Dispatch, which walks from the earliest record up to
 * now. While depth is above zero a removal frees nothing, so the walk can step on from its current
 * record. Requests made meanwhile are noted in side lists, which the outermost Dispatch works off.
 */
#include "base/events/time_events.h"

#include <memory>

#include "base/events/game_clock.h"
#include "base/events/named_events.h"
#include "core/containers/array.h"
#include "core/containers/rbtree.h"

namespace GAME {

namespace {

// The signed difference keeps the order right when the 32-bit clock wraps: 0xFFFFFFF0 against 0x10
// gives -32, so the first is earlier. It holds while the two times lie less than 2^31 apart.
bool Earlier(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

// One timer. Either function (static) or handler is called, and function being null tells them
// apart.
struct RECORD : CORE::TREE_NODE {
    TIME_EVENT_CLIENT* client = nullptr;
    const void* token = nullptr;
    TIME_EVENTS::HANDLER handler;
    TIME_EVENTS::FUNCTION function = nullptr;
    int argument = 0;
    std::uint32_t due = 0;
    bool active = true;  // in the tree (else in the inactive list)
    bool dead = false;
    bool deactivatePending = false;
    bool activatePending = false;
};

struct BY_DUE {
    static std::uint32_t Key(const RECORD& r) { return r.due; }
    static bool Less(std::uint32_t a, std::uint32_t b) { return Earlier(a, b); }
};

struct MANAGER {
    CORE::RBTREE<RECORD, std::uint32_t, BY_DUE> tree;
    CORE::ARRAY<RECORD*> inactive;
    CORE::ARRAY<RECORD*> dead;          // removed during a dispatch, freed after it
    CORE::ARRAY<RECORD*> toDeactivate;  // asked for during a dispatch
    CORE::ARRAY<RECORD*> toActivate;
    int depth = 0;
    std::uint32_t nextDueTime = 0;

    MANAGER() {
        nextDueTime = GAME_TIME::Now();
        // When this event is dispatched the next due time becomes the current clock, so the next
        // DispatchDue runs a full Dispatch and works the value out again from the tree.
        EVENTS::AddStatic("NetworkSyncTime", [](int) { Manager().nextDueTime = GAME_TIME::Now(); });
    }
    ~MANAGER() { FreeAll(); }

    static MANAGER& Manager();

    // Only ever lowers nextDueTime; Dispatch is what raises it again.
    void Insert(RECORD* r) {
        r->active = true;
        tree.Insert(r);
        if (Earlier(r->due, nextDueTime))
            nextDueTime = r->due;
    }
    void TakeOut(RECORD* r) {
        if (r->active) {
            if (r->IsInTree())
                tree.Remove(r);
        } else {
            for (int i = 0; i < inactive.Count(); ++i)
                if (inactive[i] == r) {
                    inactive.Erase(i);
                    break;
                }
        }
    }
    // The client's count drops at once, even when the record itself has to stay linked until the
    // outermost dispatch ends.
    void Kill(RECORD* r) {
        if (r->client != nullptr)
            r->client->CountTimeEvent(-1);
        r->dead = true;
        if (depth == 0) {
            TakeOut(r);
            delete r;
        } else {
            dead.Add(r);
        }
    }
    // Matches are collected first, because Kill may unlink and delete records, which would break a
    // walk over the tree or the list. Without all, the first match goes, with the tree searched
    // before the inactive list.
    template <class MATCH>
    int KillWhere(MATCH match, bool all) {
        int removed = 0;
        CORE::ARRAY<RECORD*> found;
        for (RECORD& r : tree)
            if (!r.dead && match(r))
                found.Add(&r);
        for (RECORD* r : inactive)
            if (!r->dead && match(*r))
                found.Add(r);
        for (RECORD* r : found) {
            Kill(r);
            ++removed;
            if (!all)
                break;
        }
        return removed;
    }
    RECORD* FindStatic(TIME_EVENTS::FUNCTION function, int argument) {
        for (RECORD& r : tree)
            if (!r.dead && r.function == function && r.argument == argument)
                return &r;
        for (RECORD* r : inactive)
            if (!r->dead && r->function == function && r->argument == argument)
                return r;
        return nullptr;
    }
    void FreeAll() {
        for (RECORD* r = tree.First(); r != nullptr; r = tree.First()) {
            tree.Remove(r);
            delete r;
        }
        for (RECORD* r : inactive) delete r;
        inactive.Clear();
        dead.Clear();  // each was still in the tree or the list
        toDeactivate.Clear();
        toActivate.Clear();
    }
};

MANAGER& MANAGER::Manager() {
    static MANAGER manager;
    return manager;
}

MANAGER& Manager() {
    return MANAGER::Manager();
}

RECORD* NewRecord(TIME_EVENT_CLIENT* client, int argument, std::uint32_t due) {
    auto record = std::make_unique<RECORD>();
    record->client = client;
    record->argument = argument;
    record->due = due;
    return record.release();
}

}  // namespace

TIME_EVENT_CLIENT::~TIME_EVENT_CLIENT() {
    // The count spares clients without records a search through every record.
    if (timeEventCount_ != 0)
        TIME_EVENTS::RemoveAllOf(this);
}

void TIME_EVENTS::Add(TIME_EVENT_CLIENT* client, const void* token, int argument, std::uint32_t due,
                      HANDLER handler) {
    RECORD* r = NewRecord(client, argument, due);
    r->token = token;
    r->handler = std::move(handler);
    if (client != nullptr)
        client->CountTimeEvent(1);
    Manager().Insert(r);
}

void TIME_EVENTS::AddStatic(FUNCTION function, int argument, std::uint32_t due) {
    RECORD* r = NewRecord(nullptr, argument, due);
    r->function = function;
    Manager().Insert(r);
}

void TIME_EVENTS::DispatchDue(std::uint32_t now) {
    // A due time equal to now counts as reached.
    if (static_cast<std::int32_t>(NextDueTime() - now) <= 0)
        Dispatch(now);
}

// A handler's answer is written into due while the record keeps its old place in the tree; the
// sorting waits until the walk is over. So this walk does not meet a record again whose new due
// time is still at or before now.
int TIME_EVENTS::Dispatch(std::uint32_t now) {
    MANAGER& m = Manager();
    ++m.depth;
    CORE::ARRAY<RECORD*> reinsert;
    for (RECORD* r = m.tree.First(); r != nullptr && !Earlier(now, r->due);) {
        if (!r->dead && !r->deactivatePending) {
            r->due = r->function != nullptr ? r->function(r->argument) : r->handler(r->argument);
        }
        // Read after the call, as the handler may have added records, and before the Remove below
        // unlinks r. The record still exists even if its handler removed it, since depth is not
        // zero.
        RECORD* next = decltype(m.tree)::Next(r);
        if (!r->dead) {
            if (r->deactivatePending) {
                r->deactivatePending = false;
                m.tree.Remove(r);
                r->active = false;
                m.inactive.Add(r);
            } else {
                reinsert.Add(r);
            }
        }
        r = next;
    }
    // Puts the records that ran where their new due times belong. A later handler may have killed
    // one of them meanwhile.
    for (RECORD* r : reinsert) {
        if (r->dead)
            continue;
        m.tree.Remove(r);
        m.tree.Insert(r);
    }
    --m.depth;
    // A record can stand in a list twice, or its request may have been withdrawn, so the pending
    // flags decide and are cleared when served.
    if (m.depth == 0) {
        // Deactivations and activations asked for during the dispatch.
        for (RECORD* r : m.toDeactivate)
            if (r->deactivatePending && !r->dead && r->active) {
                r->deactivatePending = false;
                m.tree.Remove(r);
                r->active = false;
                m.inactive.Add(r);
            }
        m.toDeactivate.Clear();
        for (RECORD* r : m.toActivate)
            if (r->activatePending && !r->dead && !r->active) {
                r->activatePending = false;
                // Must come before active is set, because TakeOut uses that flag to choose between
                // tree and inactive list.
                m.TakeOut(r);
                m.tree.Insert(r);
                r->active = true;
            }
        m.toActivate.Clear();
        // Freed last, as the two request lists above may also point to dead records.
        for (RECORD* r : m.dead) {
            m.TakeOut(r);
            delete r;
        }
        m.dead.Clear();
    }
    // With an empty tree the next check falls 10000 after now, unless Insert brings it forward.
    m.nextDueTime = m.tree.First() != nullptr ? m.tree.First()->due : now + 10000;
    return m.depth;
}

int TIME_EVENTS::Remove(TIME_EVENT_CLIENT* client, const void* token, int argument) {
    return Manager().KillWhere(
        [&](const RECORD& r) {
            // The function test keeps static records out, which also have a null client. Argument
            // 0 means exactly 0 here, unlike in RemoveMatching.
            return r.function == nullptr && r.client == client && (token == nullptr || r.token == token) &&
                   r.argument == argument;
        },
        false);
}

int TIME_EVENTS::RemoveStatic(FUNCTION function, int argument) {
    return Manager().KillWhere(
        [&](const RECORD& r) { return r.function == function && r.argument == argument; }, false);
}

int TIME_EVENTS::RemoveMatching(TIME_EVENT_CLIENT* client, const void* token, int argument) {
    return Manager().KillWhere(
        [&](const RECORD& r) {
            return r.function == nullptr && r.client == client && (token == nullptr || r.token == token) &&
                   (argument == 0 || r.argument == argument);
        },
        true);
}

void TIME_EVENTS::RemoveAllOf(TIME_EVENT_CLIENT* client) {
    Manager().KillWhere([&](const RECORD& r) { return r.client == client; }, true);
}

// Answers 1 when the record exists, even if already inactive, else 0. During a dispatch the
// pending flag alone already keeps the handler from being called.
int TIME_EVENTS::Deactivate(FUNCTION function, int argument) {
    MANAGER& m = Manager();
    RECORD* r = m.FindStatic(function, argument);
    if (r == nullptr || !r->active)
        return r != nullptr ? 1 : 0;
    if (m.depth != 0) {
        if (!r->deactivatePending)
            m.toDeactivate.Add(r);
        r->deactivatePending = true;
        r->activatePending = false;
        return 1;
    }
    m.tree.Remove(r);
    r->active = false;
    m.inactive.Add(r);
    return 1;
}

int TIME_EVENTS::Activate(FUNCTION function, int argument) {
    MANAGER& m = Manager();
    RECORD* r = m.FindStatic(function, argument);
    if (r == nullptr)
        return 0;
    // Withdraws a deactivation not yet carried out; the record is then still in the tree and
    // nothing more is needed.
    r->deactivatePending = false;
    if (r->active)
        return 1;
    if (m.depth != 0) {
        if (!r->activatePending)
            m.toActivate.Add(r);
        r->activatePending = true;
        return 1;
    }
    for (int i = 0; i < m.inactive.Count(); ++i)
        if (m.inactive[i] == r) {
            m.inactive.Erase(i);
            break;
        }
    // The record returns with the due time it had, so one that was parked past that time is due at
    // once.
    m.Insert(r);
    return 1;
}

std::uint32_t TIME_EVENTS::NextDueTime() {
    return Manager().nextDueTime;
}

void TIME_EVENTS::Reset() {
    MANAGER& m = Manager();
    m.FreeAll();
    m.nextDueTime = GAME_TIME::Now();
}

}  // namespace GAME
