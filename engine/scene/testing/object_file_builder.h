#pragma once

// Builders of object files for the scene tests: the scene's object-file
// writer (records/object_file_writer.h) under the test-support namespace.

#include "scene/records/object_file_writer.h"

namespace SCENE_TESTING {

using namespace SCENE_WRITER;

}  // namespace SCENE_TESTING
