#pragma once

// STRING_HASH<V>: the engine's string-keyed table. A fixed number of
// buckets (1024 by default: the table does not grow), each a pooled list of
// entries {value, key, hash} with 10 nodes per chunk; a bucket's chunks are
// freed when it becomes empty. Keys are hashed with HashString; a lookup takes
// hash AND mask and compares the hash, the key length and the key bytes, in
// that order. New entries go to the head of their bucket, so among equal keys
// the newest is found first. Not for concurrent use.
//
// The buckets give the table its order (ForEach, Bucket). Exact keys are
// found through a second index over a well-mixed hash of the key bytes, which
// always points at the newest entry of each key: HashString spreads names that
// differ only in their last characters over very few buckets.

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/containers/array.h"
#include "core/containers/pooled_list.h"
#include "core/containers/string_hash_index.h"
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
        NODE* node =
            buckets_[static_cast<int>(hash & kMask)].PushFront(ENTRY{std::forward<U>(value), key, hash});
        index_.Set(IndexHash(key.c_str(), key.Length()), node);
        ++count_;
        return node->value.value;
    }

    // Removes the newest entry with that key; false when there is none.
    bool Remove(const STRING& key) {
        const std::uint64_t indexHash = IndexHash(key.c_str(), key.Length());
        NODE* node = index_.Find(indexHash, key.c_str(), key.Length());
        if (node == nullptr)
            return false;
        const bool shadows = count_ > index_.Count();  // some key is held more than once
        const unsigned hash = node->value.hash;
        // The index is mended while the node still exists (its erase compares
        // the node's key); an older entry of the key follows the newest one.
        NODE* older = nullptr;
        for (NODE* next = shadows ? node->Next() : nullptr; next != nullptr && older == nullptr;
             next = next->Next()) {
            if (Matches(next->value, hash, key.c_str(), key.Length()))
                older = next;
        }
        if (older != nullptr)
            index_.Set(indexHash, older);
        else
            index_.Erase(indexHash, key.c_str(), key.Length());
        buckets_[static_cast<int>(hash & kMask)].Erase(node);
        --count_;
        return true;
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
        if (removed != 0)
            RebuildIndex();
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
        index_.Clear();
        count_ = 0;
    }

private:
    using NODE = typename BUCKET::NODE;

    static std::uint64_t IndexHash(const char* key, int length) {
        return MixedStringHash(key, static_cast<std::size_t>(length));
    }
    static bool Matches(const ENTRY& entry, unsigned hash, const char* key, int length) {
        return entry.hash == hash && entry.key.Length() == length &&
               std::memcmp(entry.key.c_str(), key, static_cast<std::size_t>(length)) == 0;
    }
    static NODE* FindInBucket(const BUCKET& bucket, unsigned hash, const char* key, int length) {
        for (NODE* node = bucket.First(); node != nullptr; node = node->Next()) {
            if (Matches(node->value, hash, key, length))
                return node;
        }
        return nullptr;
    }
    ENTRY* FindEntry(const char* key, int length) const {
        NODE* node = index_.Find(IndexHash(key, length), key, length);
        return node != nullptr ? &node->value : nullptr;
    }
    // Each bucket is walked newest first, so the first node met for a key is
    // the one the index keeps.
    void RebuildIndex() {
        index_.Clear();
        for (const BUCKET& bucket : buckets_) {
            for (NODE* node = bucket.First(); node != nullptr; node = node->Next()) {
                const ENTRY& entry = node->value;
                const std::uint64_t indexHash = IndexHash(entry.key.c_str(), entry.key.Length());
                if (index_.Find(indexHash, entry.key.c_str(), entry.key.Length()) == nullptr)
                    index_.Set(indexHash, node);
            }
        }
    }

    ARRAY<BUCKET> buckets_;
    STRING_HASH_INDEX<NODE> index_;
    int count_ = 0;
};

}  // namespace CORE
