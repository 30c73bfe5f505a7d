// STRING_HASH against a plain model of its buckets: the exact-key index must
// find what a scan of the key's bucket finds (the newest equal key), and the
// bucket order must stay that of HashString, after every kind of change.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/containers/string_hash.h"

namespace {

using CORE::STRING;
using CORE::STRING_HASH;

// The table as it was built before the index: per bucket, newest first.
struct MODEL {
    std::vector<std::vector<std::pair<std::string, int>>> buckets =
        std::vector<std::vector<std::pair<std::string, int>>>(1024);

    auto& BucketOf(const std::string& key) { return buckets[CORE::HashString(key.c_str()) & 1023]; }
    void Insert(const std::string& key, int value) {
        auto& b = BucketOf(key);
        b.insert(b.begin(), {key, value});
    }
    const int* Find(const std::string& key) {
        for (const auto& [k, v] : BucketOf(key)) {
            if (k == key)
                return &v;
        }
        return nullptr;
    }
    bool Remove(const std::string& key) {
        auto& b = BucketOf(key);
        auto it = std::find_if(b.begin(), b.end(), [&](const auto& e) { return e.first == key; });
        if (it == b.end())
            return false;
        b.erase(it);
        return true;
    }
    std::vector<std::pair<std::string, int>> Order() const {
        std::vector<std::pair<std::string, int>> all;
        for (const auto& b : buckets) all.insert(all.end(), b.begin(), b.end());
        return all;
    }
};

std::vector<std::pair<std::string, int>> OrderOf(const STRING_HASH<int>& table) {
    std::vector<std::pair<std::string, int>> all;
    table.ForEach([&](const STRING& key, int value) { all.emplace_back(key.c_str(), value); });
    return all;
}

void ExpectSame(STRING_HASH<int>& table, MODEL& model, const std::vector<std::string>& keys, int step) {
    ASSERT_EQ(OrderOf(table), model.Order()) << "step " << step;
    for (const std::string& key : keys) {
        const int* expected = model.Find(key);
        const int* found = table.Find(key.c_str());
        ASSERT_EQ(found == nullptr, expected == nullptr) << key << " step " << step;
        if (found != nullptr) {
            ASSERT_EQ(*found, *expected) << key << " step " << step;
        }
        const int* byString = table.Find(STRING(key.c_str()));
        ASSERT_EQ(byString, found) << key;
    }
}

// Names that HashString crowds into few buckets, plus short, empty and long ones.
std::vector<std::string> Keys() {
    std::vector<std::string> keys = {"", "a", "A", "ab", "ba", "exactly8", "exactly16bytes!!"};
    for (int i = 0; i < 600; ++i) keys.push_back("console_variable_" + std::to_string(i));
    keys.push_back(std::string(300, 'x'));
    keys.push_back(std::string(300, 'x') + "y");
    return keys;
}

TEST(StringHashIndex, AgreesWithTheBucketsThroughInsertsRemovalsAndClears) {
    const std::vector<std::string> keys = Keys();
    std::mt19937 random(34);
    STRING_HASH<int> table;
    MODEL model;
    for (int step = 0; step < 6000; ++step) {
        const std::string& key = keys[random() % keys.size()];
        const unsigned action = random() % 100;
        if (action < 55) {
            table.Insert(STRING(key.c_str()), step);  // equal keys are allowed and shadow older ones
            model.Insert(key, step);
        } else if (action < 97) {
            ASSERT_EQ(table.Remove(STRING(key.c_str())), model.Remove(key)) << key;
        } else if (action < 99) {
            const int parity = static_cast<int>(random() % 2);
            const auto odd = [&](int value) { return value % 2 == parity; };
            int removed = 0;
            for (auto& b : model.buckets) {
                removed += static_cast<int>(std::erase_if(b, [&](const auto& e) { return odd(e.second); }));
            }
            ASSERT_EQ(table.RemoveIf([&](const STRING&, int value) { return odd(value); }), removed);
        } else {
            table.Clear();
            model = MODEL();
        }
        if (step % 97 == 0 || action >= 97)
            ExpectSame(table, model, keys, step);
    }
    ExpectSame(table, model, keys, -1);
    int count = 0;
    for (const auto& b : model.buckets) count += static_cast<int>(b.size());
    EXPECT_EQ(table.Count(), count);
}

// Removing a bucket's only entry frees the bucket's nodes: the index must be
// mended before (the sanitizer build reports a read of the freed node).
TEST(StringHashIndex, RemovingABucketsOnlyEntryLeavesTheIndexSound) {
    STRING_HASH<int, 10> table;
    table.Insert(STRING("alone"), 1);
    table.Insert(STRING("twice"), 2);
    table.Insert(STRING("twice"), 3);
    EXPECT_TRUE(table.Remove(STRING("alone")));
    EXPECT_EQ(table.Find("alone"), nullptr);
    EXPECT_TRUE(table.Remove(STRING("twice")));
    ASSERT_NE(table.Find("twice"), nullptr);
    EXPECT_EQ(*table.Find("twice"), 2);
    EXPECT_TRUE(table.Remove(STRING("twice")));
    EXPECT_EQ(table.Find("twice"), nullptr);
    table.Insert(STRING("alone"), 4);
    ASSERT_NE(table.Find("alone"), nullptr);
    EXPECT_EQ(*table.Find("alone"), 4);
}

TEST(StringHashIndex, MixedHashSpreadsNamesThatDifferOnlyAtTheEnd) {
    // The low ten bits of 1,000 such names take (nearly) all of 1,024 values.
    std::vector<bool> used(1024);
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "console_variable_" + std::to_string(i);
        used[CORE::MixedStringHash(name.data(), name.size()) & 1023] = true;
    }
    EXPECT_GT(std::count(used.begin(), used.end(), true), 550);
    EXPECT_NE(CORE::MixedStringHash("abc", 3), CORE::MixedStringHash("abc\0", 4));
}

}  // namespace
