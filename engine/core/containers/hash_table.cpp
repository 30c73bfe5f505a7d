#include "core/containers/hash_table.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace CORE {

namespace {

// The first bucket count of the table 2, 4, ..., 2^21 greater than needed.
int BucketCountFor(long long needed) {
    int buckets = 2;
    while (buckets <= needed && buckets < HASH_BASE::kMaxBuckets) {
        buckets *= 2;
    }
    return buckets;
}

}  // namespace

HASH_BASE::HASH_BASE(int sizeHint, int densityNumerator, int densityDenominator) : buckets_(&builtInBucket_) {
    density_ = densityDenominator != 0 ? densityNumerator * 8 / densityDenominator : 0;
    SetThreshold();
    Reserve(sizeHint);
}

HASH_BASE::~HASH_BASE() {
    if (buckets_ != &builtInBucket_) {
        delete[] buckets_;
    }
}

void HASH_BASE::Init(int sizeHint, int densityNumerator, int densityDenominator) {
    Clear();
    density_ = densityDenominator != 0 ? densityNumerator * 8 / densityDenominator : 0;
    SetThreshold();
    Reserve(sizeHint);
}

void HASH_BASE::SetThreshold() {
    const long long threshold = static_cast<long long>(bucketCount_) * density_ / 8;
    threshold_ = threshold == 0 ? kNoGrowth : static_cast<int>(std::min<long long>(threshold, kNoGrowth));
}

void HASH_BASE::UseBuiltInBucket() {
    if (buckets_ != &builtInBucket_) {
        delete[] buckets_;
    }
    buckets_ = &builtInBucket_;
    builtInBucket_ = nullptr;
    bucketCount_ = 1;
}

void HASH_BASE::Insert(HASH_ELEMENT* element) {
    if (count_ >= threshold_) {
        Reserve(100);
    }
    element->hash = HashElement(element);
    Link(element);
}

void HASH_BASE::Link(HASH_ELEMENT* element) {
    LinkIntoBucket(element);
    ++count_;
}

void HASH_BASE::LinkIntoBucket(HASH_ELEMENT* element) {
    HASH_ELEMENT*& bucket = buckets_[BucketOf(element->hash)];
    HASH_ELEMENT* newest = bucket;
    if (newest != nullptr) {
        // After the bucket's newest element.
        element->previous = newest;
        element->next = newest->next;
        if (newest->next != nullptr) {
            newest->next->previous = element;
        }
        newest->next = element;
    } else {
        // A new group at the head of the chain.
        element->previous = nullptr;
        element->next = head_;
        if (head_ != nullptr) {
            head_->previous = element;
        }
        head_ = element;
    }
    bucket = element;
}

HASH_ELEMENT* HASH_BASE::Find(const void* key) const {
    const unsigned hash = HashKey(key);
    const int bucket = BucketOf(hash);
    for (HASH_ELEMENT* e = buckets_[bucket]; InBucket(e, bucket); e = e->previous) {
        if (e->hash == hash && KeyEquals(e, key)) {
            return e;
        }
    }
    return nullptr;
}

HASH_RANGE HASH_BASE::FindRange(const void* key) const {
    HASH_ELEMENT* last = Find(key);
    if (last == nullptr) {
        return {};
    }
    const int bucket = BucketOf(last->hash);
    HASH_ELEMENT* first = last;
    while (InBucket(first->previous, bucket) && first->previous->hash == last->hash &&
           KeyEquals(first->previous, key)) {
        first = first->previous;
    }
    return {first, last};
}

void HASH_BASE::Unlink(HASH_ELEMENT* element) {
    const int bucket = BucketOf(element->hash);
    if (buckets_[bucket] == element) {
        buckets_[bucket] = InBucket(element->previous, bucket) ? element->previous : nullptr;
    }
    (element->previous != nullptr ? element->previous->next : head_) = element->next;
    if (element->next != nullptr) {
        element->next->previous = element->previous;
    }
    element->next = element->previous = nullptr;
    --count_;
}

void HASH_BASE::Remove(HASH_ELEMENT* element) {
    Unlink(element);
    FreeElement(element);
}

void HASH_BASE::Reserve(int n) {
    const long long needed = static_cast<long long>(count_) + n;
    if (threshold_ >= needed || density_ == 0) {
        return;
    }
    const long long wanted = (needed * 8 + density_ - 1) / density_;
    const int buckets = BucketCountFor(wanted);
    if (buckets > bucketCount_) {
        Rehash(buckets);
    }
}

void HASH_BASE::Rehash(int buckets) {
    HASH_ELEMENT* chain = head_;
    head_ = nullptr;
    if (buckets <= 0) {
        UseBuiltInBucket();
    } else {
        const int count =
            static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::min(buckets, kMaxBuckets))));
        auto* array = new HASH_ELEMENT*[static_cast<std::size_t>(count)]();
        UseBuiltInBucket();
        buckets_ = array;
        bucketCount_ = count;
    }
    SetThreshold();
    while (chain != nullptr) {
        HASH_ELEMENT* next = chain->next;
        LinkIntoBucket(chain);
        chain = next;
    }
}

void HASH_BASE::Clear() {
    FreeAllWith([this](HASH_ELEMENT* element) { FreeElement(element); });
}

void HASH_BASE::FreeAllWith(FUNCTION_REF<void(HASH_ELEMENT*)> release) {
    HASH_ELEMENT* element = head_;
    head_ = nullptr;
    count_ = 0;
    std::fill_n(buckets_, bucketCount_, nullptr);
    while (element != nullptr) {
        HASH_ELEMENT* next = element->next;
        element->next = element->previous = nullptr;
        release(element);
        element = next;
    }
    Rehash(0);
}

void HASH_BASE::CopyElementsFrom(const HASH_BASE& other) {
    Clear();
    Reserve(other.count_);
    for (const HASH_ELEMENT* e = other.head_; e != nullptr; e = e->next) {
        HASH_ELEMENT* clone = CloneElement(e);
        clone->hash = e->hash;
        Link(clone);
    }
}

}  // namespace CORE
