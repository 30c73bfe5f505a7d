/*
 * Pins down the checksums, the wildcard matcher and the intrusive hash table by fixed results. The
 * checksum tests compare the block-wise and the byte-wise routine with each other as well as with
 * constants. The table tests hand in nodes that the test itself owns, with hashes set by hand, so
 * bucket growth and equal hashes can be brought about exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/checksums.h"
#include "base/whash.h"

namespace {

using namespace GAME;

TEST(Checksums, KnownValues) {
    EXPECT_EQ(Crc32("abc"), 0xCADBBE3Du);
    EXPECT_EQ(Crc32NoCase("ABC"), 0xCADBBE3Du);
    // No bytes leave the start value as it is: these checksums skip the final inversion of the
    // usual CRC-32, which is why the test of "123456789" below inverts the result itself.
    EXPECT_EQ(Crc32(""), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32Bytes("abc", 3), 0xCADBBE3Du);
    // Long runs take eight bytes a step; the byte-wise name checksum agrees.
    EXPECT_EQ(~Crc32Bytes("123456789", 9), 0xCBF43926u);
    const char text[] = "the quick brown fox jumps over the lazy dog";
    // The lengths cover less than one step of eight, exactly one, two with one byte left over, and
    // the whole text.
    for (std::size_t length : {std::size_t{7}, std::size_t{8}, std::size_t{17}, sizeof text - 1}) {
        const std::string part(text, length);
        EXPECT_EQ(Crc32Bytes(part.data(), length), Crc32NoCase(part.c_str())) << length;
    }
    // Only ASCII letters fold; bytes above 127 stay.
    EXPECT_NE(Crc32NoCase("\xC0"), Crc32NoCase("\xE0"));
    EXPECT_EQ(HashPointer(reinterpret_cast<const void*>(std::uintptr_t{0x00010002})), 25u);
}

TEST(Checksums, WildcardMatch) {
    struct CASE {
        const char* name;
        const char* pattern;
        int match;
    };
    // The pattern must cover the whole name, so "a*b" fails on "ab c". For "abcabd" the star has
    // to try again after the first "ab" is followed by c.
    const CASE cases[] = {
        {"AB", "ab*", 1},      {"x.CFG", "*.cfg", 1}, {"", "?", 0},     {"", "*", 1},
        {"ab c", "a*b", 0},    {"abc", "a?c", 1},     {"ac", "a?c", 0}, {"TXT\\a.str", "*.str", 1},
        {"abcabd", "*abd", 1}, {"a", "", 0},          {"", "", 1},      {"abc", "a**c", 1},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(WildcardMatch(c.name, c.pattern), c.match) << c.name << " / " << c.pattern;
}

struct ITEM : WHASH_NODE {
    int key = 0;
    bool MatchesKey(const int& other) const { return key == other; }
};

// Sixteen buckets hold 32 nodes; the 33rd insertion doubles them to 32 and the limit to 64, two
// nodes a bucket.
TEST(HashTable, GrowsWhenTheLimitIsReachedAndKeepsEveryNode) {
    WHASH<ITEM, int> table(16, 1);
    std::vector<std::unique_ptr<ITEM>> items;
    for (int i = 0; i < 33; ++i) {
        if (i == 32) {
            EXPECT_EQ(table.BucketCount(), 16);
        }
        items.push_back(std::make_unique<ITEM>());
        items.back()->key = i;
        items.back()->hash = static_cast<std::uint32_t>(i * 7);
        table.Insert(items.back().get());
    }
    EXPECT_EQ(table.BucketCount(), 32);
    EXPECT_EQ(table.GrowLimit(), 64);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(table.Find(static_cast<std::uint32_t>(i * 7), i), items[static_cast<std::size_t>(i)].get());
    table.Remove(items[5].get());
    // Item 5 was stored under hash 5 * 7 = 35.
    EXPECT_EQ(table.Find(35, 5), nullptr);
    int seen = 0;
    WHASH_ITERATOR it(&table);
    for (WHASH_NODE* node = it.First(); node != nullptr; node = it.Next()) ++seen;
    EXPECT_EQ(seen, 32);
}

// With 0 as the second argument the table ignores keys, so asking for key 1 gives the node with
// key 2. With 1 it calls MatchesKey and passes over the newer node.
TEST(HashTable, EqualHashesWithoutComparisonFindTheNewest) {
    WHASH<ITEM, int> table(16, 0);
    ITEM older, newer;
    older.key = 1, newer.key = 2;
    older.hash = newer.hash = 99;
    table.Insert(&older);
    table.Insert(&newer);
    EXPECT_EQ(table.Find(99, 1), &newer);
    WHASH<ITEM, int> compared(16, 1);
    compared.Insert(&older);
    compared.Insert(&newer);
    EXPECT_EQ(compared.Find(99, 1), &older);
}

int g_created = 0;
void* Create() {
    ++g_created;
    // A static object keeps the returned address valid after the call.
    static int object = 7;
    return &object;
}

TEST(HashTable, SingletonCreatorRunsOnce) {
    void* first = SC_ELEM::GetInstance(&Create);
    void* second = SC_ELEM::GetInstance(&Create);
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_created, 1);
}

}  // namespace
