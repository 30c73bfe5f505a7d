// RMESH10 to RMESH12 records written field by field: the stored collision
// triangles are stepped over unread (junk indices are no error), and a
// buffer stored as a triangle fan converts to the fan's own triangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>

#include "scene/testing/bytes_stream.h"
#include "xobject/mesh12_nodes.h"
#include "xobject/mesh_nodes.h"
#include "xobject_test_support.h"

namespace {

void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutFloats(std::string& out, std::initializer_list<float> values) {
    for (float value : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Put32(out, bits);
    }
}

// A 40-byte vertex layout of positions only (stride 12).
std::string PositionsOnly() {
    std::string format(40, '\0');
    format[0] = 12;
    return format;
}

// Box, radius, two stored positions and one triangle of junk indices.
std::string CollisionHead() {
    std::string out;
    PutFloats(out, {-1, -1, 0, 1, 1, 0, 1.5f});
    Put32(out, 2);  // vertex count
    Put32(out, 1);  // triangle count
    return out;
}
std::string CollisionData() {
    std::string out;
    PutFloats(out, {0, 0, 0, 1, 0, 0});
    for (std::uint32_t junk : {0xFFFFFFFFu, 7u, 0x80000000u}) Put32(out, junk);
    return out;
}

// The fan: the centre, then four points around it.
const float kFan[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};

// One group of the generation: its collision geometry, the shader "TEST2"
// (pool index 0; a two-byte body) and a device block of one fan buffer.
std::string Record(int generation) {
    std::string out;
    PutFloats(out, {-1, -1, 0, 1, 1, 0, 1.5f});                                     // mesh box and radius
    Put32(out, 1);                                                                  // group count
    const std::string shaderHeader8 = std::string(4, '\0') + std::string(4, '\0');  // class index 0, unused
    const std::string shaderBody = "\x01t";
    if (generation == 10) {
        out += CollisionHead() + CollisionData() + shaderHeader8 + shaderBody;
    } else {
        if (generation == 11) {
            out += shaderHeader8;
        } else {
            std::string header(24, '\0');  // bytes 0-15 zero: no extra name; class index 0 at 16
            header[20] = 2;                // body size
            out += header;
        }
        out += shaderBody + CollisionHead() + PositionsOnly();
        Put32(out, 1);  // word count
        Put32(out, 0xDEADBEEF);
        out += CollisionData();
    }
    out += PositionsOnly();
    out += '\0';    // not dynamic
    out += '\0';    // no extra words
    Put32(out, 1);  // buffer count
    Put32(out, 7);  // triangle fan
    Put32(out, 5);
    for (const auto& v : kFan) PutFloats(out, {v[0], v[1], v[2]});
    return out;
}

// The fan point a compiled position is.
int PointOf(const std::uint8_t* position) {
    float p[3];
    std::memcpy(p, position, 12);
    for (int i = 0; i < 5; ++i)
        if (p[0] == kFan[i][0] && p[1] == kFan[i][1] && p[2] == kFan[i][2])
            return i;
    return -1;
}

class OldMeshFanTest : public XOBJECT_TEST::HOST_TEST {};

TEST_F(OldMeshFanTest, CollisionJunkIsSkippedAndAFanKeepsItsTriangles) {
    for (int generation : {10, 11, 12}) {
        SCOPED_TRACE("RMESH" + std::to_string(generation));
        const std::string bytes = Record(generation);
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {"TEST2"}));
        GCPTR<XRMESH2> node = SPECREG::CreateNodeAs<XRMESH2>(
            "ROBJECT", ("RMESH" + std::to_string(generation)).c_str(), stream, "mesh");
        EXPECT_EQ(stream->Tell(), static_cast<int>(bytes.size()));
        ASSERT_EQ(node->geometries.Count(), 1);
        const XMATGEOM2& geometry = node->geometries[0];
        EXPECT_EQ(geometry.radius, 1.5f);
        ASSERT_EQ(geometry.strips.Count(), 1);
        EXPECT_EQ(geometry.strips[0].vertices.Count(), 5);
        EXPECT_EQ(geometry.TriangleCount(), 3);

        GCPTR<XRMESH3> written(XRMESH3::FromOlder(*node));
        written->Prepare();
        ASSERT_EQ(written->geometries.Count(), 1);
        const XCOMPILED_MESH& compiled = written->geometries[0]->compiled;
        const int stride = compiled.format.GetStride();
        std::set<std::array<int, 3>> triangles;
        for (const XTRIANGLE& triangle : compiled.triangles) {
            std::array<int, 3> points{};
            for (int corner = 0; corner < 3; ++corner)
                points[corner] = PointOf(compiled.vertices.begin() + triangle.v[corner] * stride);
            std::sort(points.begin(), points.end());
            triangles.insert(points);
        }
        EXPECT_EQ(triangles, (std::set<std::array<int, 3>>{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}));
    }
}

}  // namespace
