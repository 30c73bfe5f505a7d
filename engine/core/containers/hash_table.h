#pragma once

// HASH_BASE: open hash table over intrusive elements, and HASHTAB<T, K, H>,
// its typed form that owns its elements.
//
// All elements sit in one element chain in which the elements of a bucket are
// consecutive, oldest first; the bucket points at its newest element. Lookups
// walk a bucket from its newest element to its oldest, so among equal keys the
// newest is found first. The bucket count is a power of two (1 at first) and
// grows by the density rule: when the count reaches bucket count x density
// before an insertion, the table makes room for 100 more elements. Bucket
// counts come from the powers of two 2 .. 2^21 (the first one greater than the
// needed count). Not for concurrent use.

#include <new>
#include <type_traits>
#include <utility>

#include "core/containers/function_ref.h"
#include "core/containers/removal_safe_iterator.h"

namespace CORE {

// The links every hash element starts with. Copying an element copies no links.
struct HASH_ELEMENT {
    HASH_ELEMENT* next = nullptr;      // next in the element chain
    HASH_ELEMENT* previous = nullptr;  // previous in the element chain
    unsigned hash = 0;

    HASH_ELEMENT() = default;
    HASH_ELEMENT(const HASH_ELEMENT&) noexcept {}
    HASH_ELEMENT& operator=(const HASH_ELEMENT&) noexcept { return *this; }
};

// A run of consecutive elements of the chain, first to last (both null when empty).
struct HASH_RANGE {
    HASH_ELEMENT* first = nullptr;
    HASH_ELEMENT* last = nullptr;
};

class HASH_BASE {
public:
    static constexpr int kMaxBuckets = 1 << 21;
    static constexpr int kNoGrowth = 0x0fffffff;  // threshold of a table with density 0

    HASH_BASE(const HASH_BASE&) = delete;
    HASH_BASE& operator=(const HASH_BASE&) = delete;
    // Frees the bucket array only; a table that owns its elements frees them first.
    virtual ~HASH_BASE();

    // Empties the table (freeing the elements) and sets it up again: density
    // = numerator x 8 / denominator eighths of an element per bucket, room for
    // sizeHint elements.
    void Init(int sizeHint, int densityNumerator, int densityDenominator);

    int Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    int BucketCount() const { return bucketCount_; }
    // Elements per bucket, in eighths.
    int Density() const { return density_; }
    // The count at which the next insertion grows the table.
    int Threshold() const { return threshold_; }
    // First element of the element chain (walk on through `next`).
    HASH_ELEMENT* Head() const { return head_; }

    // Grows if needed, sets the element's hash from the element and links it.
    void Insert(HASH_ELEMENT* element);
    // Links an element whose hash is already set (no growth).
    void Link(HASH_ELEMENT* element);
    // The newest element equal to key, or null.
    HASH_ELEMENT* Find(const void* key) const;
    // The run of consecutive elements equal to key that ends with the newest.
    HASH_RANGE FindRange(const void* key) const;
    // Unlinks an element without freeing it.
    void Unlink(HASH_ELEMENT* element);
    // Unlinks an element and frees it through FreeElement.
    void Remove(HASH_ELEMENT* element);
    // Makes room for n more elements without growth.
    void Reserve(int n);
    // Redistributes the elements over `buckets` buckets (rounded up to a power
    // of two, at most 2^21); 0 returns to the single built-in bucket.
    void Rehash(int buckets);
    // Frees every element (chain order) and returns to one bucket.
    void Clear();
    // The same, handing every element to release instead of FreeElement.
    void FreeAllWith(FUNCTION_REF<void(HASH_ELEMENT*)> release);

protected:
    explicit HASH_BASE(int sizeHint = 0, int densityNumerator = 1, int densityDenominator = 1);

