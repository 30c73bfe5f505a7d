/*
 * Builds four road vehicles as trees of coloured boxes and writes each one to its own object file.
 * Small builders return PART trees, with shared helpers for wheels and exhaust, and
 * WriteRoadCarModels hands each finished tree to WriteModel. Origins and boxes are both given in
 * model axes, for nested parts too, so shifting a parent means shifting its children's numbers as
 * well.
 */
#include "roadcar_models.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/text/path.h"
#include "model_parts.h"
#include "scene/objects/scene_object.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

constexpr COLOR kOlive{92, 98, 60};
constexpr COLOR kCanvas{150, 140, 100};
constexpr COLOR kTyre{30, 30, 30};
constexpr COLOR kSteel{70, 72, 74};
constexpr COLOR kBurnt{40, 34, 30};

// A pair of wheels across the vehicle at y, radius r, track half-width w.
std::vector<SHAPE> Axle(float y, float r, float w) {
    return {Box({-w - 0.25f, y - r, 0.0f}, {-w, y + r, 2.0f * r}),
            Box({w, y - r, 0.0f}, {w + 0.25f, y + r, 2.0f * r})};
}

// All axles go into one part with the model's own origin, so the wheels form a single rigid piece.
// Each box stands on the ground and reaches 2r up: the truck's r of 0.45 and w of 0.95 give wheels
// 0.9 high, from 0.95 to 1.2 either side.
PART Wheels(const std::vector<float>& axles, float r, float w) {
    std::vector<SHAPE> shapes;
    for (float y : axles)
        for (const SHAPE& wheel : Axle(y, r, w)) shapes.push_back(wheel);
    return {"Wheels", -1, {0, 0, 0}, shapes, kTyre, {}};
}

// The exhaust's point at the rear, a short pipe.
PART Exhaust(float rear) {
    // The rear is passed as a positive distance and negated here: 3.0 puts the point at y = -3.0,
    // with the pipe reaching back to -3.1.
    return {"Exhaust", -1, {0.7f, -rear, 0.5f}, {Box({0.65f, -rear - 0.1f, 0.4f}, {0.75f, -rear, 0.6f})},
            kSteel,    {}};
}

PART Truck() {
    PART body{"Body",
              -1,
              {0, 0, 0},
              {Box({-1.1f, 1.2f, 0.6f}, {1.1f, 2.6f, 2.2f}),    // cab and bonnet
               Box({-1.2f, -3.0f, 0.8f}, {1.2f, 1.1f, 1.4f})},  // cargo bed
              kOlive,
              {}};
    // The canvas starts at 1.4, the top of the cargo bed, and is drawn in 0.05 at each side and
    // 0.1 at each end, so its walls never share a plane with the bed's.
    PART tilt{"Tilt", -1, {0, 0, 0}, {Box({-1.15f, -2.9f, 1.4f}, {1.15f, 1.0f, 2.7f})}, kCanvas, {}};
    return {"Truck", -1,     {0, 0, 0},
            {},      kOlive, {body, tilt, Wheels({1.8f, -1.6f}, 0.45f, 0.95f), Exhaust(3.0f)}};
}

PART Trailer() {
    PART body{"Body",
              -1,
              {0, 0, 0},
              {Box({-1.1f, -2.2f, 0.7f}, {1.1f, 1.6f, 1.3f}), Box({-0.05f, 1.6f, 0.7f}, {0.05f, 2.0f, 0.8f})},
              kOlive,
              {}};
    PART load{"Tilt", -1, {0, 0, 0}, {Box({-1.05f, -2.1f, 1.3f}, {1.05f, 1.5f, 2.2f})}, kCanvas, {}};
    return {"Trailer", -1, {0, 0, 0}, {}, kOlive, {body, load, Wheels({0.9f, -1.2f}, 0.4f, 0.9f)}};
}

// The half-track with its twin cannon: the mount turns about z at its
// origin, the cradle raises about x at its trunnions, the muzzles sit at
// the barrels' ends 0.15 either side.
PART AaCar() {
    PART body{"Body",
              -1,
              {0, 0, 0},
              {Box({-1.1f, 0.9f, 0.6f}, {1.1f, 2.4f, 1.7f}), Box({-1.15f, -2.8f, 0.6f}, {1.15f, 0.9f, 1.6f})},
              kOlive,
              {}};
    PART tracks{
        "Tracks",
        -1,
        {0, 0, 0},
        {Box({-1.2f, -2.7f, 0.0f}, {-0.8f, 0.2f, 0.7f}), Box({0.8f, -2.7f, 0.0f}, {1.2f, 0.2f, 0.7f})},
        kTyre,
        {}};
    const VECTOR3 mount{0.0f, -0.8f, 1.6f};
    PART muzzleL{"AAMuzzleL", -1, {-0.15f, 1.2f, 1.9f}, {Box({-0.18f, 1.15f, 1.87f}, {-0.12f, 1.25f, 1.93f})},
                 kSteel,      {}};
    PART muzzleR{"AAMuzzleR", -1, {0.15f, 1.2f, 1.9f}, {Box({0.12f, 1.15f, 1.87f}, {0.18f, 1.25f, 1.93f})},
                 kSteel,      {}};
    // The barrels are centred on z = 1.9, the height of the cradle's origin, and end at y = 1.15,
    // where the muzzle boxes begin. A change of barrel length must move both muzzle parts too.
    PART gun{"AAGun",
             -1,
             {0.0f, -0.8f, 1.9f},
             {Box({-0.3f, -1.1f, 1.75f}, {0.3f, -0.4f, 2.05f}),
              Box({-0.17f, -0.4f, 1.87f}, {-0.13f, 1.15f, 1.93f}),
              Box({0.13f, -0.4f, 1.87f}, {0.17f, 1.15f, 1.93f})},
             kSteel,
             {muzzleL, muzzleR}};
    PART turn{"AAMount", -1, mount, {Box({-0.6f, -1.4f, 1.6f}, {0.6f, -0.2f, 1.75f})}, kSteel, {gun}};
    // A single front axle is enough, as the track boxes carry the rear from y = -2.7 to 0.2.
    return {"AaCar", -1,     {0, 0, 0},
            {},      kOlive, {body, tracks, Wheels({1.8f}, 0.45f, 0.9f), Exhaust(2.8f), turn}};
}

PART Wreck() {
    return {"Wreck",
            -1,
            {0, 0, 0},
            {Box({-1.1f, -2.8f, 0.0f}, {1.1f, 2.4f, 0.9f}), Box({-0.9f, 0.8f, 0.9f}, {0.8f, 2.2f, 1.5f})},
            kBurnt,
            {}};
}

}  // namespace

// The index ties each file name to its builder, so the order of kRoadCarModels matters. An
// exception ends the run at once: models already written stay, the later ones and the cache flush
// are skipped, and message must point to a string.
bool WriteRoadCarModels(const std::string& folder, std::string* message) {
    try {
        WriteModel(folder, kRoadCarModels[0], Truck());
        WriteModel(folder, kRoadCarModels[1], Trailer());
        WriteModel(folder, kRoadCarModels[2], AaCar());
        WriteModel(folder, kRoadCarModels[3], Wreck());
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the road vehicles' models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
