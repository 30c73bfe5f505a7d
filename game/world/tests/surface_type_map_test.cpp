/*
 * Checks the lookup of surface types in a binary map file. Each test builds a map in memory, lets
 * SURFACE_TYPE_FILE::Write turn it into bytes, attaches those bytes to a SURFACE_TYPE_MAP and asks
 * for types at positions from 0 to 1. A cell code up to 127 is the type itself, while a higher one
 * picks a root split, from which the lookup goes from line to line until it meets a leaf. Damaged
 * files must be refused by Attach, after which Lookup answers 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "world/grids/surface_type_map.h"
#include "world/grids/surface_type_map_writer.h"

namespace {

using SURFACE_TYPE_FILE::Leaf;
using SURFACE_TYPE_FILE::SPLIT;

const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

class SurfaceTypeMap : public ::testing::Test {
protected:
    // The written bytes are kept in a member, so they outlive this call and are still there for
    // the Lookup calls that follow.
    bool Attach(const SURFACE_TYPE_FILE::MAP& map) {
        file = SURFACE_TYPE_FILE::Write(map);
        return lookup.Attach(Bytes(file), file.size());
    }
    std::string file;
    SURFACE_TYPE_MAP lookup;
};

TEST_F(SurfaceTypeMap, CellsAnswerDirectlyOrThroughTheirTree) {
    ASSERT_TRUE(Attach(SURFACE_TYPE_FILE::SmallMap()));
    struct CASE {
        float x, y;
        int type;
    } cases[] = {
        {0.1f, 0.2f, 5},                       // direct
        {0.3f, 0.2f, 127},                     // 127 is still direct
        {0.55f, 0.2f, 11},                     // code 128: first root of the block, left of the line
        {0.7f, 0.2f, 10},                      // right of it
        {0.625f, 0.3f, 10},                    // on the line: first child
        {0.8f, 0.9f, 22},                      // code 129: second root, left of its line
        {0.95f, 0.9f, 20},                     // right of it: on to split node 0
        {1.0f, 1.0f, 20},                      // the far corner falls in the last cell
        {0.9f, 0.2f, 1},    {-3.0f, 7.0f, 1},  // clamped to (0, 1): cell 4
        {2.0f, -1.0f, 1},                      // clamped to (1, 0): cell 3
    };
    for (const CASE& c : cases) EXPECT_EQ(lookup.Lookup(c.x, c.y), c.type) << c.x << ", " << c.y;
}

TEST_F(SurfaceTypeMap, TheBlockTableChoosesTheRootsOfEachBlock) {
    SURFACE_TYPE_FILE::MAP map;
    map.width = 16;
    map.height = 16;  // two blocks of 128 cells
    map.cells.assign(256, 3);
    // Cell 255 is in block 1, whose roots start at blockRoots[1] = 1, so code 128 means root 1 and
    // type 41. Without the block table it would be root 0 and type 40. Both leaves of a root are
    // equal, so the side of the line plays no part.
    map.cells[255] = 128;
    map.vertices = {0, 0, 1, 1};
    map.blockRoots = {0, 1, 2};
    map.roots = {SPLIT{0, 1, {Leaf(40), Leaf(40)}}, SPLIT{0, 1, {Leaf(41), Leaf(41)}}};
    ASSERT_TRUE(Attach(map));
    EXPECT_EQ(lookup.Lookup(0.99f, 0.99f), 41);
    EXPECT_EQ(lookup.Lookup(0.5f, 0.5f), 3);
}

TEST_F(SurfaceTypeMap, ALoopingTreeAnswersZero) {
    auto map = SURFACE_TYPE_FILE::SmallMap();
    map.nodes[0].children[0] = 0;  // node 0 leads to itself
    // The index is in range, so Attach accepts the loop and Lookup itself has to stop. The second
    // position reaches a leaf before node 0 and keeps its answer.
    ASSERT_TRUE(Attach(map));
    EXPECT_EQ(lookup.Lookup(0.95f, 0.9f), 0);
    EXPECT_EQ(lookup.Lookup(0.8f, 0.9f), 22);
}

TEST_F(SurfaceTypeMap, BadFilesAreRefusedAndAnswerZero) {
    const auto good = SURFACE_TYPE_FILE::SmallMap();
    struct CASE {
        const char* what;
        void (*spoil)(SURFACE_TYPE_FILE::MAP&);
    } cases[] = {
        {"node index past the nodes", [](auto& m) { m.roots[1].children[0] = 1; }},
        {"vertex index past the vertices", [](auto& m) { m.nodes[0].b = 4; }},
        {"negative vertex index", [](auto& m) { m.roots[0].a = -1; }},
        {"cell code past the roots", [](auto& m) { m.cells[5] = 130; }},
        {"block entry past the roots", [](auto& m) { m.blockRoots[0] = 1; }},
        {"no cells", [](auto& m) { m.width = 0; }},
        {"more cells than bytes", [](auto& m) { m.height = 1000; }},
    };
    for (const CASE& c : cases) {
        // Each case starts from a fresh copy, so it carries a single fault.
        auto map = good;
        c.spoil(map);
        EXPECT_FALSE(Attach(map)) << c.what;
        EXPECT_EQ(lookup.Lookup(0.1f, 0.2f), 0) << c.what;
    }
    // Lying counts and a cut file.
    file = SURFACE_TYPE_FILE::Write(good);
    // Every shorter length has to fail, including 0.
    for (std::size_t cut = 0; cut < file.size(); ++cut) EXPECT_FALSE(lookup.Attach(Bytes(file), cut)) << cut;
    for (int offset : {4, 8}) {
        std::string lying = file;
        // This is the top byte of a little-endian 32-bit field: 0x7F makes the count exceed two
        // billion, and 0xFF makes it negative when read as signed.
        lying[offset + 3] = 0x7F;
        EXPECT_FALSE(lookup.Attach(Bytes(lying), lying.size())) << offset;
        lying[offset + 3] = static_cast<char>(0xFF);
        EXPECT_FALSE(lookup.Attach(Bytes(lying), lying.size())) << offset;
    }
    // Earlier refusals must not keep the same object from taking the intact file.
    EXPECT_TRUE(lookup.Attach(Bytes(file), file.size()));
}

}  // namespace
