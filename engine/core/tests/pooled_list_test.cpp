/*
 * Exercises two containers: a doubly linked list that takes its nodes from chunks, and a string
 * hash table whose buckets are such lists. The list tests follow a node's life from first
 * allocation through reuse to the release of the last chunk, and also cover erasing during
 * iteration, owned objects and moves. The table tests cover equal keys, bucket choice and bulk
 * removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/containers/pooled_list.h"
#include "core/containers/string_hash.h"

namespace CORE {
namespace {

template <class T>
std::vector<T> Values(const LIST<T>& list) {
    std::vector<T> values;
    for (const T& v : list) {
        values.push_back(v);
    }
    return values;
}

TEST(PooledList, AllocatesChunksOnDemandAndFreesThemWhenEmptied) {
    // The argument is the number of nodes per chunk, and an empty list holds no chunk at all.
    LIST<int> list(10);
    EXPECT_EQ(list.ChunkCount(), 0);
    std::vector<LIST<int>::NODE*> nodes;
    for (int i = 0; i < 10; ++i) {
        nodes.push_back(list.PushBack(i));
    }
    EXPECT_EQ(list.ChunkCount(), 1);
    nodes.push_back(list.PushBack(10));  // the eleventh element
    EXPECT_EQ(list.ChunkCount(), 2);
    // The first chunk's nodes are handed out in address order.
    EXPECT_EQ(reinterpret_cast<char*>(nodes[1]) - reinterpret_cast<char*>(nodes[0]),
              static_cast<std::ptrdiff_t>(sizeof(LIST<int>::NODE)));
    // A freed node is reused first.
    list.Erase(nodes[4]);
    // Value 4 has gone and its node now carries -1 at the front, so a node's address says nothing
    // about its place in the list.
    EXPECT_EQ(list.PushFront(-1), nodes[4]);
    EXPECT_EQ(Values(list), (std::vector<int>{-1, 0, 1, 2, 3, 5, 6, 7, 8, 9, 10}));
    for (LIST<int>::NODE* node = list.First(); node != nullptr;) {
        // The successor is read first, because Erase gives the node back and the last one takes
        // the chunks with it.
        LIST<int>::NODE* next = node->Next();
        list.Erase(node);
        node = next;
    }
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ChunkCount(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(PooledList, InsertsAndErasesInOrder) {
    LIST<int> list;
    LIST<int>::NODE* b = list.PushBack(2);
    list.PushFront(1);
    list.InsertBefore(b, 15);
    // A null position means the end of the list, so 3 is appended.
    list.InsertBefore(nullptr, 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 15, 2, 3}));
    EXPECT_EQ(list.Find(15), b->Previous());
    EXPECT_EQ(list.Find(7), nullptr);
    // The values 1, 15 and 3 are erased while the iterator stands on them, so ++it has to work
    // after its node has gone.
    for (auto it = list.begin(); it != list.end(); ++it) {  // erasing the current node
        if (*it % 2 == 1) {
            list.Erase(it.Node());
        }
    }
    EXPECT_EQ(Values(list), (std::vector<int>{2}));
    EXPECT_EQ(list.Last()->value, 2);
}

// The counter goes up and down with construction and destruction, so it shows leaked and doubly
// deleted objects alike.
struct OWNED {
    static inline int alive = 0;
    OWNED() { ++alive; }
    virtual ~OWNED() { --alive; }
};
struct DERIVED_OWNED : OWNED {
    std::vector<int> payload = std::vector<int>(100);
};

TEST(PooledList, OwnedObjectsAreDeletedThroughTheirVirtualDestructor) {
    LIST<OWNED*> list;
    for (int i = 0; i < 12; ++i) {
        list.PushBack(new DERIVED_OWNED);
    }
    // DeleteNode deletes the object as well as its node and returns the number of elements left,
    // 11 of 12.
    EXPECT_EQ(list.DeleteNode(list.First()), 11);
    EXPECT_EQ(OWNED::alive, 11);
    list.DeleteAll();
    EXPECT_EQ(OWNED::alive, 0);
    EXPECT_EQ(list.ChunkCount(), 0);
}

TEST(PooledList, MovedListKeepsItsNodes) {
    LIST<STRING> list;
    list.PushBack(STRING("a"));
    list.PushBack(STRING("b"));
    LIST<STRING> moved(std::move(list));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Values(moved), (std::vector<STRING>{"a", "b"}));
    // The emptied list must still be usable as the target of an assignment.
    list = std::move(moved);
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringHashTable, FindsTheNewestEqualKeyAndComparesWholeKeys) {
    STRING_HASH<int> table;
    EXPECT_EQ(table.Find("missing"), nullptr);
    table.Insert(STRING("CONTROLLER/C_PRS6"), 1);
    table.Insert(STRING("CONTROLLER/C_PRS"), 2);
    table.Insert(STRING(""), 3);
    ASSERT_NE(table.Find("CONTROLLER/C_PRS6"), nullptr);
    EXPECT_EQ(*table.Find("CONTROLLER/C_PRS6"), 1);
    EXPECT_EQ(*table.Find(STRING("CONTROLLER/C_PRS")), 2);
    EXPECT_EQ(*table.Find(""), 3);
    EXPECT_EQ(table.Find("controller/c_prs6"), nullptr);  // case counts
    // Inserting an equal key adds a second entry in front of the old one and replaces nothing.
    // Remove takes only the newest away, after which the value 1 shows again.
    table.Insert(STRING("CONTROLLER/C_PRS6"), 4);
    EXPECT_EQ(*table.Find("CONTROLLER/C_PRS6"), 4);
    EXPECT_EQ(table.Count(), 4);
    EXPECT_TRUE(table.Remove(STRING("CONTROLLER/C_PRS6")));
    EXPECT_EQ(*table.Find("CONTROLLER/C_PRS6"), 1);
    EXPECT_FALSE(table.Remove(STRING("nothing")));
    EXPECT_EQ(table.Count(), 3);
}

TEST(StringHashTable, BucketsAreFixedAndMaskedFromHashString) {
    STRING_HASH<int> table;
    EXPECT_EQ(table.BucketCount(), 1024);
    for (int i = 0; i < 3000; ++i) {
        table.Insert(STRING().Format("key%d", i), i);
    }
    int total = 0;
    for (int b = 0; b < table.BucketCount(); ++b) {
        for (const auto& entry : table.Bucket(b)) {
            // 1023 is the bucket count less one, so the mask keeps the low ten bits of the hash.
            EXPECT_EQ(static_cast<int>(HashString(entry.key) & 1023), b);
            ++total;
        }
    }
    EXPECT_EQ(total, 3000);
    EXPECT_EQ(*table.Find("key2999"), 2999);
    // The even values from 0 to 2998 are 1500 entries.
    EXPECT_EQ(table.RemoveIf([](const STRING&, int value) { return value % 2 == 0; }), 1500);
    EXPECT_EQ(table.Find("key2998"), nullptr);
    int visited = 0;
    table.ForEach([&](const STRING&, int value) {
        EXPECT_EQ(value % 2, 1);
        ++visited;
    });
    EXPECT_EQ(visited, 1500);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Bucket(0).ChunkCount(), 0);
}

}  // namespace
}  // namespace CORE
