#pragma once

// STRING_HASH<V>: the engine's string-keyed table. A fixed number of
// buckets (1024 by default: the table does not grow), each a pooled list of
// entries {value, key, hash} with 10 nodes per chunk; a bucket's chunks are
// freed when it becomes empty. Keys are hashed with HashString; a lookup takes
// hash AND mask and compares the hash, the key length and the key bytes, in
// that order. New entries go to the head of their bucket, so among equal keys
// the newest is found first. Not for concurrent use.

#include <cstring>
#include <utility>

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/text/strings.h"
#include "core/text/text.h"

namespace CORE {

template <class V, int LOG2_BUCKETS = 10>
class STRING_HASH {
public:
    struct ENTRY {
        V value;
        STRING key;
        unsigned hash;
    };
    using BUCKET = LIST<ENTRY>;
    static constexpr int kBucketCount = 1 << LOG2_BUCKETS;
    static constexpr unsigned kMask = kBucketCount - 1;

    STRING_HASH() : buckets_(kBucketCount) {}
    STRING_HASH(const STRING_HASH&) = delete;
    STRING_HASH& operator=(const STRING_HASH&) = delete;

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    static constexpr int BucketCount() { return kBucketCount; }
    // Bucket i, newest entry first.
    const BUCKET& Bucket(int i) const { return buckets_[i]; }

    // The value of the newest entry with that key, or null.
    V* Find(const char* key) const {
        ENTRY* entry = FindEntry(key, static_cast<int>(std::strlen(key)));
        return entry != nullptr ? &entry->value : nullptr;
    }
    V* Find(const STRING& key) const {
        ENTRY* entry = FindEntry(key.c_str(), key.Length());
        return entry != nullptr ? &entry->value : nullptr;
    }

    // Adds an entry at the head of its bucket (an existing equal key is not
    // checked for) and returns its value.
    template <class U>
    V& Insert(const STRING& key, U&& value) {
        const unsigned hash = HashString(key.c_str());
        auto* node =
            buckets_[static_cast<int>(hash & kMask)].PushFront(ENTRY{std::forward<U>(value), key, hash});
        ++count_;
        return node->value.value;
    }

    // Removes the newest entry with that key; false when there is none.
    bool Remove(const STRING& key) {
        const unsigned hash = HashString(key.c_str());
        BUCKET& bucket = buckets_[static_cast<int>(hash & kMask)];
        for (auto* node = bucket.First(); node != nullptr; node = node->Next()) {
            if (Matches(node->value, hash, key.c_str(), key.Length())) {
                bucket.Erase(node);
                --count_;
                return true;
            }
        }
        return false;
    }

    // Removes every entry for which remove(key, value) is true; returns how many.
    template <class PREDICATE>
    int RemoveIf(PREDICATE remove) {
        int removed = 0;
        for (BUCKET& bucket : buckets_) {
            for (auto it = bucket.begin(); it != bucket.end(); ++it) {
                if (remove(std::as_const(it->key), it->value)) {
                    bucket.Erase(it.Node());
                    ++removed;
                }
            }
        }
        count_ -= removed;
        return removed;
    }

    // Calls visit(key, value) for every entry, buckets in index order, each
    // bucket newest first.
    template <class VISIT>
    void ForEach(VISIT visit) const {
        for (const BUCKET& bucket : buckets_) {
            for (const ENTRY& entry : bucket) {
                visit(entry.key, entry.value);
            }
        }
    }

    void Clear() {
        for (BUCKET& bucket : buckets_) {
            bucket.Clear();
        }
        count_ = 0;
    }

private:
    static bool Matches(const ENTRY& entry, unsigned hash, const char* key, int length) {
        return entry.hash == hash && entry.key.Length() == length &&
               std::memcmp(entry.key.c_str(), key, static_cast<std::size_t>(length)) == 0;
    }
    ENTRY* FindEntry(const char* key, int length) const {
        const unsigned hash = HashString(key);
        for (auto* node = buckets_[static_cast<int>(hash & kMask)].First(); node != nullptr;
             node = node->Next()) {
            if (Matches(node->value, hash, key, length)) {
                return &node->value;
            }
        }
        return nullptr;
    }

    ARRAY<BUCKET> buckets_;
    int count_ = 0;
};

}  // namespace CORE
