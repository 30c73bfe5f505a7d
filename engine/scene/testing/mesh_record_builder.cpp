/*
 * Builds the smallest useful mesh input for tests: a two-byte shader record and a one-triangle
 * group that carries it.
 */
#include "scene/testing/mesh_record_builder.h"

namespace SCENE_TESTING {

std::string TestShaderRecord(char tag, bool transparent) {
    // The braces list two characters, so a zero first byte still counts towards the length.
    return {static_cast<char>(transparent ? 1 : 0), tag};
}

MESH_GROUP TriangleGroup(char tag, bool transparent, float z) {
    MESH_GROUP group;
    group.shaderRecord = TestShaderRecord(tag, transparent);
    group.positions = {{0, 0, z}, {1, 0, z}, {0, 1, z}};
    group.triangles = {{0, 1, 2}};
    group.buffers = {DEVICE_BUFFER{RENDER::PRIMITIVE_TRIANGLE_LIST, 3, ""}};
    group.segments = {RENDER::VERTEX_SEGMENT{RENDER::PRIMITIVE_TRIANGLE_LIST, 0, 3}};
    return group;
}

}  // namespace SCENE_TESTING
