/*
 * Keeps handlers in hashed buckets by event name and calls those registered under the name given
 * to Dispatch, newest first. The two Add functions link records into one shared table, and the
 * Remove functions go through Kill, which frees a record at once or, during a dispatch, only marks
 * it. The outermost Dispatch frees the marked ones at its end. No lock guards the table.
 */
#include "base/events/named_events.h"

#include <memory>

#include "base/checksums.h"
#include "core/text/strings.h"

namespace GAME {

namespace {

// Has to stay a power of two, as the bucket is picked by masking the hash with kBuckets - 1.
constexpr int kBuckets = 64;

struct RECORD {
    RECORD* previous = nullptr;
    RECORD* next = nullptr;
    CORE::STRING name;
    std::uint32_t hash = 0;
    const void* client = nullptr;
    const void* token = nullptr;
    EVENTS::HANDLER handler;
    EVENTS::FUNCTION function = nullptr;
    bool dead = false;
};

// The records are owned by their bucket lists and freed by Unlink.
struct TABLE {
    RECORD* heads[kBuckets] = {};
    int depth = 0;
    int deadCount = 0;

    ~TABLE() { Clear(); }

    void Link(RECORD* record) {
        RECORD*& head = heads[record->hash & (kBuckets - 1)];
        // Going in at the head, a record added by a handler is not reached by a walk of that
        // bucket already under way.
        record->next = head;
        if (head != nullptr)
            head->previous = record;
        head = record;
    }
    void Unlink(RECORD* record) {
        if (record->previous != nullptr)
            record->previous->next = record->next;
        else
            heads[record->hash & (kBuckets - 1)] = record->next;
        if (record->next != nullptr)
            record->next->previous = record->previous;
        delete record;
    }
    // depth counts the Dispatch calls in progress. Freeing a record then could take away the one a
    // walk stands on, so it stays linked with dead set.
    void Kill(RECORD* record) {
        if (depth == 0) {
            Unlink(record);
        } else if (!record->dead) {
            record->dead = true;
            ++deadCount;
        }
    }
    // Removes at most one record, the newest live match, so a handler added twice needs two
    // removals.
    template <class MATCH>
    int RemoveWhere(std::uint32_t hash, MATCH match) {
        int found = 0;
        for (RECORD* r = heads[hash & (kBuckets - 1)]; r != nullptr;) {
            RECORD* next = r->next;
            if (!r->dead && match(*r)) {
                Kill(r);
                found = 1;
                break;
            }
            r = next;
        }
        return found;
    }
    void Clear() {
        for (RECORD*& head : heads)
            while (head != nullptr) Unlink(head);
    }
};

TABLE& Table() {
    static TABLE table;
    return table;
}

RECORD* NewRecord(const char* name) {
    auto record = std::make_unique<RECORD>();
    record->name = name;
    record->hash = Crc32(name);
    return record.release();
}

}  // namespace

void EVENTS::Add(const char* name, const void* client, const void* token, HANDLER handler) {
    RECORD* record = NewRecord(name);
    record->client = client;
    record->token = token;
    record->handler = std::move(handler);
    Table().Link(record);
}

void EVENTS::AddStatic(const char* name, FUNCTION function) {
    RECORD* record = NewRecord(name);
    record->function = function;
    Table().Link(record);
}

int EVENTS::Dispatch(const char* name, int argument) {
    TABLE& table = Table();
    ++table.depth;
    const std::uint32_t hash = Crc32(name);
    int called = 0;
    for (RECORD* r = table.heads[hash & (kBuckets - 1)]; r != nullptr;) {
        RECORD* next = r->next;
        // Different names can share a bucket or even a checksum, so the name is compared as well.
        if (r->hash == hash && r->name == name && !r->dead) {
            ++called;
            if (r->function != nullptr)
                r->function(argument);
            else
                r->handler(argument);
            // The handler may have removed the record that was next.
            next = r->next;
        }
        r = next;
    }
    --table.depth;
    // Inner dispatches leave the sweep to the outermost one, at whose end no walk holds a record
    // any more. Every bucket is searched, since a handler may have removed records of other
    // events.
    if (table.depth == 0 && table.deadCount != 0) {
        for (RECORD*& head : table.heads)
            for (RECORD* r = head; r != nullptr;) {
                RECORD* next = r->next;
                if (r->dead)
                    table.Unlink(r);
                r = next;
            }
        table.deadCount = 0;
    }
    return called;
}

int EVENTS::Remove(const char* name, const void* client, const void* token) {
    const std::uint32_t hash = Crc32(name);
    return Table().RemoveWhere(hash, [&](const RECORD& r) {
        // A null token matches any token of the client; records from AddStatic are left to
        // RemoveStatic.
        return r.hash == hash && r.client == client && r.function == nullptr && r.name == name &&
               (token == nullptr || r.token == token);
    });
}

int EVENTS::RemoveStatic(const char* name, FUNCTION function) {
    const std::uint32_t hash = Crc32(name);
    return Table().RemoveWhere(
        hash, [&](const RECORD& r) { return r.hash == hash && r.function == function && r.name == name; });
}

void EVENTS::RemoveAllOf(const void* client) {
    TABLE& table = Table();
    for (RECORD* head : table.heads)
        for (RECORD* r = head; r != nullptr;) {
            // Read first, because Kill may free r.
            RECORD* next = r->next;
            if (r->client == client && r->function == nullptr && !r->dead)
                table.Kill(r);
            r = next;
        }
}

void EVENTS::Clear() {
    Table().Clear();
}

}  // namespace GAME
