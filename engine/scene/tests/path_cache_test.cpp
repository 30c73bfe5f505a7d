// Path caches of shared prototypes and the dummy render object they hold.

#include <gtest/gtest.h>

#include "scene/objects/dummy_object.h"
#include "scene/records/record_factory.h"

namespace {

// The table stores plain pointers. Both prototypes live on the stack here, so DeleteAll must not
// be called on this cache.
TEST(PathCacheTest, SpellingsOfOnePathShareAnEntryAndTheNewestInsertWins) {
    PATH_HASH<ROBJECT*, ROBJECT*, 10> cache;
    RDUMMY first("first"), second("second");
    cache.Insert("Maps/Foo.MSH", &first);
    // Keys match without regard to case or slash direction, but only over the whole path: the same
    // text one letter shorter finds nothing.
    EXPECT_EQ(cache.Find("maps\\foo.msh"), &first);
    EXPECT_EQ(cache.Find("MAPS\\FOO.msh"), &first);
    EXPECT_EQ(cache.Find("maps\\foo.ms"), nullptr);
    cache.Insert("maps\\foo.msh", &second);
    EXPECT_EQ(cache.Find("Maps/Foo.MSH"), &second);
    // The second insert under an equal key adds an entry instead of replacing the old one, hence
    // two entries. Find returns the newer.
    EXPECT_EQ(cache.Count(), 2);
}

TEST(PathCacheTest, OwnTablesDeleteTheirPrototypes) {
    PATH_HASH<ROBJECT*, ROBJECT*, 10> cache;
    cache.Insert("a", new RDUMMY("a"));
    cache.Insert("b", new RDUMMY("b"));
    // DeleteAll destroys the prototypes and also empties the table, so a later Find cannot return
    // a dangling pointer.
    cache.DeleteAll();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Find("a"), nullptr);
}

TEST(PathCacheTest, ADummyCloneKeepsNameAndMatricesAndStartsUnbound) {
    RDUMMY dummy("Ter Square Root");
    dummy.localMatrix.m[3][0] = 5.0f;
    dummy.thirdMatrix.m[1][1] = 2.0f;
    dummy.worldCached = 1;
    // Everything set on the source so far is either copied or reset by Clone. The matrices are
    // copied, while the cached-world flag and the set of hiders start afresh.
    dummy.SetHiddenBy(true, &dummy);
    std::unique_ptr<ROBJECT> clone(dummy.Clone());
    ASSERT_NE(dynamic_cast<RDUMMY*>(clone.get()), nullptr);
    EXPECT_STREQ(clone->name.c_str(), "Ter Square Root");
    EXPECT_EQ(clone->GetTypeName(), "RDUMMY6");
    EXPECT_EQ(clone->localMatrix.m[3][0], 5.0f);
    EXPECT_EQ(clone->thirdMatrix.m[1][1], 2.0f);
    EXPECT_EQ(clone->worldCached, 0);
    EXPECT_TRUE(clone->hideSet.IsEmpty());
    EXPECT_EQ(clone->owner, nullptr);
}

}  // namespace
