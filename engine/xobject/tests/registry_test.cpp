// The readers' registry: keys, pending factories, duplicates, look-ups.

#include <gtest/gtest.h>

#include "core/runtime/exception.h"
#include "scene/testing/bytes_stream.h"
#include "xobject/reader_factory.h"
#include "xobject/render_object_readers.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

using XOBJECT_TEST::HOST_TEST;

// These tests drive the process-wide registry that finds a reader by a "category/class" key.
// Constructing a factory only puts it on the pending list, RegisterPending makes its key known,
// and destroying it takes it out of whichever place it is in. The extra factories are local
// objects, so leaving the scope restores the state that the next test counts on. Totals are
// compared with a count taken at the start of the test.
class RegistryTest : public HOST_TEST {};

// The list is checked for presence only, so a newly added reader is not covered until its key is
// entered here.
const char* const kKeys[] = {"CORPUS/CORPUS6",
                             "CORPUS/CORPUS7",
                             "CORPUS/CORPUS8",
                             "CORPUS/CORPUS9",
                             "CORPUS/CORPUS10",
                             "CORPUS/CORPUS11",
                             "CONTROLLER/C_PRS6",
                             "CONTROLLER/C_PRSH7",
                             "CONTROLLER/C_VISIBILITY6",
                             "ROBJECT/RLIGHT6",
                             "ROBJECT/RLIGHT10",
                             "ROBJECT/RPFF_PLANAR_GRAVITY6",
                             "ROBJECT/RPFF_SPHERIC_GRAVITY6",
                             "ROBJECT/RPFF_WIND6",
                             "ROBJECT/RPFF_WINDAGE6",
                             "ROBJECT/RPFF_LIFT6",
                             "ROBJECT/RSOUND6",
                             "ROBJECT/RDUMMY6",
                             "ROBJECT/RCAMERA6",
                             "XSHADER/STANDARD",
                             "XSHADER/STANDARD10",
                             "XSHADER/STANDARD11",
                             "XSHADER/TERRAIN_BLEND_STANDARD11",
                             "XSHADER/TERRAIN_FILTERBLEND_STANDARD11",
                             "XSHADER/SKIN_STANDARD11",
                             "ROBJECT/RMESH6",
                             "ROBJECT/RMESH8",
                             "ROBJECT/RMESH10",
                             "ROBJECT/RMESH11",
                             "ROBJECT/RMESH12",
                             "ROBJECT/RPARTICLE_SYSTEM6",
                             "ROBJECT/RPARTICLE_SYSTEM7",
                             "ROBJECT/RPARTICLE_SYSTEM8"};

// The stream is ignored, so this works on an empty one. The name "nothing" lets a test see that
// this function made the node and not the regular dummy reader.
XRDUMMY* ReadNothing(const GCPTR<VFS::ISTREAM>&) {
    return new XRDUMMY("nothing");
}

using DUPLICATE_DUMMY = XREADERS::XFACTORY<XRDUMMY, "ROBJECT", "RDUMMY6", false, &ReadNothing>;
using OTHER_CATEGORY = XREADERS::XFACTORY<XRDUMMY, "CONTROLLER", "RDUMMY6", false, &ReadNothing>;
using LATE_FACTORY = XREADERS::XFACTORY<XRDUMMY, "ROBJECT", "RLATE", false, &ReadNothing>;

GCPTR<VFS::ISTREAM> Bytes(std::string bytes) {
    return GCPTR<VFS::ISTREAM>(new SCENE_TESTING::BYTES_ISTREAM(std::move(bytes), {}));
}

TEST_F(RegistryTest, AfterStartUpEveryReaderIsFoundAndNothingIsPending) {
    for (const char* key : kKeys) EXPECT_TRUE(SPECREG::IsRegistered(key)) << key;
    // This holds only if start-up registration has run and every earlier test has destroyed its
    // own factories.
    EXPECT_EQ(SPECREG::PendingCount(), 0);
}

