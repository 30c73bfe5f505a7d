// Render objects stored inline in a CORPUS11 object record (the record
// written field by field): a dummy or a mesh, each named by the file-name
// part of its pool string.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scene/testing/bytes_stream.h"
#include "xobject/mesh13_nodes.h"
#include "xobject/reader_nodes.h"
#include "xobject/render_object_readers.h"
#include "xobject_test_support.h"

namespace {

void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 156-byte CORPUS11 header: object id 5, identity matrices at 4 and 72,
// the render-object name at pool index 0, the inline flag and kind at 144
// and 145, no parameters, no children. An inline mesh's RMESH13 body
// follows: box and radius (28 bytes of zero) and a group count of 0.
std::string Corpus11(char kind) {
    std::string out(156, '\0');
    out[0] = 5;
    for (int matrix : {4, 72})
        for (int i = 0; i < 4; ++i) {
            const float one = 1.0f;
            std::memcpy(&out[static_cast<std::size_t>(matrix + i * 20)], &one, 4);
        }
    out[144] = 1;
    out[145] = kind;
    if (kind == 'M') {
        out.append(28, '\0');
        Put32(out, 0);
    }
    return out;
}

class InlineRenderObjectTest : public XOBJECT_TEST::HOST_TEST {};

TEST_F(InlineRenderObjectTest, InlineDummiesAndMeshesTakeTheFileNameOfTheirPoolString) {
    for (char kind : {'D', 'M'}) {
        SCOPED_TRACE(std::string("kind ") + kind);
        const std::string bytes = Corpus11(kind);
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {"parts\\Wing"}));
        GCPTR<XOBJECT> root = SPECREG::CreateNodeAs<XOBJECT>("CORPUS", "CORPUS11", stream, "object tree");
        EXPECT_EQ(stream->Tell(), static_cast<int>(bytes.size()));
        EXPECT_EQ(root->id, 5);
        ASSERT_TRUE(root->robject);
        EXPECT_EQ(root->robject->name, "Wing");
        if (kind == 'D')
            EXPECT_NE(dynamic_cast<XRDUMMY*>(root->robject.Get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<XRMESH4*>(root->robject.Get()), nullptr);
    }
}

}  // namespace
