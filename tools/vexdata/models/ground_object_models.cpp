#include "ground_object_models.h"

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/archive_writer.h"
#include "gamedata/sound_synthesis.h"
#include "model_parts.h"
#include "sound/sound_wave.h"
#include "vfs/vfs.h"

namespace VEXDATA {

namespace {

constexpr COLOR kWall{214, 206, 188};
constexpr COLOR kRoof{150, 70, 52};
constexpr COLOR kDoor{70, 56, 44};
constexpr COLOR kShed{118, 124, 112};
constexpr COLOR kShedRoof{88, 92, 86};
constexpr COLOR kRubble{96, 88, 80};
constexpr COLOR kBurnt{44, 38, 34};
constexpr COLOR kPole{200, 200, 196};
constexpr COLOR kSock{236, 110, 30};
constexpr COLOR kSandbag{150, 134, 96};
constexpr COLOR kGunSteel{64, 68, 66};

// A house of 12 x 10 m: whitewashed walls 4.5 m high under a pitched roof
// whose ridge runs along y at 7 m, a door in its front and a chimney.
PART House() {
    return {"House",
            -1,
            {0, 0, 0},
            {Box({-6.0f, -5.0f, 0.0f}, {6.0f, 5.0f, 4.5f}), Box({-0.8f, 4.95f, 0.0f}, {0.8f, 5.05f, 2.2f}),
             Box({3.0f, -2.0f, 5.0f}, {3.8f, -1.2f, 7.6f})},
            kWall,
            {{"Roof",
              -1,
              {0, 0, 0},
              {Wedge({-6.3f, -5.3f, 4.5f}, {6.3f, 5.3f, 7.0f}, -5.3f, 5.3f, 0.02f)},
              kRoof,
              {}}}};
}

// What a destroyed house leaves: broken walls 2 m high and its rubble.
PART HouseRuin() {
    return {"HouseRuin",
            -1,
            {0, 0, 0},
            {Box({-6.0f, -5.0f, 0.0f}, {-5.4f, 5.0f, 2.0f}), Box({-6.0f, -5.0f, 0.0f}, {6.0f, -4.4f, 1.4f}),
             Box({5.4f, -5.0f, 0.0f}, {6.0f, 1.0f, 1.7f}), Box({-4.5f, -3.5f, 0.0f}, {4.0f, 4.0f, 0.8f})},
            kRubble,
            {{"Ashes", -1, {0, 0, 0}, {Box({-3.0f, -2.0f, 0.8f}, {2.5f, 2.5f, 1.2f})}, kBurnt, {}}}};
}

// A hangar of 40 x 30 m, 9 m walls under a roof rising to 12 m, its doors
// on the front (+y).
PART Hangar() {
    return {
        "Hangar",
        -1,
        {0, 0, 0},
        {Box({-20.0f, -15.0f, 0.0f}, {20.0f, 15.0f, 9.0f})},
        kShed,
        {{"HangarRoof",
          -1,
          {0, 0, 0},
          {Wedge({-20.5f, -15.5f, 9.0f}, {20.5f, 15.5f, 12.0f}, -15.5f, 15.5f, 0.05f)},
          kShedRoof,
          {}},
         {"HangarDoors", -1, {0, 0, 0}, {Box({-16.0f, 14.95f, 0.0f}, {16.0f, 15.05f, 8.0f})}, kDoor, {}}}};
}

PART HangarRuin() {
    return {
        "HangarRuin",
        -1,
        {0, 0, 0},
        {Box({-20.0f, -15.0f, 0.0f}, {-19.4f, 15.0f, 3.0f}), Box({19.4f, -15.0f, 0.0f}, {20.0f, 15.0f, 2.4f}),
         Box({-20.0f, -15.0f, 0.0f}, {20.0f, -14.4f, 3.0f}),
         Box({-15.0f, -10.0f, 0.0f}, {12.0f, 9.0f, 1.0f})},
        kBurnt,
        {}};
}

// A 6 m pole with its sock, the "Rudder" the wind-sock controller turns
// about the pole's top and droops: at rest it stands out along +y.
PART WindSock() {
    return {"WindSockPole",
            -1,
            {0, 0, 0},
            {Box({-0.06f, -0.06f, 0.0f}, {0.06f, 0.06f, 6.0f})},
            kPole,
            {{"Rudder", -1, {0, 0, 5.62f}, {Box({-0.22f, 0.06f, 5.4f}, {0.22f, 2.2f, 5.84f})}, kSock, {}}}};
}

// The sandbagged pit of 5 x 5 m round the gun, 0.8 m high.
std::vector<SHAPE> GunPit() {
    return {Box({-2.5f, -2.5f, 0.0f}, {2.5f, -2.0f, 0.8f}), Box({-2.5f, 2.0f, 0.0f}, {2.5f, 2.5f, 0.8f}),
            Box({-2.5f, -2.0f, 0.0f}, {-2.0f, 2.0f, 0.8f}), Box({2.0f, -2.0f, 0.0f}, {2.5f, 2.0f, 0.8f})};
}

// The light anti-aircraft site: a twin cannon in its pit. The muzzle
// fire's part closes the barrels' ends between them.
PART LightAa() {
    const float z = kSiteTrunnionHeight, end = kSiteBarrelLength;
    PART fire{"fire",    -1, {0.0f, end, z}, {Box({-0.02f, end - 0.02f, z - 0.02f}, {0.02f, end, z + 0.02f})},
              kGunSteel, {}};
    PART cradle{"tangag",
                -1,
                {0.0f, 0.0f, z},
                {Box({-0.3f, -0.6f, z - 0.2f}, {0.3f, 0.5f, z + 0.2f}),
                 Box({-0.2f, 0.5f, z - 0.05f}, {-0.1f, end, z + 0.05f}),
                 Box({0.1f, 0.5f, z - 0.05f}, {0.2f, end, z + 0.05f}),
                 Box({-0.25f, -0.5f, z + 0.2f}, {0.25f, -0.1f, z + 0.5f})},  // the magazine
                kGunSteel,
                {fire}};
    PART mount{
        "kurs",
        -1,
        {0.0f, 0.0f, kSiteMountHeight},
        {Box({-0.5f, -0.5f, kSiteMountHeight}, {0.5f, 0.5f, kSiteMountHeight + 0.15f}),
         Box({-0.45f, -0.15f, kSiteMountHeight + 0.15f}, {-0.35f, 0.15f, z}),
         Box({0.35f, -0.15f, kSiteMountHeight + 0.15f}, {0.45f, 0.15f, z}),
         Box({-0.7f, -0.9f, kSiteMountHeight + 0.1f}, {-0.3f, -0.5f, kSiteMountHeight + 0.2f})},  // seat
        kGunSteel,
        {cradle}};
    return {"LightAA",
            -1,
            {0, 0, 0},
            GunPit(),
            kSandbag,
            {{"Pedestal",
              -1,
              {0, 0, 0},
              {Box({-0.25f, -0.25f, 0.0f}, {0.25f, 0.25f, kSiteMountHeight})},
              kGunSteel,
              {}},
             mount}};
}

// The site's pit with its gun knocked off the mount.
// The hangar's workshop hum: a looping low buzz heard from its back half,
// full within 15 m, falling off beyond (the engine's positional sound,
// "RSOUND6": cone angles, distances, volume, play mode 1 looping, the
// wave's name in the sound folders).
constexpr const char* kHangarHum = "Hangar.wav";

void AddHangarHum(SCENE_WRITER::OBJECT_FILE& file, std::vector<SCENE_WRITER::CORPUS_NODE>& nodes) {
    file.Entry("WorkshopHum", "ROBJECT", "RSOUND6", [](const SCENE_WRITER::POOL& pool) {
        std::string record;
        for (float value : {360.0f, 360.0f, 15.0f, 400.0f, 0.8f}) SCENE_WRITER::PutFloat(record, value);
        record += '\1';
        SCENE_WRITER::PutInt32(record, pool(kHangarHum));
        return record;
    });
    SCENE_WRITER::CORPUS_NODE hum = SCENE_WRITER::Node("WorkshopHum");
    hum.local = SCENE_WRITER::Translation(0.0f, -8.0f, 3.0f);
    nodes.push_back(hum);
}

// The hum's wave in the engine's sound folder.
void WriteHangarHumWave(const std::string& folder) {
    GAMEDATA::SOUND_SOURCE hum;
    hum.kind = "engine";
    hum.seconds = 1.0f;
    hum.hertz = 55.0f;
    const std::string samples = GAMEDATA::SynthesiseSamples(hum);
    const CORE::ARRAY<unsigned char> wave =
        GAME::SOUND::WritePcmWave(1, hum.rate, hum.bits, samples.data(), static_cast<int>(samples.size()));
    std::filesystem::create_directories(std::filesystem::path(folder) / "SOUNDS");
    const std::string path = (std::filesystem::path(folder) / "SOUNDS" / kHangarHum).string();
    if (!GAMEDATA::WriteFileAtomically(path, std::string(wave.begin(), wave.end())))
        throw std::runtime_error("cannot write " + path);
}

PART LightAaRuin() {
    std::vector<SHAPE> pit = GunPit();
    pit.push_back(Box({-0.25f, -0.25f, 0.0f}, {0.25f, 0.25f, 0.6f}));
    return {"LightAARuin",
            -1,
            {0, 0, 0},
            pit,
            kSandbag,
            {{"LightAAWreck", -1, {0, 0, 0}, {Box({-1.2f, -0.3f, 0.0f}, {1.0f, 0.2f, 0.3f})}, kBurnt, {}}}};
}

}  // namespace

bool WriteGroundObjectModels(const std::string& folder, std::string* message) {
    try {
        const PART models[] = {House(),    HouseRuin(), Hangar(),     HangarRuin(),
                               WindSock(), LightAa(),   LightAaRuin()};
        for (std::size_t i = 0; i < std::size(models); ++i)
            WriteModel(folder, kGroundObjectModels[i], models[i],
                       models[i].name == "Hangar" ? EXTRA_NODES(&AddHangarHum) : EXTRA_NODES());
        WriteHangarHumWave(folder);
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("the ground objects' models: ") + error.what();
        return false;
    }
    return true;
}

}  // namespace VEXDATA
