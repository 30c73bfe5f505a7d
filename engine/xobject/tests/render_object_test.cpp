// The small render objects read and written back with renumbered pool
// references: lights, force fields, sounds, dummies, cameras.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "scene/testing/bytes_stream.h"
#include "scene/testing/object_file_builder.h"
#include "xobject/render_object_readers.h"
#include "xobject/special_registry.h"
#include "xobject_test_support.h"

namespace {

using SCENE_TESTING::PutInt16;
using SCENE_TESTING::PutInt32;

// Small render object records are read through the registry, written back and compared byte for
// byte, including the string pool that the writer builds. RoundTrip replaces the node and the
// output stream on each call, so one test can run several records in turn. Pool indices are the
// part that may change: the output numbers its strings in the order in which they are first
// written. The last test covers records that are too short for what they claim.
class RenderObjectTest : public XOBJECT_TEST::HOST_TEST {
protected:
    // Reads the record and writes it back into out.
    void RoundTrip(const char* className, const std::string& bytes, std::vector<std::string> pool) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, std::move(pool)));
        node = SPECREG::CreateNodeAs<XROBJECT>("ROBJECT", className, stream, "render-object");
        EXPECT_EQ(stream->Tell(), static_cast<int>(bytes.size())) << className;
        // A new stream for each call keeps the bytes and pool of an earlier round trip out of the
        // comparison.
        out = new XOBJECT_TEST::BYTES_OSTREAM;
        hold = out;
        node->Write(hold);
    }

    GCPTR<XROBJECT> node;
    XOBJECT_TEST::BYTES_OSTREAM* out = nullptr;
    GCPTR<VFS::OSTREAM> hold;
};

// Each byte is one higher than the last, from 0x40 up to 0x55 for the longest use of 22, so a
// shifted or swapped byte shows in the comparison.
std::string Filler(int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(0x40 + i);
    return bytes;
}

TEST_F(RenderObjectTest, Light6IsWrittenAsLight10WithNoFurtherNames) {
    std::string bytes = Filler(22);
    // Index 1 is "lamp". The string at index 0 is not used by the record and must not reach the
    // output pool.
    PutInt32(bytes, 1);
    RoundTrip("RLIGHT6", bytes, {"unused", "lamp"});
    EXPECT_EQ(out->className, "RLIGHT10");
    EXPECT_EQ(out->category, "ROBJECT");
    std::string want = Filler(22);
    PutInt32(want, 0);  // "lamp" is the first string of the output pool
    // Version 10 adds a 16-bit count of further names, so the record grows from 26 to 28 bytes
    // even with none.
    PutInt16(want, 0);
    EXPECT_EQ(out->bytes, want);
    EXPECT_EQ(out->pool, (std::vector<std::string>{"lamp"}));
}

TEST_F(RenderObjectTest, Light10KeepsItsFurtherNamesAndEqualStringsShareOneIndex) {
    std::string bytes = Filler(22);
    PutInt32(bytes, 0);
    PutInt16(bytes, 2);
    PutInt32(bytes, 1);
    // The further names are "beam" and once more "lamp". On writing, "lamp" gets 0 and "beam" 1,
    // and the repeated "lamp" takes 0 again, so three references need only two pool strings.
    PutInt32(bytes, 0);
    RoundTrip("RLIGHT10", bytes, {"lamp", "beam"});
    std::string want = Filler(22);
    PutInt32(want, 0);
    PutInt16(want, 2);
    PutInt32(want, 1);
    PutInt32(want, 0);
    EXPECT_EQ(out->bytes, want);
    EXPECT_EQ(out->pool, (std::vector<std::string>{"lamp", "beam"}));
}

TEST_F(RenderObjectTest, ForceFieldCountsOfZeroOrLessHaveNoStringsAndAreWrittenAsRead) {
    for (int count : {0, -3}) {
        std::string bytes = Filler(17);
        PutInt16(bytes, count);
        RoundTrip("RPFF_WIND6", bytes, {});
        // A count of -3 must come back as -3: it reads as an empty list but is not tidied to 0.
        EXPECT_EQ(out->bytes, bytes) << count;
        EXPECT_EQ(out->className, "RPFF_WIND6");
        EXPECT_TRUE(static_cast<XRFORCEFIELD*>(node.Get())->strings.IsEmpty());
    }
    std::string bytes = Filler(17);
    PutInt16(bytes, 2);
    // Both references name "wing". They share index 0 in the output too, so the bytes come back
    // unchanged.
    PutInt32(bytes, 0);
    PutInt32(bytes, 0);
    RoundTrip("RPFF_LIFT6", bytes, {"wing"});
    EXPECT_EQ(out->bytes, bytes);
}

TEST_F(RenderObjectTest, SoundWithoutANameIsWrittenWithMinusOne) {
    std::string bytes = Filler(21);
    // An index of -1 means that there is no name. The node shows it as an empty string, and the
    // writer must turn that back into -1 and not into a pool entry.
    PutInt32(bytes, -1);
    RoundTrip("RSOUND6", bytes, {});
    EXPECT_EQ(out->bytes, bytes);
    EXPECT_EQ(out->className, "RSOUND6");
    EXPECT_EQ(static_cast<XRSOUND*>(node.Get())->soundName, "");
}

TEST_F(RenderObjectTest, DummiesAndCamerasKeepTheirBytes) {
    RoundTrip("RDUMMY6", "\x05", {});
    EXPECT_EQ(out->bytes, "\x05");
    EXPECT_EQ(out->className, "RDUMMY6");
    RoundTrip("RCAMERA6", Filler(12), {});
    EXPECT_EQ(out->bytes, Filler(12));
    EXPECT_EQ(out->className, "RCAMERA6");
    // The clone is a new object, so it gets an owner of its own.
    GCPTR<XROBJECT> copy(node->Clone());
    EXPECT_EQ(copy->name, node->name);
}

TEST_F(RenderObjectTest, AcceptedNamesArePrintedAndMarked) {
    // This has to be set before RoundTrip, since the mark and the notice are checked right after
    // it.
    host.accepted = "bytes";
    RoundTrip("RDUMMY6", "\x01", {});
    EXPECT_EQ(node->marked, 1);
    // The exact list also shows that the name is printed once and not again on writing.
    EXPECT_EQ(host.Only("print"), (std::vector<std::string>{"print bytes..."}));
}

TEST_F(RenderObjectTest, ShortRecordsAndLyingListsRaise) {
    for (const char* className : {"RSOUND6", "RLIGHT6", "RLIGHT10", "RDUMMY6", "RCAMERA6", "RPFF_WIND6"}) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM("", {}));
        EXPECT_THROW(SPECREG::CreateObject("ROBJECT", className, stream), CORE::IOException) << className;
    }
    std::string bytes = Filler(17);
    // The count promises 30000 strings of four index bytes each, but the record ends right after
    // it. The read must fail and not return a shortened list.
    PutInt16(bytes, 30000);
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {}));
    EXPECT_THROW(SPECREG::CreateObject("ROBJECT", "RPFF_WIND6", stream), CORE::IOException);
}

}  // namespace
