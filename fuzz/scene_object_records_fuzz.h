#pragma once

// What the scene's render-object record targets share: the record read from
// the input with a small string pool of its own, the pool's names, and a
// fake renderer set up for each input.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"

namespace FUZZ {

// The pool the records' name indices point into: a spot picture, a particle
// name pattern, a sound, and a name that leaves its folder.
inline std::vector<std::string> SceneRecordPool() {
    return {"spot.tga", "smoke*", "x.wav", "..\\..\\x.wav", ""};
}

// Reads the record of the class from the bytes; null when the class is unknown.
inline std::unique_ptr<ROBJECT> ReadSceneRecord(const char* className, const std::uint8_t* data,
                                                std::size_t size) {
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(
        std::string(reinterpret_cast<const char*>(data), size), SceneRecordPool()));
    return std::unique_ptr<ROBJECT>(REGISTRY::CreateRecord<ROBJECT>("ROBJECT", className, stream));
}

// Reads the record of the class the first input byte picks from the rest of
// the input; null for an empty input.
template <std::size_t N>
std::unique_ptr<ROBJECT> ReadPickedSceneRecord(const char* const (&classes)[N], const std::uint8_t* data,
                                               std::size_t size) {
    if (size < 1)
        return nullptr;
    return ReadSceneRecord(classes[data[0] % N], data + 1, size - 1);
}

// A fake renderer set up for one input (particle systems need one) and shut
// down after it, so no device resource outlives the renderer.
class FAKE_RENDERER {
public:
    FAKE_RENDERER();
    ~FAKE_RENDERER();
    FAKE_RENDERER(const FAKE_RENDERER&) = delete;
    FAKE_RENDERER& operator=(const FAKE_RENDERER&) = delete;
};

}  // namespace FUZZ
