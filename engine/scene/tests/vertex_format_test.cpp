// Vertex-format names and file keys, the shared vertex-buffer table and the
// cached streams of deferred mesh groups.

#include <gtest/gtest.h>

#include "core/runtime/events.h"
#include "mesh_test_support.h"
#include "render/device/geometry_backlog.h"
#include "render/device/shared_vertex_buffers.h"
#include "render/device/vertex_format.h"
#include "render/testing/fake_renderer_resources.h"
#include "scene/meshes/mesh.h"
#include "scene/meshes/mesh_records.h"

using namespace SCENE_TEST;
using RENDER::VERTEX_FORMAT;

namespace {

VERTEX_FORMAT Format(std::initializer_list<std::array<int, 3>> groups, int stride = 0) {
    VERTEX_FORMAT format;
    format.bytes[0] = static_cast<std::uint8_t>(stride);
    for (const auto& g : groups) format.SetGroup(g[0], g[1], g[2]);
    return format;
}

// A cleared format has no stride and no attribute, whatever it held; the
// attribute offsets and types may stay, as nothing reads them without presence.
TEST(VertexFormatTest, ClearingTheGeometryFlagsLeavesNoComponent) {
    using namespace RENDER;
    VERTEX_FORMAT format = Format({{VF_N, 12, 2}, {VF_C0, 24, 3}, {VF_T0, 28, 1}, {VF_A, 36, 0}}, 40);
    ClearGeometryFlags(format);
    EXPECT_EQ(format.GetStride(), 0);
    for (int group :
         {VF_B0, VF_B1, VF_B2, VF_B3, VF_B4, VF_N, VF_C0, VF_C1, VF_T0, VF_T1, VF_T2, VF_T3, VF_A})
        EXPECT_EQ(format.bytes[group], 0) << group;
    EXPECT_EQ(BuildVertexFormatName(format), "V");
}

TEST(VertexFormatTest, TheFixedKeysDependOnlyOnNormalColourAndTwoTextureSets) {
    using namespace RENDER;
    const struct {
        VERTEX_FORMAT format;
        const char* key;
    } cases[] = {
        {Format({{VF_T1, 12, 1}, {VF_T0, 20, 1}, {VF_C0, 28, 3}, {VF_N, 32, 2}}),
         "VertexBuffer.V_N_C0_T0_T1"},
        {Format({{VF_N, 12, 2}, {VF_C0, 24, 3}, {VF_T0, 28, 1}}), "VertexBuffer.V_N_C0_T0"},
        {Format({{VF_N, 12, 2}, {VF_T0, 24, 1}, {VF_T1, 32, 1}}), "VertexBuffer.V_N_T0_T1"},
        {Format({{VF_N, 12, 2}, {VF_T0, 24, 1}}), "VertexBuffer.V_N_T0"},
        {Format({{VF_N, 12, 2}, {VF_C0, 24, 3}}), "VertexBuffer.V_N_C0"},
        {Format({{VF_N, 12, 2}, {VF_T1, 24, 1}}), "VertexBuffer.V_N"},
        {Format({{VF_C0, 12, 3}, {VF_T0, 16, 1}, {VF_T1, 24, 1}}), "VertexBuffer.V_C0_T0_T1"},
        {Format({{VF_C0, 12, 3}, {VF_T0, 16, 1}}), "VertexBuffer.V_C0_T0"},
        {Format({{VF_T0, 12, 1}, {VF_T1, 20, 1}}), "VertexBuffer.V_T0_T1"},
        {Format({{VF_T0, 12, 1}}), "VertexBuffer.V_T0"},
        {Format({{VF_C0, 12, 3}}), "VertexBuffer.V_C0"},
        {Format({}), "VertexBuffer.V"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetVertexBufferContentKey("dir\\", c.format), CORE::STRING("dir\\") + c.key);
}

TEST(VertexFormatTest, OtherFormatsAreKeyedByTheirContentName) {
    using namespace RENDER;
    const VERTEX_FORMAT blend = Format({{VF_N, 20, 2}, {VF_B0, 12, 1}});
    EXPECT_EQ(BuildVertexFormatName(blend), "V_B02FLOATS_N");
    EXPECT_EQ(GetVertexBufferContentKey("p", blend), "pVertexBuffer.V_B02FLOATS_N");
    const VERTEX_FORMAT wide = Format({{VF_A, 12, 2}, {VF_T3, 24, 1}, {VF_C1, 32, 4}, {VF_B4, 36, 5}});
    EXPECT_EQ(BuildVertexFormatName(wide), "V_A_T3_C1_B44FLOATS");
    EXPECT_EQ(VertexAttributeSize(6), 666);
    EXPECT_EQ(VertexAttributeTypeName(6), nullptr);
}

TEST(VertexFormatTest, GapsOverlapsAndUnknownTypesAreRefused) {
    using namespace RENDER;
    const VERTEX_FORMAT refused[] = {
        Format({{VF_B0, 16, 0}}),                  // gap after the position
        Format({{VF_B0, 12, 1}, {VF_N, 24, 2}}),   // gap after B0
        Format({{VF_B0, 12, 1}, {VF_B1, 12, 1}}),  // overlap
        Format({{VF_B0, 12, 6}}),                  // unknown type code
        Format({{VF_A, 12, 200}}),
    };
    for (const VERTEX_FORMAT& format : refused)
        EXPECT_THROW(GetVertexBufferContentKey("", format), CORE::IOException);
}

TEST(VertexFormatTest, PrimitiveCountsFollowTheContentType) {
    EXPECT_EQ(RENDER::PrimitiveCount(1, 7), 2);
    EXPECT_EQ(RENDER::PrimitiveCount(2, 1), 0);
    EXPECT_EQ(RENDER::PrimitiveCount(3, 5), 2);
    EXPECT_EQ(RENDER::PrimitiveCount(4, 0), 0);
    EXPECT_EQ(RENDER::PrimitiveCount(5, 4), 4);
    EXPECT_EQ(RENDER::PrimitiveCount(7, 5), 3);
}

class SharedBufferTest : public SceneFixture {
protected:
    void TearDown() override {
        RENDER::SetBacklogMode(0);
        SceneFixture::TearDown();
    }
    CORE::STRING Folder() { return PathOf() + "\\"; }
};

TEST_F(SharedBufferTest, ASecondLookupSharesTheBufferAndAnInvalidOneIsReloaded) {
    const VERTEX_FORMAT format = Format({{RENDER::VF_N, 12, 2}}, 24);
    SCENE_TESTING::AddVertexBufferFile(File(), "", format, 5);
    const int loads = RENDER::VB_HASH::GetLoadCount();
    GCPTR<RENDER::VERTEX_BUFFER4> first = RENDER::VB_HASH::GetSharedVertexBuffer(format, Folder());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCapacity(), 5);
    GCPTR<RENDER::VERTEX_BUFFER4> second = RENDER::VB_HASH::GetSharedVertexBuffer(format, Folder());
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(RENDER::VB_HASH::GetLoadCount(), loads + 1);
    RENDER_TESTING::LoseDevice();
    GCPTR<RENDER::VERTEX_BUFFER4> third = RENDER::VB_HASH::GetSharedVertexBuffer(format, Folder());
    EXPECT_NE(third.Get(), first.Get());
    EXPECT_TRUE(third->IsValid());
    EXPECT_EQ(RENDER::VB_HASH::GetLoadCount(), loads + 2);
    EXPECT_GE(RENDER::VB_HASH::GetCount(), 1);
    RENDER::RENDER_FINALIZATION_EVENT finalization;
    subscriber2<RENDER::RENDER_FINALIZATION_EVENT>::Send(finalization);
    EXPECT_EQ(RENDER::VB_HASH::GetCount(), 0);
}

TEST_F(SharedBufferTest, AMissingOrLyingFileRaises) {
    const VERTEX_FORMAT format = Format({{RENDER::VF_C0, 12, 3}}, 16);
    EXPECT_THROW(RENDER::VB_HASH::GetSharedVertexBuffer(format, Folder()), CORE::Exception);
    std::string bytes = SCENE_TESTING::EncodeVertexBufferFile(format, 4);
    bytes.resize(bytes.size() - 1);
    File().Raw("VertexBuffer.V_C0", "", "", bytes);
    EXPECT_THROW(RENDER::VB_HASH::GetSharedVertexBuffer(format, Folder()), CORE::IOException);
    // A stride that cannot hold a position, with a count that no byte backs.
    const VERTEX_FORMAT empty = Format({{RENDER::VF_T0, 12, 1}}, 0);
    std::string lying = SCENE_TESTING::EncodeVertexBufferFile(empty, 0);
    lying.replace(40, 4, std::string("\x00\x00\x00\x10", 4));
    File().Raw("VertexBuffer.V_T0", "", "", lying);
    EXPECT_THROW(RENDER::VB_HASH::GetSharedVertexBuffer(empty, Folder()), CORE::IOException);
}

// Deferred groups read later through the cached stream, in any order: a
// block behind the stream's position rewinds, one ahead skips.
TEST_F(SharedBufferTest, DeferredGroupsLoadInAnyOrderThroughTheCachedStream) {
    SCENE_TESTING::MESH_RECORD record;
    record.generation = 12;
    for (char tag : {'a', 'b', 'c'}) {
        SCENE_TESTING::MESH_GROUP group = SCENE_TESTING::TriangleGroup(tag);
        group.extraWords = tag == 'b';
        group.buffers[0].vertexBytes = std::string(36, tag);
        record.groups.push_back(group);
    }
    SCENE_TESTING::AddMesh(File(), "mesh", record);
    RENDER::SetBacklogMode(1);
    std::unique_ptr<RMESH> mesh(static_cast<RMESH*>(ReadRecord("object.o6", "mesh", "RMESH12")));
    ASSERT_EQ(mesh->GetGroupCount(), 3);
    // File order a, b, c is group order 2, 1, 0.
    for (int index : {1, 2, 0, 0, 1}) {
        const char tag = "cba"[index];
        RENDER::BGEOMETRIC* device = mesh->Group(index).geometric->GetDeviceGeometric();
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->GetVertexBuffers().Count(), 1);
        auto* buffer = static_cast<RENDER_TESTING::FAKE_VERTEX_BUFFER*>(device->GetVertexBuffers()[0].Get());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->Data()), 36), std::string(36, tag));
        mesh->Group(index).geometric->Unload();
    }
}

}  // namespace
