/*
 * Covers vertex buffers from layout to draw call: the FVF code and stride of a layout, primitive
 * counts by kind, drawing of segments, and what becomes of buffers on a device reset. The layout
 * and count tests are plain arithmetic. The others open a device whose calls are logged, create
 * buffers through Make and draw them with DrawVertexSegments or RenderDVB. Both return the number
 * of primitives drawn, which is checked against the logged DrawPrimitive calls.
 */
#include <cstdio>
#include <cstdlib>

#include "core/base/fatal_error.h"
#include "d8_test_support.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_variables.h"
#include "render_d8/geometry/d8_geometric_draw.h"
#include "render_d8/geometry/d8_vertex_buffer.h"

namespace {

using namespace D8;
using RENDER::VERTEX_FORMAT;

TEST(VertexLayout, FvfAndSizeFollowTheEntries) {
    int size = 0;
    // 0x142 is position 0x002, diffuse colour 0x040 and one texture set 0x100, which take 12 + 4 +
    // 8 = 24 bytes.
    EXPECT_EQ(RENDER::MakeFvfFromLayout(RENDER::MakeParticleLayout(), size), 0x142u);
    EXPECT_EQ(size, 24);

    VERTEX_FORMAT layout;
    layout.SetGroup(16, 12, 2);  // normal
    layout.SetGroup(25, 24, 1);  // set 0, two floats
    layout.SetGroup(28, 32, 0);  // set 1, one float
    layout.SetGroup(1, 0, 0);    // blend weight 1
    // The parts are position with one weight, normal, two texture sets, and code 3 at bit 18 for
    // the single float of set 1. Two floats have code 0, so set 0 adds no size bits.
    EXPECT_EQ(RENDER::MakeFvfFromLayout(layout, size), 0x006u | 0x010u | 0x200u | (3u << 18));
    // The first 12 bytes are the position, counted although no group was set for it here.
    EXPECT_EQ(size, 12 + 4 + 12 + 8 + 4);
}

TEST(VertexLayout, PrimitiveCountsByKind) {
    struct CASE {
        int kind, vertices, count;
        PRIMITIVETYPE type;
    };
    // Leftover vertices are dropped and counts never go below zero. For kind 6, quads drawn as
    // triangles, 8 vertices give 4 triangles, but 6 give 2 because only one quad is whole. The
    // unknown kinds 0 and 8 count nothing.
    const CASE cases[] = {
        {1, 9, 3, PT_TRIANGLELIST},  {1, 2, 0, PT_TRIANGLELIST}, {2, 5, 3, PT_TRIANGLESTRIP},
        {2, 1, 0, PT_TRIANGLESTRIP}, {3, 5, 2, PT_LINELIST},     {4, 4, 3, PT_LINESTRIP},
        {4, 0, 0, PT_LINESTRIP},     {5, 7, 7, PT_POINTLIST},    {6, 8, 4, PT_TRIANGLELIST},
        {6, 6, 2, PT_TRIANGLELIST},  {7, 6, 4, PT_TRIANGLEFAN},  {7, 1, 0, PT_TRIANGLEFAN},
        {0, 9, 0, PT_TRIANGLELIST},  {8, 9, 0, PT_TRIANGLELIST},
    };
    for (const CASE& c : cases) {
        const RENDER::PRIMITIVE_DRAW draw = RENDER::GetPrimitiveDraw(c.kind, c.vertices);
        EXPECT_EQ(draw.count, c.count) << "kind " << c.kind << ", " << c.vertices << " vertices";
        EXPECT_EQ(draw.type, c.type) << "kind " << c.kind;
    }
}

// Opens a device for each test and zeroes the frame counters, so that expected totals need no
// earlier value subtracted.
class VertexBufferTest : public D8Test {
protected:
    void SetUp() override {
        Open();
        RENDER::GetFrameCounters()[0] = RENDER::GetFrameCounters()[1] = 0;
    }
    // Creates a buffer with the 24-byte particle layout and adds it to held before returning a
    // reference, which stays valid while the list keeps the buffer.
    RENDER::D8_VERTEX_BUFFER& Make(int kind, int capacity, bool dynamic) {
        held.Add(
            RENDER::CreateD8VertexBuffer(*d8, kind, RENDER::MakeParticleLayout(), capacity, dynamic, true));
        return static_cast<RENDER::D8_VERTEX_BUFFER&>(*held[held.Count() - 1]);
    }
    RENDER::VERTEX_BUFFER_LIST held;
};

TEST_F(VertexBufferTest, SegmentsStopAtTheFirstEmptyOne) {
    RENDER::D8_VERTEX_BUFFER& buffer = Make(1, 12, false);
    // The middle segment is empty and ends the walk, so the six vertices of the third are not
    // drawn although they lie inside the buffer.
    const RENDER::VERTEX_SEGMENT segments[] = {{1, 0, 6}, {1, 6, 0}, {1, 6, 6}};
    EXPECT_EQ(RENDER::DrawVertexSegments(*d8, buffer, segments, 3), 2);
    EXPECT_EQ(Log().StartingWith("DrawPrimitive(").size(), 1u);
}

TEST_F(VertexBufferTest, QuadListDrawsWholeQuadsInsideTheBuffer) {
    RENDER::D8_VERTEX_BUFFER& buffer = Make(6, 6, false);
    // Six vertices hold one whole quad, drawn as 2 triangles; the last two vertices are ignored.
    const RENDER::VERTEX_SEGMENT segment{6, 0, 6};
    EXPECT_EQ(RENDER::DrawVertexSegments(*d8, buffer, &segment, 1), 2);
    EXPECT_TRUE(Log().Contains("DrawPrimitive(4, 0, 2, 24, 0x142)"));
    // A segment reaching past the buffer is cut to what the buffer holds.
    const RENDER::VERTEX_SEGMENT beyond{1, 3, 30};
    // From vertex 3 of 6 only three vertices remain of the 30 asked for, which makes one triangle.
    EXPECT_EQ(RENDER::DrawVertexSegments(*d8, buffer, &beyond, 1), 1);
}

TEST_F(VertexBufferTest, StripsBelowOnePrimitiveDrawNothing) {
    // One vertex would give 1 - 2 = -1 triangles for kinds 2 and 7, and 0 lines for kind 4. The
    // count must end at 0 and no device call may follow.
    for (int kind : {2, 4, 7}) {
        RENDER::D8_VERTEX_BUFFER& buffer = Make(kind, 1, false);
        const RENDER::VERTEX_SEGMENT segment{kind, 0, 1};
        EXPECT_EQ(RENDER::DrawVertexSegments(*d8, buffer, &segment, 1), 0);
    }
    EXPECT_TRUE(Log().StartingWith("DrawPrimitive(").empty());
}

TEST_F(VertexBufferTest, NoDeviceGeometricsDrawsAndCountsNothing) {
    Make(1, 6, true);
    TEST_GEOMETRIC geometric;
    geometric.buffers = held;
    RENDER::GetD8Variables().noDeviceGeometrics = 1;
    EXPECT_EQ(RENDER::RenderDVB(*d8, geometric, true), 0);
    // The variable is global, so it is put back before the remaining checks; the same geometry
    // then draws its two triangles.
    RENDER::GetD8Variables().noDeviceGeometrics = 0;
    EXPECT_EQ(RENDER::GetFrameCounters()[0] + RENDER::GetFrameCounters()[1], 0);
    EXPECT_TRUE(Log().StartingWith("DrawPrimitive(").empty());
    EXPECT_EQ(RENDER::RenderDVB(*d8, geometric, true), 2);
    EXPECT_EQ(RENDER::GetFrameCounters()[0], 2);
}

TEST_F(VertexBufferTest, AfterAResetDynamicBuffersAreEmptyAndStaticOnesInvalid) {
    RENDER::D8_VERTEX_BUFFER& dynamic = Make(1, 9, true);
    RENDER::D8_VERTEX_BUFFER& fixed = Make(1, 9, false);
    // A reset treats the two kinds differently: the dynamic buffer is usable again at once but has
    // lost its count, while the static one stays invalid until Restore is called.
    d8->ResetDevice("USER_REQ_RESET");
    EXPECT_TRUE(dynamic.IsValid());
    EXPECT_EQ(dynamic.GetCount(), 0);
    EXPECT_EQ(dynamic.Lock(1), nullptr) << "nothing to lock at count 0";
    EXPECT_FALSE(fixed.IsValid());
    fixed.Restore();
    EXPECT_TRUE(fixed.IsValid());
}

TEST_F(VertexBufferTest, LockedBufferLostIsFatal) {
    // The statement runs in a child process, so the handler it installs and the reset do not touch
    // the other tests.
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler([](const char* text) {
                std::fputs(text, stderr);
                std::_Exit(3);
            });
            RENDER::D8_VERTEX_BUFFER& buffer = Make(1, 9, true);
            buffer.SetCount(6);
            buffer.Lock(1);
            d8->ResetDevice("USER_REQ_RESET");
        },
        ::testing::ExitedWithCode(3), "d8: vertex buffer lost during lock of 6/9 vertices");
}

// One simulated out-of-memory failure must move the backlog mode from 0 to 1. The draw is repeated
// only if memory could be freed, and here there is nothing to free, so the log shows a single
// attempt.
TEST_F(VertexBufferTest, DrawOutOfMemorySwitchesTheBacklogToLoadOnUse) {
    RENDER::D8_VERTEX_BUFFER& buffer = Make(1, 6, false);
    Adapter().Config().drawMemoryFailures = 1;
    // The backlog mode is global; it is saved here and restored at the end to keep later tests
    // independent.
    const int previous = RENDER::GetBacklogMode();
    RENDER::SetBacklogMode(0);
    const RENDER::VERTEX_SEGMENT segment{1, 0, 6};
    RENDER::DrawVertexSegments(*d8, buffer, &segment, 1);
    EXPECT_EQ(RENDER::GetBacklogMode(), 1);
    EXPECT_EQ(Log().StartingWith("DrawPrimitive(").size(), 1u) << "nothing freed: no second try";
    RENDER::SetBacklogMode(previous);
}

}  // namespace
