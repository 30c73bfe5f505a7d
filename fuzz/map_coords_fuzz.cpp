// Grid coordinates in outside text (chat lines, mission descriptions): the
// whole input as a coordinate text and searched as a sentence, the found
// position read back as text; then the input's words as contact entries
// and object marks of the maps (a read past the text or a crash is a finding).

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "hud/map_coords.h"
#include "hud/map_markers.h"
#include "hud/map_world.h"

namespace {

class FUZZ_WORLD : public MAPI::MAP_WORLD {
public:
    MAPI::WORLD_CONSTANTS Constants() const override { return {18, 1, 0.0f, 0.0f, 1.0f, 1.0f}; }
    bool ObjectKind(int number, int& kind) const override {
        kind = number % 3;
        return number % 2 == 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FUZZ_WORLD world;
    MAPI::MAP_WORLD::SetCurrent(&world);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const VECTOR3 position = TextToMapCoord(text.c_str(), true);
    if (position.z == 0.0f)
        MapCoordToText(position);
    VECTOR3 found;
    if (FindMapCoordInText(text.c_str(), found) && found.z == 0.0f)
        MapCoordToText(found);
    std::vector<std::uint32_t> words(size / 4);
    if (!words.empty())
        std::memcpy(words.data(), data, words.size() * 4);
    MAPI::FillContacts(static_cast<int>(words.size()), words.data(), 0.0f, 0.0f);
    std::vector<MAPI::OBJECT_MARK> marks;
    for (std::size_t i = 0; i + 6 <= size; i += 6) {
        std::uint32_t word;
        std::memcpy(&word, data + i, 4);
        marks.push_back({word, data[i + 4], data[i + 5]});
    }
    MAPI::FillObjectMarks(static_cast<int>(marks.size()), marks.data(), static_cast<int>(size % 7) - 1);
    MAPI::ClearMarkerArrays();
    MAPI::MAP_WORLD::SetCurrent(nullptr);
    return 0;
}