TEST_F(RegistryTest, KeysAreCaseSensitiveAndAnUnknownKeyReadsNothing) {
    GCPTR<VFS::ISTREAM> stream = Bytes("abcd");
    try {
        // Only the case of the category differs from the registered CONTROLLER/C_PRS6. The message
        // must repeat the key as it was asked for.
        SPECREG::CreateObject("controller", "C_PRS6", stream);
        FAIL() << "no exception";
    } catch (const CORE::ClassNotFoundException& e) {
        EXPECT_EQ(e.Message(), "controller/C_PRS6: spec class not found");
    }
    // The look-up fails before any of the four bytes is read, so the stream is still at its start.
    EXPECT_EQ(stream->Tell(), 0);
}

TEST_F(RegistryTest, OneClassNameUnderTwoCategoriesGivesTwoKeys) {
    const int before = SPECREG::RegisteredCount();
    // The class name RDUMMY6 is already taken under ROBJECT. It is no duplicate here, because the
    // category is part of the key.
    OTHER_CATEGORY factory;
    SPECREG::RegisterPending();
    EXPECT_EQ(SPECREG::RegisteredCount(), before + 1);
    GCPTR<REFERENCEABLE> node = SPECREG::CreateObject("CONTROLLER", "RDUMMY6", Bytes(""));
    // The cast is valid because ReadNothing creates an XRDUMMY. The name proves that the look-up
    // used the new key's reader.
    EXPECT_EQ(static_cast<XRDUMMY*>(node.Get())->name, "nothing");
}

TEST_F(RegistryTest, ADuplicateKeyIsRefusedAndLeavesTheLaterFactoriesPending) {
    // The order of these two declarations matters: the duplicate is met first and stops the run
    // before the late factory has its turn.
    DUPLICATE_DUMMY duplicate;
    LATE_FACTORY late;
    EXPECT_EQ(SPECREG::PendingCount(), 2);
    try {
        SPECREG::RegisterPending();
        FAIL() << "no exception";
    } catch (const CORE::DuplicateClassDefinitionException& e) {
        EXPECT_EQ(e.Message(), "ROBJECT/RDUMMY6: duplicate spec class definition");
    }
    // The refused factory stays on the list together with the one never reached. Both leave it
    // when they are destroyed at the end of the test; otherwise the next RegisterPending would
    // raise again.
    EXPECT_EQ(SPECREG::PendingCount(), 2);
    EXPECT_FALSE(SPECREG::IsRegistered("ROBJECT/RLATE"));
}

TEST_F(RegistryTest, DestroyingAPendingFactoryLeavesTheRegistryAlone) {
    const int before = SPECREG::RegisteredCount();
    {
        // This factory has the key of a registered reader but is never registered itself.
        DUPLICATE_DUMMY pending;
        EXPECT_EQ(SPECREG::PendingCount(), 1);
    }
    EXPECT_EQ(SPECREG::PendingCount(), 0);
    EXPECT_EQ(SPECREG::RegisteredCount(), before);
    // Removal by key alone would have taken out the regular reader here. A destroyed factory may
    // remove only its own registration.
    EXPECT_TRUE(SPECREG::IsRegistered("ROBJECT/RDUMMY6"));
}

TEST_F(RegistryTest, DestroyingARegisteredFactoryRemovesOnlyItsKey) {
    const int before = SPECREG::RegisteredCount();
    {
        LATE_FACTORY late;
        SPECREG::RegisterPending();
        // The key can be found only while the factory lives, so a registered factory has to
        // outlast every use of its reader.
        EXPECT_TRUE(SPECREG::IsRegistered("ROBJECT/RLATE"));
    }
    EXPECT_FALSE(SPECREG::IsRegistered("ROBJECT/RLATE"));
    // The total is back at its old value, which shows that no other key went with it.
    EXPECT_EQ(SPECREG::RegisteredCount(), before);
}

}  // namespace
