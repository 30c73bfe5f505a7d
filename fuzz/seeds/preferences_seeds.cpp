// Seeds of the stored preferences record and of keyboard-layout records,
// written field by field as the game stores them.

#include <cstdint>
#include <cstring>
#include <string>

#include "seeds.h"

namespace SEEDS {

namespace {

void PutInt(std::string& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

}  // namespace

void WritePreferencesSeeds() {
    std::string record(3208, '\0');
    const std::int32_t sides[] = {14, 10, 12, 13, 11, 9};
    for (int i = 0; i < 6; ++i) PutInt(record, 16 + 4 * static_cast<std::size_t>(i), sides[i]);
    std::memcpy(record.data() + 1916, "Sound Card", 10);
    std::memcpy(record.data() + 2582, "800x600x32", 10);
    PutInt(record, 2173, 100);
    PutInt(record, 2177, 100);
    Save("game_preferences", "vexgame.cnf", record);

    // Ctrl+F, the wheel, a joystick button with a hat direction, an id out of range, the end.
    std::string layout;
    const unsigned char keys[][4] = {{29, 33, 0, 0}, {253, 0, 0, 0}, {210, 242, 0, 0}, {30, 0, 0, 0}};
    const std::int32_t ids[] = {1, 2, 1023, 1024};
    for (int i = 0; i < 4; ++i) {
        layout.append(reinterpret_cast<const char*>(keys[i]), 4);
        std::string id(4, '\0');
        PutInt(id, 0, ids[i]);
        layout += id;
    }
    layout += std::string(4, '\0') + std::string(4, '\xFF');
    Save("game_preferences", "layout.kbd", layout);
}

}  // namespace SEEDS
