#pragma once

// Byte builders of key tracks as object files store them: before letter,
// after letter, int32 key count, then per key a float time and the value's
// fields (floats, or one byte for visibility).

#include <string>
#include <vector>

#include "scene/testing/object_file_builder.h"  // the field writers

namespace SCENE_TESTING {

struct FLOAT_KEY {
    float time;
    std::vector<float> fields;
};
// A track of float-field values (float, FRGB, VECTOR3, QUATERNION, SCALENION).
std::string EncodeTrack(char before, char after, const std::vector<FLOAT_KEY>& keys);

struct BYTE_KEY {
    float time;
    unsigned char value;
};
// A visibility track; count overrides the stored key count when not -1.
std::string EncodeVisibilityTrack(char before, char after, const std::vector<BYTE_KEY>& keys, int count = -1);

}  // namespace SCENE_TESTING
