/*
 * Checks the chained hash table: its growth rule, lookup among colliding and equal keys, removal,
 * rehashing and copying. All elements hang on one doubly linked chain in which each bucket is an
 * unbroken run, and ExpectConsistent verifies that layout after operations that change it. Hashers
 * with predictable results arrange the collisions, and a static count of living entries shows
 * whether the table deletes and clones what it should.
 */
#include "core/containers/hash_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace CORE {
namespace {

struct ENTRY : HASH_ELEMENT {
    // Counts living entries over the whole program. Tests compare it with absolute numbers, so
    // each test has to leave it at 0.
    static inline int alive = 0;
    int key;
    int payload;
    ENTRY(int k, int p = 0) : key(k), payload(p) { ++alive; }
    ENTRY(const ENTRY& other) : HASH_ELEMENT(other), key(other.key), payload(other.payload) { ++alive; }
    ~ENTRY() { --alive; }
};

// The key itself is the hash, so collisions can be arranged.
struct IDENTITY_HASHER {
    static unsigned Hash(int key) { return static_cast<unsigned>(key); }
    static int Key(const ENTRY& e) { return e.key; }
};
// Every key collides.
struct CONSTANT_HASHER {
    static unsigned Hash(int) { return 42; }
    static int Key(const ENTRY& e) { return e.key; }
};

using TABLE = HASHTAB<ENTRY, int, IDENTITY_HASHER>;

// Walks the table's chain and checks that each bucket's elements are
// consecutive and that every element is found.
template <class T>
void ExpectConsistent(const T& table) {
    std::set<int> buckets;
    int previousBucket = -1;
    int count = 0;
    const HASH_ELEMENT* previous = nullptr;
    for (const ENTRY& e : table) {
        EXPECT_EQ(e.previous, previous);
        previous = &e;
        // The mask picks the bucket only because the bucket count is a power of two: with 128
        // buckets, hash 919 & 127 is 23.
        const int bucket = static_cast<int>(e.hash & static_cast<unsigned>(table.BucketCount() - 1));
        if (bucket != previousBucket) {
            // The insert fails when a bucket turns up again after another one came between, which
            // means its run is broken.
            EXPECT_TRUE(buckets.insert(bucket).second) << "bucket " << bucket << " split in the chain";
            previousBucket = bucket;
        }
        EXPECT_NE(table.Find(e.key), nullptr);
        ++count;
    }
    EXPECT_EQ(count, table.Count());
}

TEST(HashTable, DensityRuleGrowsFromOneBucket) {
    TABLE table(0, 1, 1);  // density 8: one element per bucket
    EXPECT_EQ(table.BucketCount(), 1);
    EXPECT_EQ(table.Threshold(), 1);
    table.Emplace(1);
    EXPECT_EQ(table.BucketCount(), 1);
    table.Emplace(2);  // threshold reached: room for 101 elements
    EXPECT_EQ(table.BucketCount(), 128);
    EXPECT_EQ(table.Threshold(), 128);
    ExpectConsistent(table);

    struct CASE {
        int hint, numerator, denominator, buckets, threshold;
    };
    // The hint leads to the next power of two above hint / density: 100 gives 128, but 128 gives
    // 256. The threshold is buckets times density, rounded down: 5/2 with one bucket gives 2, and
    // 4/1 with 32 buckets gives 128. Density 0 never grows, and a huge hint stops at kMaxBuckets.
    for (CASE c : {CASE{0, 5, 2, 1, 2}, CASE{100, 1, 1, 128, 128}, CASE{128, 1, 1, 256, 256},
                   CASE{100, 4, 1, 32, 128}, CASE{10, 0, 1, 1, HASH_BASE::kNoGrowth},
                   CASE{50000000, 1, 1, HASH_BASE::kMaxBuckets, HASH_BASE::kMaxBuckets}}) {
        TABLE t(c.hint, c.numerator, c.denominator);
        EXPECT_EQ(t.BucketCount(), c.buckets) << c.hint << " " << c.numerator << "/" << c.denominator;
        EXPECT_EQ(t.Threshold(), c.threshold) << c.hint << " " << c.numerator << "/" << c.denominator;
    }
}

TEST(HashTable, CollidingKeysAreToldApartByKeyEquals) {
    HASHTAB<ENTRY, int, CONSTANT_HASHER> table(16, 1, 1);
    for (int k = 0; k < 10; ++k) {
        table.Emplace(k, k * 10);
    }
    for (int k = 0; k < 10; ++k) {
        ASSERT_NE(table.Find(k), nullptr);
        EXPECT_EQ(table.Find(k)->payload, k * 10);
    }
    EXPECT_EQ(table.Find(10), nullptr);
    // Emplace does not replace: the older 3 with payload 30 stays in the table behind the new one.
    table.Emplace(3, 99);
    EXPECT_EQ(table.Find(3)->payload, 99);  // the newest equal key first
    // FindRange takes the key by address. The temporary 3 lives until the end of the full
    // expression, long enough for the call.
    HASH_RANGE range = table.FindRange(&static_cast<const int&>(3));
    EXPECT_EQ(static_cast<ENTRY*>(range.first)->payload, 99);  // not adjacent to the older 3
    EXPECT_EQ(range.first, range.last);
    table.Emplace(3, 100);
    // The range covers only neighbouring equal keys. The second new 3 sits next to the first, so
    // the range now runs from 99 to 100 and still leaves out the old entry.
    range = table.FindRange(&static_cast<const int&>(3));
    EXPECT_EQ(static_cast<ENTRY*>(range.first)->payload, 99);
    EXPECT_EQ(static_cast<ENTRY*>(range.last)->payload, 100);
}

TEST(HashTable, RemoveKeepsBucketsAndChainConsistent) {
    TABLE table(0, 2, 1);
    std::vector<ENTRY*> entries;
    for (int k = 0; k < 500; ++k) {
        // 7919 shares no factor with 1000, so the 500 keys are all different and each Find below
        // has one possible answer.
        entries.push_back(table.Emplace(k * 7919 % 1000));
    }
    ExpectConsistent(table);
    for (int i = 0; i < 500; i += 3) {  // heads, tails and middles of buckets
        // Indices 0, 3, up to 498 make 167 removals. Remove also deletes the entry, as the living
        // count shows, so these pointers must not be used again.
        table.Remove(entries[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(table.Count(), 500 - 167);
    EXPECT_EQ(ENTRY::alive, 500 - 167);
    ExpectConsistent(table);
    EXPECT_EQ(table.Find(0), nullptr);  // entries[0]
    const int key = entries[1]->key;
    // Detach only unlinks; the entry now belongs to the caller, who deletes it. Index 1 is not a
    // multiple of 3, so this entry survived the loop above.
    ENTRY* detached = table.Detach(entries[1]);
    EXPECT_EQ(table.Find(key), nullptr);
    delete detached;
    table.Rehash(4);
    ExpectConsistent(table);
    table.Rehash(0);
    EXPECT_EQ(table.BucketCount(), 1);
    ExpectConsistent(table);
    table.Clear();
    EXPECT_EQ(ENTRY::alive, 0);
    EXPECT_EQ(table.Head(), nullptr);
}

TEST(HashTable, CopiesCloneEveryElement) {
    TABLE table(0, 1, 1);
    for (int k = 0; k < 20; ++k) {
        table.Emplace(k, k);
    }
    TABLE copy(table);
    EXPECT_EQ(copy.Count(), 20);
    EXPECT_NE(copy.Find(5), table.Find(5));
    EXPECT_EQ(copy.Find(5)->payload, 5);
    TABLE assigned(0, 4, 1);
    assigned.Emplace(100);
    assigned = table;
    EXPECT_EQ(assigned.Density(), 32);  // the receiver's density stays
    EXPECT_EQ(assigned.Find(100), nullptr);
    ExpectConsistent(assigned);
    // Three tables with 20 clones each. The entry 100 that the receiver held before the assignment
    // must be gone, or the count would be 61.
    EXPECT_EQ(ENTRY::alive, 60);
    std::vector<int> released;
    // The callback takes over each element and has to delete it; the table only forgets them.
    assigned.FreeAllWith([&](HASH_ELEMENT* e) {
        released.push_back(static_cast<ENTRY*>(e)->key);
        delete static_cast<ENTRY*>(e);
    });
    EXPECT_EQ(released.size(), 20u);
    EXPECT_EQ(assigned.Count(), 0);
}

}  // namespace
}  // namespace CORE
