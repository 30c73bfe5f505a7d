#pragma once

// Builders of mesh records for the tests, fuzzers and benchmarks: the
// scene's mesh-record writer (meshes/mesh_record_writer.h) under the
// test-support namespace, with the two-byte shader records of the mesh test
// renderer (mesh_test_renderer.h): a transparency byte and a tag letter.

#include <string>

#include "scene/meshes/mesh_record_writer.h"
#include "scene/testing/object_file_builder.h"

namespace SCENE_TESTING {

// The mesh test renderer's shader record.
std::string TestShaderRecord(char tag, bool transparent = false);

// A triangle group of three positions at height z and one segment.
MESH_GROUP TriangleGroup(char tag, bool transparent = false, float z = 0.0f);

}  // namespace SCENE_TESTING