    virtual bool KeyEquals(const HASH_ELEMENT* element, const void* key) const = 0;
    virtual unsigned HashKey(const void* key) const = 0;
    virtual unsigned HashElement(const HASH_ELEMENT* element) const = 0;
    // Tables that own their elements free them here.
    virtual void FreeElement(HASH_ELEMENT*) {}
    virtual HASH_ELEMENT* CloneElement(const HASH_ELEMENT* element) const = 0;

    // Frees every element, then links a clone of each element of other, in
    // the order of its chain. The density stays this table's.
    void CopyElementsFrom(const HASH_BASE& other);

private:
    int BucketOf(unsigned hash) const {
        return static_cast<int>(hash & static_cast<unsigned>(bucketCount_ - 1));
    }
    bool InBucket(const HASH_ELEMENT* element, int bucket) const {
        return element != nullptr && BucketOf(element->hash) == bucket;
    }
    void LinkIntoBucket(HASH_ELEMENT* element);
    void SetThreshold();
    void UseBuiltInBucket();

    HASH_ELEMENT** buckets_;
    HASH_ELEMENT* head_ = nullptr;
    HASH_ELEMENT* builtInBucket_ = nullptr;
    int density_ = 8;
    int bucketCount_ = 1;
    int count_ = 0;
    int threshold_ = 1;
};

// A HASH_BASE table that owns elements of type T (derived from HASH_ELEMENT),
// keyed by K. H supplies
//   static unsigned Hash(const K& key);
//   static K Key(const T& element);   (or a const reference to it)
// and keys are compared with ==. Elements are allocated with new and deleted
// by the table.
template <class T, class K, class H>
class HASHTAB final : public HASH_BASE {
    static_assert(std::is_base_of_v<HASH_ELEMENT, T>);
    static T* Element(HASH_ELEMENT* e) { return static_cast<T*>(e); }

public:
    explicit HASHTAB(int sizeHint = 0, int densityNumerator = 1, int densityDenominator = 1)
        : HASH_BASE(sizeHint, densityNumerator, densityDenominator) {}
    HASHTAB(const HASHTAB& other) : HASH_BASE(0, other.Density(), 8) { CopyElementsFrom(other); }
    HASHTAB& operator=(const HASHTAB& other) {
        if (this != &other) {
            CopyElementsFrom(other);
        }
        return *this;
    }
    ~HASHTAB() override { Clear(); }

    // Takes ownership of an element made with new and links it.
    T* Insert(T* element) {
        HASH_BASE::Insert(element);
        return element;
    }
    template <class... ARGS>
    T* Emplace(ARGS&&... args) {
        return Insert(new T(std::forward<ARGS>(args)...));
    }
    T* Find(const K& key) const { return static_cast<T*>(HASH_BASE::Find(&key)); }
    // Unlinks and deletes.
    void Remove(T* element) { HASH_BASE::Remove(element); }
    // Unlinks and hands the element back to the caller.
    T* Detach(T* element) {
        Unlink(element);
        return element;
    }

    // Walks the elements in chain order; the current element may be removed.
    using iterator = REMOVAL_SAFE_ITERATOR<HASH_ELEMENT, T, &HASHTAB::Element>;
    iterator begin() const { return iterator(Head()); }
    iterator end() const { return iterator(nullptr); }

private:
    static const T& Cast(const HASH_ELEMENT* e) { return *static_cast<const T*>(e); }
    bool KeyEquals(const HASH_ELEMENT* element, const void* key) const override {
        return H::Key(Cast(element)) == *static_cast<const K*>(key);
    }
    unsigned HashKey(const void* key) const override { return H::Hash(*static_cast<const K*>(key)); }
    unsigned HashElement(const HASH_ELEMENT* element) const override {
        return H::Hash(H::Key(Cast(element)));
    }
    void FreeElement(HASH_ELEMENT* element) override { delete static_cast<T*>(element); }
    HASH_ELEMENT* CloneElement(const HASH_ELEMENT* element) const override { return new T(Cast(element)); }
};

}  // namespace CORE
