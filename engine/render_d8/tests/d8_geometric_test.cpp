/*
 * Loads small hand-made geometries into D8_GEOMETRIC and inspects the vertex buffers that result:
 * count, format, bytes, reuse and sharing between clones. The fixture opens the renderer before
 * each test, since the geometrics are built on it. The last argument of a load is 1 for static and
 * 0 for dynamic geometry.
 */
#include <cstring>

#include "d8_test_support.h"
#include "render_d8/geometry/d8_geometric.h"

namespace {

RENDER::DEPRECATED_GEOMETRY Positions(int count) {
    RENDER::DEPRECATED_GEOMETRY geometry;
    // x equals the index, so a vertex read back tells which position it came from.
    for (int i = 0; i < count; ++i) geometry.positions.Add(VECTOR3{static_cast<float>(i), 0.0f, 0.0f});
    return geometry;
}

class GeometricTest : public D8Test {
protected:
    void SetUp() override { Open(); }
    RENDER::D8_VERTEX_BUFFER& Buffer(const RENDER::BGEOMETRIC& geometric, int i = 0) {
        // The cast is unchecked and relies on the geometric holding D8 buffers; i must be a valid
        // index.
        return static_cast<RENDER::D8_VERTEX_BUFFER&>(*geometric.GetVertexBuffers()[i]);
    }
};

TEST_F(GeometricTest, PositionsWithoutFacesMakeWholeTriangles) {
    GCPTR<RENDER::D8_GEOMETRIC> geometric(new RENDER::D8_GEOMETRIC(*d8));
    geometric->LoadDeprecatedGeometry(Positions(10), 1);
    // Ten positions hold three whole triangles, so nine are kept and the tenth is dropped.
    EXPECT_EQ(Buffer(*geometric).GetCount(), 9);
    EXPECT_EQ(Buffer(*geometric).GetFvf(), 0x002u);
}

TEST_F(GeometricTest, FacesTakeColoursByPositionIndex) {
    RENDER::DEPRECATED_GEOMETRY geometry = Positions(3);
    for (std::uint32_t c : {0xFF000001u, 0xFF000002u, 0xFF000003u}) geometry.colors.Add(c);
    geometry.normals.Add(VECTOR3{0, 0, 1});
    // The first corner uses position 2 while its other indices are 0. It must therefore carry x 2
    // and colour 0xFF000003; a colour looked up by another index would be 0xFF000001.
    RENDER::DEPRECATED_GEOMETRY::FACE face{{2, 0, 1}, {0, 0, 0}, {0, 0, 0}};
    geometry.faces.Add(face);
    GCPTR<RENDER::D8_GEOMETRIC> geometric(new RENDER::D8_GEOMETRIC(*d8));
    geometric->LoadDeprecatedGeometry(geometry, 1);
    RENDER::D8_VERTEX_BUFFER& buffer = Buffer(*geometric);
    // 12 bytes of position, 12 of normal and 4 of colour, which puts the colour at offset 24.
    ASSERT_EQ(buffer.GetVertexSize(), 28);
    std::uint32_t color;
    float x;
    std::memcpy(&x, buffer.Data(), 4);
    std::memcpy(&color, buffer.Data() + 24, 4);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(color, 0xFF000003u);
}

TEST_F(GeometricTest, DynamicLoadsReuseABufferLargeEnough) {
    GCPTR<RENDER::D8_GEOMETRIC> geometric(new RENDER::D8_GEOMETRIC(*d8));
    geometric->LoadDeprecatedGeometry(Positions(6), 0);
    EXPECT_EQ(Buffer(*geometric).GetCapacity(), 6);
    geometric->LoadDeprecatedGeometry(Positions(12), 0);
    EXPECT_EQ(Buffer(*geometric).GetCapacity(), 12) << "a too small buffer is replaced";
    const RENDER::VERTEX_BUFFER4* larger = geometric->GetVertexBuffers()[0].Get();
    geometric->LoadDeprecatedGeometry(Positions(3), 0);
    // Three vertices fit in the capacity of twelve, so the same object stays and just its count
    // shrinks.
    EXPECT_EQ(geometric->GetVertexBuffers()[0].Get(), larger);
    EXPECT_EQ(Buffer(*geometric).GetCount(), 3);
}

TEST_F(GeometricTest, StaticClonesShareDynamicClonesCopy) {
    GCPTR<RENDER::D8_GEOMETRIC> fixed(new RENDER::D8_GEOMETRIC(*d8));
    fixed->LoadDeprecatedGeometry(Positions(3), 1);
    GCPTR<RENDER::BGEOMETRIC> fixedClone(fixed->Clone());
    EXPECT_EQ(fixedClone->GetVertexBuffers()[0].Get(), fixed->GetVertexBuffers()[0].Get());

    GCPTR<RENDER::D8_GEOMETRIC> dynamic(new RENDER::D8_GEOMETRIC(*d8));
    GCPTR<RENDER::VERTEX_BUFFER4> buffer =
        dynamic->CreateVertexBuffer(1, RENDER::MakeParticleLayout(), 3, 1, 0);
    GCPTR<RENDER::BGEOMETRIC> dynamicClone(dynamic->Clone());
    ASSERT_EQ(dynamicClone->GetVertexBuffers().Count(), 1);
    // Later loads may refill a dynamic buffer in place, so a shared one would change the clone
    // along with its source.
    EXPECT_NE(dynamicClone->GetVertexBuffers()[0].Get(), buffer.Get());
    EXPECT_EQ(Buffer(*dynamicClone).GetCount(), 0) << "a write-only source gives an empty copy";
    EXPECT_EQ(Buffer(*dynamicClone).GetCapacity(), 3);
}

}  // namespace
