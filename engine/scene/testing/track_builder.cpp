/*
 * Builds the bytes of key tracks, with one shared header writer and a loop over the keys for each
 * kind of value.
 */
#include "scene/testing/track_builder.h"

#include <cstdint>

namespace SCENE_TESTING {

namespace {

std::string Header(char before, char after, int count) {
    std::string out{before, after};
    PutInt32(out, count);
    return out;
}

}  // namespace

std::string EncodeTrack(char before, char after, const std::vector<FLOAT_KEY>& keys) {
    std::string out = Header(before, after, static_cast<int>(keys.size()));
    for (const FLOAT_KEY& key : keys) {
        PutFloat(out, key.time);
        // The number of fields is not stored, so each key must carry as many as the value type
        // being read needs.
        for (float field : key.fields) PutFloat(out, field);
    }
    return out;
}

std::string EncodeVisibilityTrack(char before, char after, const std::vector<BYTE_KEY>& keys, int count) {
    // A false count leaves the key bytes as they are.
    std::string out = Header(before, after, count == -1 ? static_cast<int>(keys.size()) : count);
    for (const BYTE_KEY& key : keys) {
        PutFloat(out, key.time);
        out.push_back(static_cast<char>(key.value));
    }
    return out;
}

}  // namespace SCENE_TESTING
