#include "crater_models.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "model_parts.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

constexpr COLOR kChurnedEarth{78, 62, 46};
constexpr COLOR kScorchedFloor{34, 28, 24};
constexpr COLOR kClod{96, 78, 58};
constexpr int kSegments = 16;
constexpr float kPi = 3.14159265f;

// A ring of the radius at the height, the rim's waviness lifting every
// other point a little so that it does not look turned on a lathe.
std::vector<VECTOR3> Ring(float radius, float z, float wave) {
    std::vector<VECTOR3> ring;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSegments;
        const float r = radius * (1.0f + wave * std::sin(3.0f * a + 0.7f));
        ring.push_back({r * std::cos(a), r * std::sin(a), z});
    }
    return ring;
}

// The crater of crest radius r: its rim's outer foot at 1.5 r, the crest
// raised by a sixth of r, the inner slope falling to the floor's edge at
// 0.45 r, just above the ground; the floor a dark disc on it; clods of
// earth thrown out over the rim.
PART Crater(const std::string& name, float r) {
    const float crest = r / 6.0f, floor = 0.04f;
    const SKIN rim =
        Sweep({Ring(1.5f * r, 0.01f, 0.06f), Ring(1.15f * r, 0.6f * crest, 0.05f), Ring(r, crest, 0.04f),
               Ring(0.75f * r, 0.45f * crest, 0.03f), Ring(0.45f * r, floor, 0.02f)});
    const SKIN bottom = Sweep({Ring(0.5f * r, floor, 0.02f), Ring(0.5f * r, floor + 0.02f, 0.02f)});
    std::vector<SHAPE> clods;
    const int count = 3 + static_cast<int>(r);
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.35f * static_cast<float>(i % 3)) / count;
        const float d = r * (1.25f + 0.2f * static_cast<float>(i % 2));
        const float s = 0.08f * r * (1.0f + 0.3f * static_cast<float>(i % 3));
        const VECTOR3 at{d * std::cos(a), d * std::sin(a), 0.0f};
        clods.push_back(Box({at.x - s, at.y - s, 0.0f}, {at.x + s, at.y + s, 0.9f * s}));
    }
    return {name,
            -1,
            {0, 0, 0},
            {},
            kChurnedEarth,
            {{name + "Floor", -1, {0, 0, 0}, {}, kScorchedFloor, {}, {bottom}},
             {name + "Clods", -1, {0, 0, 0}, clods, kClod, {}}},
            {rim}};
}

}  // namespace

bool WriteCraterModels(const std::string& folder, std::string* message) {
    try {
        for (std::size_t kind = 0; kind < std::size(kCraterModels); ++kind)
            WriteModel(folder, kCraterModels[kind],
                       Crater("Crater" + std::to_string(kind + 1), kCraterRadius[kind]));
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the craters' models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
