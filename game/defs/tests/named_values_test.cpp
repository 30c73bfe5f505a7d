/*
 * Checks the table of named values: lookup without regard to case, typed access through As,
 * entries that own a value or point at a field, and growth. Add takes ownership of an entry and
 * returns a plain pointer, which Remove later accepts to hand the ownership back.
 */
#include "defs/named_values.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedValuesTest, FindsNamesWithoutRegardToCase) {
    W3::NAMED_VALUES table(4);
    table.Add(std::make_unique<W3::VALUE_T_NAME_HASH<int>>(120, "CreationHeight"));
    table.Add(std::make_unique<W3::VALUE_T_NAME_HASH<CORE::STRING>>(CORE::STRING("Bridge"), "CreationPlace"));
    const W3::VALUE_NAME_HASH* height = table.Find("CREATIONHEIGHT");
    ASSERT_NE(height, nullptr);
    ASSERT_NE(height->As<int>(), nullptr);
    EXPECT_EQ(*height->As<int>(), 120);
    // Asking for a type other than the stored one answers null instead of misreading the value.
    EXPECT_EQ(height->As<CORE::STRING>(), nullptr);
    const W3::VALUE_NAME_HASH* place = table.Find("creationplace");
    ASSERT_NE(place, nullptr);
    EXPECT_STREQ(place->As<CORE::STRING>()->c_str(), "Bridge");
    EXPECT_EQ(table.Find("Camp"), nullptr);
}

TEST(NamedValuesTest, FieldValueWritesThroughAndLeavesTheFieldWhenDeleted) {
    int field = 3;
    W3::NAMED_VALUES table(4);
    // The entry holds the field's address, not a copy, so the field must outlive it.
    W3::VALUE_NAME_HASH* value = table.Add(std::make_unique<W3::VALUE_PT_NAME_HASH<int>>(&field, "Camp"));
    *table.Find("camp")->As<int>() = 7;
    EXPECT_EQ(field, 7);
    std::unique_ptr<W3::VALUE_NAME_HASH> taken = table.Remove(value);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.Find("Camp"), nullptr);
    // Destroying the removed entry ends only the entry; the field keeps the 7 written through it.
    taken.reset();
    EXPECT_EQ(field, 7);
}

TEST(NamedValuesTest, ManyValuesGrowTheTableAndStayFound) {
    W3::NAMED_VALUES table(4);
    for (int i = 0; i < 100; ++i)
        table.Add(std::make_unique<W3::VALUE_T_NAME_HASH<int>>(i, ("Value" + std::to_string(i)).c_str()));
    EXPECT_EQ(table.Count(), 100);
    // A hundred entries must push the table past its starting size of 4, and each must still be
    // found after the move to more buckets.
    EXPECT_GT(table.BucketCount(), 4);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(*table.Find(("VALUE" + std::to_string(i)).c_str())->As<int>(), i);
}

}  // namespace
