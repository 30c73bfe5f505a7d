#include "core/runtime/referenceable.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/containers/dlist.h"

namespace {

// Counts Destroy calls instead of deleting, like a pooled object.
class POOLED : public REFERENCEABLE {
public:
    void Destroy() override { ++destroyed; }
    int destroyed = 0;
};

class DERIVED : public POOLED {};

TEST(ReferenceableTest, CountedPointersAddAndReleaseReferences) {
    POOLED a, b;
    {
        GCPTR<POOLED> p(&a);
        EXPECT_EQ(a.GetRefCount(), 1);
        GCPTR<POOLED> q(p);
        EXPECT_EQ(a.GetRefCount(), 2);
        q = &b;  // adds to b, releases a
        EXPECT_EQ(a.GetRefCount(), 1);
        EXPECT_EQ(b.GetRefCount(), 1);
        GCPTR<POOLED> moved(std::move(q));
        EXPECT_EQ(b.GetRefCount(), 1);
        EXPECT_EQ(q.Get(), nullptr);
        p.Release();
        EXPECT_EQ(p.Get(), nullptr);
        EXPECT_EQ(a.destroyed, 1);
        EXPECT_EQ(b.destroyed, 0);
    }
    EXPECT_EQ(a.destroyed, 1);  // exactly once
    EXPECT_EQ(b.destroyed, 1);
    EXPECT_EQ(a.GetRefCount(), 0);
}

TEST(ReferenceableTest, SelfAssignmentKeepsTheCount) {
    POOLED object;
    GCPTR<POOLED> p(&object);
    GCPTR<POOLED>& alias = p;
    p = alias;
    EXPECT_EQ(object.GetRefCount(), 1);
    p = p.Get();
    EXPECT_EQ(object.GetRefCount(), 1);
    p.CopyAssign(alias);
    EXPECT_EQ(object.GetRefCount(), 1);
    EXPECT_EQ(object.destroyed, 0);
    p = nullptr;
    EXPECT_EQ(object.destroyed, 1);
}

TEST(ReferenceableTest, ConversionsConstPointersAndHandles) {
    DERIVED object;
    GCPTR<DERIVED> derived(&object);
    GCPTR<POOLED> base(derived);
    GCCPTR<POOLED> constant(base.Get());
    EXPECT_EQ(object.GetRefCount(), 3);

    REFERENCE_HANDLE handle{42, &object};
    REFERENCE_HANDLE copy(handle);
    EXPECT_EQ(copy.value, 42u);
    EXPECT_EQ(object.GetRefCount(), 5);

    ReleaseReferenceable(nullptr);  // ignored
}

// Release of the last reference deletes a heap object through Destroy.
TEST(ReferenceableTest, DefaultDestroyDeletes) {
    static int destructed = 0;
    struct HEAP_OBJECT : REFERENCEABLE {
        ~HEAP_OBJECT() override { ++destructed; }
    };
    destructed = 0;
    { GCPTR<HEAP_OBJECT> p(new HEAP_OBJECT); }
    EXPECT_EQ(destructed, 1);
}

// A render resource is counted and sits in a ring; its ring link is a base
// of its own, so destruction leaves the ring closed behind it.
TEST(ReferenceableTest, DestructionUnlinksARingMemberBase) {
    struct RING_RESOURCE : REFERENCEABLE, CORE::DLIST_NODE_BASE {};
    CORE::DLIST_NODE_BASE head;
    RING_RESOURCE* kept = new RING_RESOURCE;
    {
        GCPTR<RING_RESOURCE> dropped(new RING_RESOURCE);
        kept->LinkAfter(&head);
        dropped->LinkAfter(&head);
    }
    EXPECT_EQ(head.Next(), static_cast<CORE::DLIST_NODE_BASE*>(kept));
    EXPECT_EQ(kept->Next(), &head);
    delete kept;
    EXPECT_FALSE(head.IsLinked());
}

// The report names the object's own class, whichever way it goes: deleted
// through a base pointer or destroyed as a member.
TEST(ReferenceableDeathTest, DestroyingAnObjectWithReferencesNamesItsClass) {
    EXPECT_EXIT(
        {
            REFERENCEABLE* object = new DERIVED;
            object->AddRef();
            object->AddRef();
            delete object;
        },
        ::testing::ExitedWithCode(3), "::DERIVED: destructor: refs==2\n");
    EXPECT_EXIT(
        {
            struct OWNER {
                POOLED member;
            };
            OWNER owner;
            owner.member.AddRef();
        },
        ::testing::ExitedWithCode(3), "::POOLED: destructor: refs==1\n");
}

}  // namespace
