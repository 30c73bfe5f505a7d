/*
 * Turns a time slot and a grid cell into no cloud or one cloud record. Generate keys the hash with
 * slot time and seed, encrypts the cell's coordinates, takes chance and place from the first
 * output word and hands the second to Describe. The serial is the exception: it comes from a
 * counter shared by all generators, so it follows the order of calls.
 */
#include "sky/clouds/cloud_field.h"

#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "sky/clouds/cloud_hash.h"

namespace SKY {

namespace {

int& SerialCounter() {
    static int serial = 0;
    return serial;
}

float Byte(std::uint32_t word, int shift) {
    return static_cast<float>((word >> shift) & 255u) / 255.0f;
}

// Bits 0 to 3 set the lifetime, 180 to 300 seconds. Bits 4 to 7 give the one factor v behind every
// size, so wide clouds are also tall. A field value of 6 makes v 0.4: 6.2 particles truncate to 6
// and the width is 600.
CLOUD_DESCRIPTION Describe(std::uint32_t k) {
    const float v = static_cast<float>((k >> 4) & 15u) / 15.0f;
    CLOUD_DESCRIPTION d;
    d.type = 1;
    d.lifetime = 180 + 8 * static_cast<std::int32_t>(k & 15u);
    d.particles = static_cast<std::int32_t>(5.0f + 3.0f * v);
    d.unused1 = 100.0f * (1.0f + v);
    d.margin = 200.0f + 400.0f * v;
    d.unused2 = 2.0f;
    d.width = 200.0f + 1000.0f * v;
    d.length = 200.0f + 1000.0f * v;
    d.height = 100.0f + 400.0f * v;
    d.variants[0] = static_cast<std::int32_t>((k >> 8) & 3u);
    d.variants[1] = static_cast<std::int32_t>((k >> 11) & 3u);
    d.variants[2] = static_cast<std::int32_t>((k >> 14) & 3u);
    return d;
}

}  // namespace

CLOUD_GENERATOR::CLOUD_GENERATOR(const CLOUD_PARAMETERS& parameters, float lower, float upper)
    : parameters_(parameters), lower_(lower), upper_(upper) {
    if (upper_ < lower_) {
        DebugLogPrintf(nullptr, "MinCloudsHeight > MaxCloudsHeight\n");
        DebugLogPrintf(nullptr, "MinCloudsHeight set equal to MaxCloudsHeight\n");
        lower_ = upper_;
    }
}

std::unique_ptr<CLOUD_RECORD> CLOUD_GENERATOR::Generate(std::int32_t slotTime, std::int32_t cellX,
                                                        std::int32_t cellY, float cellSize) const {
    const CLOUD_HASH hash(static_cast<std::uint32_t>(slotTime) ^ parameters_.seed);
    std::uint32_t j = static_cast<std::uint32_t>(cellX), k = static_cast<std::uint32_t>(cellY);
    hash.Encrypt(j, k);
    // Density 0.75 gives a limit of 0.1, so byte values 0 to 25 of 256 make a cloud. The strict
    // comparison makes density 0 give none.
    if (!(parameters_.density * 4.0f / 30.0f > Byte(j, 0)))
        return nullptr;
    auto record = std::make_unique<CLOUD_RECORD>();
    // Cell -2 with byte 51 (0.2) and size 1000 lands at -1800.
    const float x = (Byte(j, 24) + static_cast<float>(cellX)) * cellSize;
    const float y = (Byte(j, 16) + static_cast<float>(cellY)) * cellSize;
    const float z = lower_ + (upper_ - lower_) * Byte(j, 8);
    const float place[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) record->birthPosition[i] = record->position[i] = place[i];
    record->birthTime = slotTime;
    record->description = Describe(k);
    record->reciprocalLifetime = 1.0f / static_cast<float>(record->description.lifetime);
    // Takes the 15 bits above those Describe reads, so shape does not follow from size or
    // textures.
    record->shapeSeed = k >> 17;
    record->serial = SerialCounter()++;
    return record;
}

void CurrentCloudHeights(float& lower, float& upper) {
    const GAME_DEF* definition = CurrentGameDef();
    lower = definition != nullptr ? static_cast<float>(definition->cloudsMinHeight) : 0.0f;
    upper = definition != nullptr ? static_cast<float>(definition->cloudsMaxHeight) : 0.0f;
}

}  // namespace SKY
