#pragma once

// The particle-cloud field: no cloud is stored anywhere; each (10-second
// slot, cell) pair is hashed (cloud_hash.h) into nothing or one cloud, with
// its place in the cell, its height between the deck's heights, its
// lifetime, size and textures. Every client derives the same clouds.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"

class OBJECT;

namespace SKY {

// What a cloud factory builds a cloud from: its type and, for particle
// clouds (type 1), the rest.
struct CLOUD_DESCRIPTION {
    std::int32_t type = 1;
    std::int32_t lifetime = 60;  // seconds
    std::int32_t particles = 10;
    float unused1 = 50.0f;
    float margin = 100.0f;
    float unused2 = 3.0f;
    float width = 500.0f, length = 500.0f, height = 100.0f;
    std::int32_t variants[3] = {0, 0, 0};  // big, medium and small layers' textures, 0..3
};

// One generated cloud, owned by the weather controller's cell.
struct CLOUD_RECORD {
    ::OBJECT* object = nullptr;  // while shown (the scene's object)
    float birthPosition[3] = {0, 0, 0};
    std::int32_t birthTime = 0;  // world seconds of its slot
    float position[3] = {0, 0, 0};
    float age = 0.0f;  // 0..1 of its lifetime
    float reciprocalLifetime = 1.0f / 60.0f;
    CLOUD_DESCRIPTION description;
    std::uint32_t shapeSeed = 0;
    std::int32_t alive = 1;
    std::int32_t showPending = 0, hidePending = 0, seen = 0;
    std::int32_t serial = 0;
};

struct CLOUD_PARAMETERS {
    std::int32_t enable = 0;
    float density = 0.0f;  // "CloudsDensity" x 0.01
    std::uint32_t seed = 0;
};

class CLOUD_GENERATOR {
public:
    // A lower height above the upper is raised to it.
    CLOUD_GENERATOR(const CLOUD_PARAMETERS& parameters, float lower, float upper);
    // Nothing or one new cloud for the slot and cell.
    std::unique_ptr<CLOUD_RECORD> Generate(std::int32_t slotTime, std::int32_t cellX, std::int32_t cellY,
                                           float cellSize) const;

    float Lower() const { return lower_; }
    float Upper() const { return upper_; }

private:
    CLOUD_PARAMETERS parameters_;
    float lower_, upper_;
};

// The deck's heights of the current game definition ("CloudsMinHeight",
// "CloudsMaxHeight"; 0 without one).
void CurrentCloudHeights(float& lower, float& upper);

}  // namespace SKY
