/*
 * Chains nodes in buckets picked by the low bits of their hash, and uses such a table to make one
 * object per creator function. InsertNode doubles the buckets once the count reaches the limit,
 * Find walks a single chain, and Unlink needs no walk because nodes link both ways. The table
 * frees no node, so holders must keep linked nodes alive.
 */
#include "base/whash.h"

#include "base/checksums.h"
#include "core/containers/array.h"

namespace GAME {

// The mask works only for a power of two: 32 buckets give mask 31 and, with growLimit 0, a limit
// of 64.
WHASH_BASE::WHASH_BASE(int bucketCount, int useCompare, int growLimit)
    : buckets_(new WHASH_NODE*[static_cast<unsigned>(bucketCount)]()),
      mask_(bucketCount - 1),
      growLimit_(growLimit != 0 ? growLimit : 2 * bucketCount),
      useCompare_(useCompare) {}

WHASH_NODE* WHASH_BASE::Find(std::uint32_t hash) const {
    for (WHASH_NODE* node = *Slot(hash); node != nullptr; node = node->next)
        if (node->hash == hash && (useCompare_ == 0 || Compare(node)))
            return node;
    return nullptr;
}

void WHASH_BASE::InsertNode(WHASH_NODE* node) {
    // Growing must come before Slot, since Rehash replaces the array that the slot points into.
    if (count_ >= growLimit_)
        Rehash();
    WHASH_NODE** slot = Slot(node->hash);
    node->prev = nullptr;
    node->next = *slot;
    if (*slot != nullptr)
        (*slot)->prev = node;
    *slot = node;
    ++count_;
}

// A node without prev heads its bucket, found again through its hash, so the hash must not change
// while the node is linked.
void WHASH_BASE::Unlink(WHASH_NODE* node) {
    if (node->prev != nullptr)
        node->prev->next = node->next;
    else
        *Slot(node->hash) = node->next;
    if (node->next != nullptr)
        node->next->prev = node->prev;
    node->next = node->prev = nullptr;
    --count_;
}

void WHASH_BASE::Free() {
    for (int i = 0; i <= mask_; ++i) buckets_[i] = nullptr;
    count_ = 0;
}

void WHASH_BASE::Rehash() {
    const int oldCount = mask_ + 1;
    std::unique_ptr<WHASH_NODE*[]> old = std::move(buckets_);
    // Mask 31 becomes 63, so a node with hash 40 moves from bucket 8 to bucket 40.
    mask_ = 2 * mask_ + 1;
    buckets_.reset(new WHASH_NODE*[static_cast<unsigned>(mask_ + 1)]());
    for (int i = 0; i < oldCount; ++i) {
        WHASH_NODE* node = old[i];
        while (node != nullptr) {
            WHASH_NODE* next = node->next;
            WHASH_NODE** slot = Slot(node->hash);
            node->prev = nullptr;
            node->next = *slot;
            if (*slot != nullptr)
                (*slot)->prev = node;
            *slot = node;
            node = next;
        }
    }
    growLimit_ *= 2;
}

WHASH_NODE* WHASH_ITERATOR::FromBucket(int bucket) {
    for (bucket_ = bucket; table_ != nullptr && bucket_ < table_->BucketCount(); ++bucket_)
        if (table_->Bucket(bucket_) != nullptr)
            return node_ = table_->Bucket(bucket_);
    return node_ = nullptr;
}

WHASH_NODE* WHASH_ITERATOR::First() {
    return FromBucket(0);
}

// Unlink clears next, so step on before unlinking the current node, or the rest of its chain is
// skipped.
WHASH_NODE* WHASH_ITERATOR::Next() {
    if (node_ == nullptr)
        return nullptr;
    if (node_->next != nullptr)
        return node_ = node_->next;
    return FromBucket(bucket_ + 1);
}

namespace {

struct SINGLETON : WHASH_NODE {
    SC_ELEM::CREATOR creator = nullptr;
    void* object = nullptr;
    bool MatchesKey(const SC_ELEM::CREATOR& key) const { return creator == key; }
};

struct SINGLETONS {
    WHASH<SINGLETON, SC_ELEM::CREATOR> table{32, 1};
    CORE::ARRAY<std::unique_ptr<SINGLETON>> entries;
};

}  // namespace

void* SC_ELEM::GetInstance(CREATOR creator) {
    static SINGLETONS singletons;
    const std::uint32_t hash = HashPointer(reinterpret_cast<const void*>(creator));
    if (SINGLETON* found = singletons.table.Find(hash, creator))
        return found->object;
    auto entry = std::make_unique<SINGLETON>();
    entry->hash = hash;
    entry->creator = creator;
    // A null result is stored as well, and the creator is not run again.
    entry->object = creator();
    singletons.table.Insert(entry.get());
    return singletons.entries.Add(std::move(entry))->object;
}

}  // namespace GAME
