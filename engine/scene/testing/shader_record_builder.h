#pragma once

// Byte builders of shader records for the scene tests: a record whose stages
// name their pictures, the names entered in the entry's string pool.

#include <map>
#include <string>

#include "render/shaders/shader_records.h"
#include "scene/testing/object_file_builder.h"

namespace SCENE_TESTING {

// Stage number -> picture name.
using STAGE_NAMES = std::map<int, std::string>;

// The STANDARD10 (generation 10) or STANDARD11 body of the record with the
// named stages' map names taken from the pool.
std::string EncodeMaterial(SHADER_RECORDS::MATERIAL_RECORD record, int generation, const STAGE_NAMES& names,
                           const POOL& pool);
// The STANDARD body, likewise for its four old stages.
std::string EncodeStandard(SHADER_RECORDS::STANDARD_RECORD record, const STAGE_NAMES& names,
                           const POOL& pool);

}  // namespace SCENE_TESTING
