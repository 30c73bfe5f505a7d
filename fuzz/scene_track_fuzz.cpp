// Key tracks (ANIMATION_CONTROLLER::ReadKeys) of every value type with a file
// form: the first byte picks the type, the rest is the track. What is read
// is evaluated before, between, on and after its keys.

#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "scene/testing/bytes_stream.h"
#include "scene/tracks/animation_controller.h"
#include "scene_fuzz.h"

namespace {

template <class V>
void ReadTrack(const std::string& bytes) {
    GCPTR<SCENE_TESTING::BYTES_ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {}));
    ANIMATION_CONTROLLER<V, V> track;
    track.ReadKeys(*stream);
    V value{};
    for (double t : {-3.0, 0.0, 0.5, 1.0, 2.5, 1e9}) track.ValueAt(t, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 6) {
            case 0:
                ReadTrack<float>(bytes);
                break;
            case 1:
                ReadTrack<FRGB>(bytes);
                break;
            case 2:
                ReadTrack<VECTOR3>(bytes);
                break;
            case 3:
                ReadTrack<QUATERNION>(bytes);
                break;
            case 4:
                ReadTrack<SCALENION>(bytes);
                break;
            default:
                ReadTrack<VISIBILITY_VALUE>(bytes);
                break;
        }
    } catch (const CORE::Exception& error) {
        FUZZ::Refused(error);  // the reader's own error
    }
    return 0;
}
