#pragma once

// WHASH_BASE: the intrusive chained hash table under the game layer's name
// lookups. Elements embed a WHASH_NODE and stay owned by their holder; the
// table links them. The bucket count is a power of two and doubles when the
// node count reaches the grow limit.

#include <cstdint>
#include <memory>

namespace GAME {

struct WHASH_NODE {
    WHASH_NODE* next = nullptr;
    WHASH_NODE* prev = nullptr;
    std::uint32_t hash = 0;
};

class WHASH_BASE {
public:
    // growLimit 0: twice the bucket count. With useCompare 0 equal hashes are
    // the same key; with 1 the key comparison decides as well.
    WHASH_BASE(int bucketCount, int useCompare, int growLimit = 0);
    virtual ~WHASH_BASE() = default;
    WHASH_BASE(const WHASH_BASE&) = delete;
    WHASH_BASE& operator=(const WHASH_BASE&) = delete;

    // The first node of the hash's chain that matches (see useCompare).
    WHASH_NODE* Find(std::uint32_t hash) const;
    // Puts the node at the head of its bucket (growing first when full).
    void InsertNode(WHASH_NODE* node);
    // Unlinks the node and counts it out.
    void Unlink(WHASH_NODE* node);
    // Takes every node off the table (the nodes themselves are the holder's).
    void Free();

    int BucketCount() const { return mask_ + 1; }
    int Count() const { return count_; }
    int GrowLimit() const { return growLimit_; }
    WHASH_NODE* Bucket(int index) const { return buckets_[index]; }

protected:
    // The node's key against the key being looked up.
    virtual bool Compare(const WHASH_NODE* node) const = 0;

private:
    void Rehash();
    WHASH_NODE** Slot(std::uint32_t hash) const {
        return &buckets_[hash & static_cast<std::uint32_t>(mask_)];
    }

    std::unique_ptr<WHASH_NODE*[]> buckets_;
    int mask_;
    int count_ = 0;
    int growLimit_;
    int useCompare_;
};

// Walks a table in bucket order, each chain newest first.
class WHASH_ITERATOR {
public:
    explicit WHASH_ITERATOR(const WHASH_BASE* table = nullptr) : table_(table) {}
    void Reset(const WHASH_BASE* table) { table_ = table, bucket_ = 0, node_ = nullptr; }
    WHASH_NODE* First();
    WHASH_NODE* Next();
    WHASH_NODE* Current() const { return node_; }

private:
    WHASH_NODE* FromBucket(int bucket);

    const WHASH_BASE* table_;
    int bucket_ = 0;
    WHASH_NODE* node_ = nullptr;
};

// The typed table: T derives from WHASH_NODE and answers
//   bool MatchesKey(const K& key) const;
template <class T, class K>
class WHASH : public WHASH_BASE {
public:
    using WHASH_BASE::WHASH_BASE;

    T* Find(std::uint32_t hash, const K& key) const {
        keyRef_ = &key;
        T* found = static_cast<T*>(WHASH_BASE::Find(hash));
        keyRef_ = nullptr;
        return found;
    }
    void Insert(T* element) { InsertNode(element); }
    void Remove(T* element) { Unlink(element); }

private:
    bool Compare(const WHASH_NODE* node) const override {
        return keyRef_ != nullptr && static_cast<const T*>(node)->MatchesKey(*keyRef_);
    }

    mutable const K* keyRef_ = nullptr;
};

// Lazily made singletons: the creator runs once, its object is kept until
// exit (the table does not destroy it).
class SC_ELEM {
public:
    using CREATOR = void* (*)();
    static void* GetInstance(CREATOR creator);
};

}  // namespace GAME
