// Seeds of the crater batches: two batches of packed crater words, the
// second into the same sector, written by the game's own packer.

#include <cstdint>
#include <cstring>
#include <string>

#include "seeds.h"
#include "world/craters/crater_registry.h"

namespace SEEDS {

namespace {

void AppendBatch(std::string& out, float x, float y, std::uint8_t timeStep, const int* kinds, int count) {
    const std::int16_t sector = static_cast<std::int16_t>(GetCraterSector(x, y));
    char head[4];
    std::memcpy(head, &sector, 2);
    head[2] = static_cast<char>(count);
    head[3] = static_cast<char>(timeStep);
    out.append(head, 4);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t word = PackCraterPosition(x + 10.0f * static_cast<float>(i), y, kinds[i]);
        out.append(reinterpret_cast<const char*>(&word), 4);
    }
}

}  // namespace

void WriteCraterBatchSeeds() {
    const int kinds[] = {3, 0, 1, 2};
    std::string two;
    AppendBatch(two, -100.5f, 2000.25f, 1, kinds, 4);
    AppendBatch(two, -100.5f, 2000.25f, 20, kinds, 2);
    Save("crater_batches", "two_batches", two);
    std::string corner;
    AppendBatch(corner, 131000.0f, -131072.0f, 0, kinds, 1);
    Save("crater_batches", "corner", corner);
}

}  // namespace SEEDS
