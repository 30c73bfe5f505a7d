#include "terrain_one.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text/path.h"
#include "engine_session.h"
#include "gamedata/unit_files.h"
#include "scene/objects/scene_object.h"
#include "terrain/terrain_file_writer.h"
#include "vexdata/models/camp_markings.h"
#include "vexdata/models/model_parts.h"
#include "vexdata/pictures/runway_picture.h"
#include "vexdata/pictures/sea_pictures.h"
#include "vexdata/pictures/terrain_one_picture.h"
#include "vfs/vfs.h"
#include "world/arena/production_tables_writer.h"
#include "world/collision/collision_file_writer.h"
#include "world/grids/surface_type_map_writer.h"
#include "world/terrain_world/world_file_writer.h"

namespace VEXDATA {

namespace {

using namespace TERRAIN_WORLD;

template <std::size_t N>
void Name(char (&out)[N], const char* text) {
    std::strncpy(out, text, N - 1);
}

TRN_OBJECT_RECORD Placed(int type, int scene, VECTOR3 position) {
    TRN_OBJECT_RECORD r;
    r.type = type;
    r.scene = scene;
    r.position = position;
    return r;
}

// 16 x 16 cells over the world (rows from the south): sea (1) along the
// west edge, a lake (6), forest (5) north of the town, airfield ground (4)
// round the airbase's runway (the cells of x -2560 to -1536, y -1024 to
// 1024), fields (3) elsewhere.
SURFACE_TYPE_FILE::MAP TypeCells() {
    SURFACE_TYPE_FILE::MAP map;
    map.width = 16;
    map.height = 16;
    map.world[0] = -4096;
    map.world[1] = 4096;
    map.world[2] = -4096;
    map.world[3] = 4096;
    map.cells.assign(256, 3);
    for (int row = 0; row < 16; ++row) {
        map.cells[static_cast<std::size_t>(row * 16)] = 1;
        map.cells[static_cast<std::size_t>(row * 16 + 1)] = 1;
    }
    map.cells[5 * 16 + 8] = 6;
    for (int row = 6; row < 10; ++row)
        for (int column = 3; column < 5; ++column) map.cells[static_cast<std::size_t>(row * 16 + column)] = 4;
    for (int column = 10; column < 14; ++column) map.cells[static_cast<std::size_t>(13 * 16 + column)] = 5;
    map.blockRoots.assign(3, 0);
    return map;
}

std::string TypeMap() {
    return SURFACE_TYPE_FILE::Write(TypeCells());
}

// The surface type of the cell at (x, y).
int SurfaceTypeAt(float x, float y) {
    static const SURFACE_TYPE_FILE::MAP map = TypeCells();
    const int column = std::clamp(static_cast<int>(std::floor((x + 4096.0f) / 512.0f)), 0, 15);
    const int row = std::clamp(static_cast<int>(std::floor((y + 4096.0f) / 512.0f)), 0, 15);
    return map.cells[static_cast<std::size_t>(row * 16 + column)];
}

constexpr int kSquareCells = 4;  // grid cells along a square's side in its mesh

// The ground height at (x, y): the samples' bilinear blend as the terrain's
// ground query makes it, the grid wrapping round the world's edges.
float GroundHeight(const TERRAIN_WRITER::TERRAIN& ground, float x, float y) {
    const float gx = (x - ground.min.x) * static_cast<float>(ground.heightsX) / (ground.max.x - ground.min.x);
    const float gy = (y - ground.min.y) * static_cast<float>(ground.heightsY) / (ground.max.y - ground.min.y);
    const int i = static_cast<int>(std::floor(gx)), j = static_cast<int>(std::floor(gy));
    const auto sample = [&ground](int column, int row) {
        column = ((column % ground.heightsX) + ground.heightsX) % ground.heightsX;
        row = ((row % ground.heightsY) + ground.heightsY) % ground.heightsY;
        return static_cast<float>(ground.samples[static_cast<std::size_t>(row * ground.heightsX + column)]);
    };
    const float fx = gx - static_cast<float>(i), fy = gy - static_cast<float>(j);
    const float south = sample(i, j) + (sample(i + 1, j) - sample(i, j)) * fx;
    const float north = sample(i, j + 1) + (sample(i + 1, j + 1) - sample(i, j + 1)) * fx;
    return ground.min.z + (south + (north - south) * fy) * (ground.max.z - ground.min.z) / 255.0f;
}

std::string SquareMeshName(int column, int row) {
    return "Square" + std::to_string(column) + "_" + std::to_string(row);
}

// The sea's cells (surface type 1) drawn as water (the lake keeps the
// ground's picture); its pictures lie in the program's "K_MAPS".
bool IsSea(float x, float y) {
    return SurfaceTypeAt(x, y) == 1;
}

// The sea's triangles of a square as one group of the water's material, its
// pictures repeating once a square over the world's axes (the ripples'
// normals repeat faster by the renderer's own scale).
SCENE_WRITER::MESH_GROUP SeaGroup(const std::vector<VECTOR3>& points,
                                  std::vector<std::array<std::uint32_t, 3>> triangles, float centreX,
                                  float centreY) {
    constexpr float kSeaRepeat = 1024.0f;
    std::vector<std::array<float, 2>> places;
    for (const VECTOR3& p : points)
        places.push_back({(centreX + p.x) / kSeaRepeat, (centreY + p.y) / kSeaRepeat});
    return SeaSurface(points, std::move(triangles), kDeepSeaPicture, kSeaFinePicture, places);
}

// The lines of a square's grid along one axis (offsets from its centre):
// the regular ones and the edges of the detail pictures' patches that cross
// the square (the runway's and the apron's sides and ends, the sand's
// strip), so that every cell of the grid lies on one kind of surface.
std::vector<float> GridLines(float centre, float side, const std::vector<float>& edges) {
    std::vector<float> lines;
    for (int u = 0; u <= kSquareCells; ++u)
        lines.push_back(side * (static_cast<float>(u) / kSquareCells - 0.5f));
    for (float edge : edges)
        if (std::fabs(edge - centre) < 0.5f * side - 1.0f)
            lines.push_back(edge - centre);
    std::sort(lines.begin(), lines.end());
    return lines;
}

const std::vector<float>& DetailEdgesX() {
    static const std::vector<float> edges = {kRunwayX - kRunwayHalfWidth, kRunwayX + kRunwayHalfWidth,
                                             kRunwayX - kApronHalfWidth, kRunwayX + kApronHalfWidth,
                                             kCoastX + kSandWidth};
    return edges;
}

const std::vector<float>& DetailEdgesY() {
    static const std::vector<float> edges = {kRunwayY - kRunwayHalfLength, kRunwayY + kRunwayHalfLength,
                                             kRunwayY - kApronHalfLength, kRunwayY + kApronHalfLength};
    return edges;
}

// The mesh of one square: a grid over its side in the square's own space
// (origin at its centre, heights above its base), one group for each kind
// of surface under it, each showing the ground's picture with that
// surface's detail picture repeated over it.
SCENE_WRITER::MESH_RECORD SquareMesh(const TERRAIN_WRITER::TERRAIN& ground, int column, int row) {
    const float side = (ground.max.x - ground.min.x) / static_cast<float>(ground.width);
    const float depth = (ground.max.y - ground.min.y) / static_cast<float>(ground.height);
    const float centreX = ground.min.x + (static_cast<float>(column) + 0.5f) * side;
    const float centreY = ground.min.y + (static_cast<float>(row) + 0.5f) * depth;
    const float base = ground.squares[static_cast<std::size_t>(row * ground.width + column)].base;
    const std::vector<float> xs = GridLines(centreX, side, DetailEdgesX());
    const std::vector<float> ys = GridLines(centreY, depth, DetailEdgesY());
    std::vector<VECTOR3> points;
    std::vector<std::array<float, 2>> places;  // in the ground's picture, rows from the north
    for (float y : ys)
        for (float x : xs) {
            points.push_back({x, y, GroundHeight(ground, centreX + x, centreY + y) - base});
            places.push_back({(centreX + x - ground.min.x) / (ground.max.x - ground.min.x),
                              (ground.max.y - centreY - y) / (ground.max.y - ground.min.y)});
        }
    const auto columns = static_cast<std::uint32_t>(xs.size());
    const auto at = [columns](std::size_t u, std::size_t v) {
        return static_cast<std::uint32_t>(v * columns + u);
    };
    std::array<std::vector<std::array<std::uint32_t, 3>>, kGroundDetailCount> triangles;
    std::vector<std::array<std::uint32_t, 3>> sea;
    for (std::size_t v = 0; v + 1 < ys.size(); ++v)
        for (std::size_t u = 0; u + 1 < xs.size(); ++u) {
            const float x = centreX + 0.5f * (xs[u] + xs[u + 1]), y = centreY + 0.5f * (ys[v] + ys[v + 1]);
            const GROUND_DETAIL kind = GroundDetailAt(SurfaceTypeAt, x, y);
            auto& into = IsSea(x, y) ? sea : triangles[static_cast<std::size_t>(kind)];
            into.push_back({at(u, v), at(u + 1, v), at(u + 1, v + 1)});
            into.push_back({at(u, v), at(u + 1, v + 1), at(u, v + 1)});
        }
    std::vector<SCENE_WRITER::MESH_GROUP> groups;
    for (int kind = 0; kind < kGroundDetailCount; ++kind) {
        if (triangles[static_cast<std::size_t>(kind)].empty())
            continue;
        // The detail repeats over the world's own axes, so that it runs on
        // from one square into the next.
        const auto detail = static_cast<GROUND_DETAIL>(kind);
        DETAIL_LAYER layer{GroundDetailName(detail), {}};
        const float repeat = GroundDetailRepeat(detail);
        for (const VECTOR3& p : points)
            layer.places.push_back({(centreX + p.x) / repeat, (centreY + p.y) / repeat});
        groups.push_back(DetailedSurface(points, std::move(triangles[static_cast<std::size_t>(kind)]),
                                         kGroundPicture, places, layer));
    }
    if (!sea.empty())
        groups.push_back(SeaGroup(points, std::move(sea), centreX, centreY));
    return Mesh(std::move(groups));
}

// The ground: 8 x 8 squares of 1024 units over 17 x 17 height samples,
// flat at the base height but for a hill in the north-east (rows count from
// the south); each square lists its own grid mesh.
TERRAIN_WRITER::TERRAIN Ground() {
    TERRAIN_WRITER::TERRAIN ground =
        TERRAIN_WRITER::FlatTerrain({-4096, -4096, 0}, {4096, 4096, 255}, 8, 8, 17, 17);
    for (int row = 11; row < 16; ++row)
        for (int column = 11; column < 16; ++column) {
            const int rise = 4 - std::max(std::abs(row - 13), std::abs(column - 13));
            ground.samples[static_cast<std::size_t>(row * 17 + column)] =
                static_cast<unsigned char>(rise * 40);
        }
    for (int row = 0; row < ground.height; ++row)
        for (int column = 0; column < ground.width; ++column)
            ground.squares[static_cast<std::size_t>(row * ground.width + column)].meshes = {
                SquareMeshName(column, row)};
    return ground;
}

// The squares' meshes as entries of the terrain's folder file (main and
// shadow alike: the shadow repeats the ground).
void WriteSquareMeshes(const std::string& folderFile, const TERRAIN_WRITER::TERRAIN& ground) {
    SCENE_WRITER::OBJECT_FILE file(folderFile);
    for (int row = 0; row < ground.height; ++row)
        for (int column = 0; column < ground.width; ++column)
            SCENE_WRITER::AddMesh(file, SquareMeshName(column, row), SquareMesh(ground, column, row));
}

// "Trn.o6": the folder file holding "TerrainWorld" and its shadow, made by
// the file system's own writer in the session's scratch folder and read
// back whole.
std::string TerrainWorldFolderFile() {
    ENGINE_SESSION engine;
    if (engine.ScratchFolder().empty())
        throw std::runtime_error("no scratch folder for the terrain world");
    const std::string file = engine.ScratchFolder() + "/Trn.o6";
    const TERRAIN_WRITER::TERRAIN ground = Ground();
    const std::string path = VFS::FromWin32Path(file.c_str()).c_str();
    TERRAIN_WRITER::WriteTerrainFiles(path, 9, ground, ground);
    WriteSquareMeshes(path, ground);
    WriteSquareMeshes(path + "\\Shadow.O6", ground);
    VFS::FlushFolderCaches();
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.empty())
        throw std::runtime_error("the terrain world was not written");
    return bytes;
}

// A collision file of one box standing on the ground, with a contact point
// at each lower corner.
std::string StandingBox(float halfWidth, float halfDepth, float height) {
    const COLLISION_FILE::BOX box{0, {-halfWidth, halfWidth, -halfDepth, halfDepth, 0, height}};
    std::vector<COLLISION_FILE::POINT> corners;
    for (int i = 0; i < 4; ++i)
        corners.push_back({{i % 2 == 0 ? -halfWidth : halfWidth, i < 2 ? -halfDepth : halfDepth, 0}, i});
    return COLLISION_FILE::Write(box, {box}, corners);
}

}  // namespace

bool WriteTerrainOneModels(const std::string& folder, std::string* message) {
    try {
        const std::filesystem::path path = std::filesystem::path(folder) / kRunwayModel;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        SCENE_WRITER::OBJECT_FILE file(VFS::FromWin32Path(path.string().c_str()).c_str());
        // A flat strip along its y, its top wearing the runway's picture
        // and its sides the concrete's colour: the world reads the runway's
        // width and length from the model's bounds.
        const float hx = 0.5f * kRunwayWidth, hy = 0.5f * kRunwayLength, top = 0.05f;
        std::vector<VECTOR3> sides = {{-hx, -hy, 0},   {hx, -hy, 0},   {hx, hy, 0},   {-hx, hy, 0},
                                      {-hx, -hy, top}, {hx, -hy, top}, {hx, hy, top}, {-hx, hy, top}};
        std::vector<std::array<std::uint32_t, 3>> sideFaces;
        for (std::uint32_t i = 0; i < 4; ++i) {
            const std::uint32_t j = (i + 1) % 4;
            sideFaces.push_back({i, j, j + 4});
            sideFaces.push_back({i, j + 4, i + 4});
        }
        std::vector<SCENE_WRITER::MESH_GROUP> groups;
        groups.push_back(Surface(std::move(sides), std::move(sideFaces), COLOR{96, 96, 92}));
        groups.push_back(MappedSurface({{-hx, -hy, top}, {hx, -hy, top}, {hx, hy, top}, {-hx, hy, top}},
                                       {{0, 1, 2}, {0, 2, 3}}, kRunwayPicture,
                                       {{{0.0f, 1.0f}}, {{1.0f, 1.0f}}, {{1.0f, 0.0f}}, {{0.0f, 0.0f}}}));
        SCENE_WRITER::AddMesh(file, "Runway", Mesh(std::move(groups)));
        // A copy of the picture beside the model for whatever loads it from
        // this folder without the start-up data.
        WriteLowerCase(folder, kRunwayPicture, RunwayPictureFile(kRunwayWidth, kRunwayLength));
        std::vector<SCENE_WRITER::CORPUS_NODE> parts{SCENE_WRITER::Node("Runway")};
        file.Dummy("Scene Root")
            .Corpus(10, SCENE_WRITER::Node("Scene Root", std::move(parts)), OBJECT::RootName().c_str());
        VFS::FlushFolderCaches();
    } catch (const std::exception& error) {
        *message = std::string("terrain 1's models: ") + error.what();
        return false;
    }
    return true;
}

std::string TerrainOneGroundPicture() {
    ENGINE_SESSION engine;
    return GroundPictureFile(SurfaceTypeAt);
}

std::string TerrainOneMapPicture() {
    ENGINE_SESSION engine;
    return MapPictureFile(SurfaceTypeAt);
}

// The road from the airbase to the town: south-east to the lake, over it on
// a bridge (a 2 m deck from the west shore to the east one), then north-east
// into the town; a point every 250 m or so.
static std::string AirbaseTownRoad() {
    const float corners[][3] = {{-1700, -300, 0}, {-60, -1280, 0}, {570, -1280, 2}, {2000, 1400, 0}};
    GAMEDATA::ROAD_FILE road;
    road.kind = 1;
    for (std::size_t leg = 0; leg + 1 < std::size(corners); ++leg) {
        const float* a = corners[leg];
        const float* b = corners[leg + 1];
        const float dx = b[0] - a[0], dy = b[1] - a[1];
        const bool bridge = leg == 1;
        const int steps = bridge ? 1 : std::max(1, static_cast<int>(std::hypot(dx, dy) / 250.0f));
        for (int i = 0; i < steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            road.points.push_back(GAMEDATA::RoadPointAt(a[0] + dx * f, a[1] + dy * f, dx, dy, 3,
                                                        i == 0 ? a[2] : 0, bridge ? 1u : 0u));
        }
    }
    const float* last = corners[std::size(corners) - 1];
    road.points.push_back(GAMEDATA::RoadPointAt(last[0], last[1], 1, 1, 3, 0));
    return GAMEDATA::WriteRoadFile(road);
}

// The railway west of the airbase, south to north along x = -2900, a point
// every 100 m: its stations are the airbase and, 700 m south of the
// airbase's point, the depot (both of camp 0).
static std::string AirbaseRailway() {
    GAMEDATA::ROAD_FILE rail;
    rail.kind = 0;
    for (float y = -3500; y <= 2500; y += 100)
        rail.points.push_back(GAMEDATA::RoadPointAt(-2900, y, 0, 1, 1.5f, 0));
    return GAMEDATA::WriteRoadFile(rail);
}

namespace {

// The description, tables, production and roads of a terrain laid out like
// terrain 1 (its airbase, town and depot), in the terrain's folder: the
// airbase and depot belong to camp 0, the town to townCamp.
std::vector<std::pair<std::string, std::string>> TerrainLayout(const std::string& folder, const char* name,
                                                               int townCamp) {
    TERRAIN_DESCRIPTION d;
    Name(d.name, name);
    d.sizeExponent = 13;
    d.mapLeft = -4096;
    d.mapBottom = -4096;
    d.mapWidth = 8192;
    d.mapHeight = 8192;
    d.baseHeight = 0;
    d.airfieldScenes[0] = 1;

    SCENE_TYPE airbase, town;
    Name(airbase.name, "Airbase");
    airbase.radius = 1500;
    airbase.kind = 0;
    airbase.airfieldType = 0;
    Name(town.name, "Town");
    town.radius = 1000;
    town.kind = 2;
    town.airfieldType = -1;

    AIRFIELD_TYPE field;
    field.spotCount = 16;
    field.spotSpacing = 30;
    field.rowDepth = 20;

    TRN_OBJECT_TYPE runway, hangar, house, sock, workshop;
    Name(runway.name, "Runway");
    Name(runway.model, kRunwayModel);
    runway.value = -1;
    Name(hangar.name, "Hangar");
    Name(hangar.model, "Hangar.o6");
    Name(hangar.destroyedModel, "HangarRuin.o6");
    hangar.value = 50;
    hangar.strength = 400;
    // The airbase's radar stands by its hangar, which also makes fuel.
    hangar.radarRange = 12000;
    hangar.production = 1000;
    Name(house.name, "House");
    Name(house.model, "House.o6");
    Name(house.destroyedModel, "HouseRuin.o6");
    house.value = 10;
    house.strength = 100;
    house.production = 0;  // the village stores fuel
    Name(sock.name, "Wind sock");
    Name(sock.model, "WindSock.o6");
    sock.value = 0;
    sock.objectClass = 4;
    // The airbase's workshop builds its planes: the scene's unit producer
    // (a house's model).
    Name(workshop.name, "Workshop");
    Name(workshop.model, "House.o6");
    Name(workshop.destroyedModel, "HouseRuin.o6");
    workshop.value = 20;
    workshop.strength = 150;
    workshop.production = 2000;
    // A light anti-aircraft gun guards the airbase: its model's gun parts
    // follow the gun (ground_object_models.h).
    TRN_OBJECT_TYPE gun;
    Name(gun.name, "Light AA");
    Name(gun.model, "LightAA.o6");
    Name(gun.destroyedModel, "LightAARuin.o6");
    gun.value = 5;
    gun.strength = 50;
    gun.antiAircraft = 1;

    // The town's streets: houses storing nothing, the town's store being
    // its first two houses.
    TRN_OBJECT_TYPE streetHouse;
    Name(streetHouse.name, "Street house");
    Name(streetHouse.model, "House.o6");
    Name(streetHouse.destroyedModel, "HouseRuin.o6");
    streetHouse.value = 10;
    streetHouse.strength = 100;

    // The depot makes goods (resource column 0) for the railway: the
    // foundry's output goes into the freight shed, the vehicle yard builds
    // vehicles (unit column 1) from them, and the train carries the rest to
    // the airbase's goods store by its station, from which the workshop
    // builds planes. The depot lies beyond the workshop's reach and its
    // yard outside the airbase's producer radius, so each station shows its
    // own balance.
    TRN_OBJECT_TYPE shed, foundry, yard, goodsStore;
    for (TRN_OBJECT_TYPE* building : {&shed, &foundry, &yard, &goodsStore}) {
        Name(building->model, "House.o6");
        Name(building->destroyedModel, "HouseRuin.o6");
        building->value = 10;
        building->strength = 150;
    }
    Name(shed.name, "Freight shed");
    shed.production = 1;
    Name(foundry.name, "Foundry");
    foundry.production = 1001;
    Name(yard.name, "Vehicle yard");
    yard.production = 2001;
    Name(goodsStore.name, "Goods store");
    goodsStore.production = 2;

    SCENE_TYPE depotType;
    Name(depotType.name, "Depot");
    depotType.radius = 300;
    depotType.kind = 2;
    depotType.airfieldType = -1;
    SCENE_INSTANCE depot;
    depot.type = 2;
    depot.campCode = 0;
    depot.centre = {-3200, -700, 0};
    depot.producerRadius = 300;

    SCENE_INSTANCE base, village;
    base.type = 0;
    base.campCode = 0;
    base.centre = {-2000, 0, 0};
    base.producerRadius = 1500;
    village.type = 1;
    village.campCode = townCamp;
    village.centre = {2000, 1500, 0};
    village.producerRadius = 1000;

    // Production: resource column 0 goods, 1 fuel and 2 payload, as the
    // airfield services pay them; unit column 0 planes, 1 vehicles.
    const std::vector<PRODUCTION::STORAGE_KIND> storages = {{1, 1000, true}, {0, 2000, true}, {0, 400, true}};
    const std::vector<PRODUCTION::PRODUCER_KIND> producers = {{1, 100, 30, 5000, true},
                                                              {0, 500, 200, 500, true}};
    const std::vector<PRODUCTION::UNIT_KIND> units = {{0, 0, 10, 5, 1000, 0b110, true},
                                                      {1, 0, 10, 2, 300, 0, true}};

    // The airbase's objects (the light anti-aircraft site on the grass
    // south-west of the first parking spot, -2030 -375, beside the player's
    // plane on the ground), then the town's houses: the two first ones and
    // a block of streets north of them, a house every 50 m.
    std::vector<TRN_OBJECT_RECORD> placed = {Placed(0, 0, {-2000, 0, 0}),    Placed(1, 0, {-1850, 300, 0}),
                                             Placed(2, 1, {1950, 1450, 0}),  Placed(2, 1, {2080, 1560, 0}),
                                             Placed(3, 0, {-1900, -200, 0}), Placed(4, 0, {-2200, 300, 0}),
                                             Placed(5, 0, {-2055, -400, 0})};
    for (float y = 1600; y <= 1850; y += 50)
        for (float x = 1900; x <= 2150; x += 50) placed.push_back(Placed(6, 1, {x, y, 0}));
    // The depot west of its station, the goods store east of the airbase's.
    placed.insert(placed.end(), {Placed(7, 2, {-3250, -700, 0}), Placed(8, 2, {-3300, -650, 0}),
                                 Placed(9, 2, {-3350, -750, 0}), Placed(10, 0, {-2850, 50, 0})});

    return {
        {folder + "TrnDescr.dat", EncodeDescription(d)},
        {folder + "table.gst", EncodeTable<SCENE_TYPE>({airbase, town, depotType}, EncodeSceneType)},
        {folder + "table.gat", EncodeTable<AIRFIELD_TYPE>({field}, EncodeAirfieldType)},
        {folder + "table.got", EncodeTable<TRN_OBJECT_TYPE>({runway, hangar, house, sock, workshop, gun,
                                                             streetHouse, shed, foundry, yard, goodsStore},
                                                            EncodeObjectType)},
        {folder + "table.gsi", EncodeTable<SCENE_INSTANCE>({base, village, depot}, EncodeSceneInstance)},
        {folder + "table.goi", EncodeTable<TRN_OBJECT_RECORD>(placed, EncodeObjectRecord)},
        {folder + "TypeMap.sft", TypeMap()},
        {folder + "Table.prs", PRODUCTION::WriteStorageKinds(storages)},
        {folder + "Table.prp", PRODUCTION::WriteProducerKinds(producers)},
        {folder + "Table.pup", PRODUCTION::WriteUnitKinds(units)},
        {folder + "ROADS\\AirbaseTown.rdd", AirbaseTownRoad()},
        {folder + "ROADS\\AirbaseRailway.rdd", AirbaseRailway()},
    };
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TerrainOneFiles() {
    std::vector<std::pair<std::string, std::string>> files = TerrainLayout("Trn01\\", "Channel coast", 1);
    files.insert(files.end(), {
                                  {"Trn01\\Trn.o6", TerrainWorldFolderFile()},
                                  // The ground objects' collision files, named after their models.
                                  {"Hangar.fab", StandingBox(20, 15, 12)},
                                  {"HangarRuin.fab", StandingBox(20, 15, 3)},
                                  {"House.fab", StandingBox(6, 5, 7)},
                                  {"HouseRuin.fab", StandingBox(6, 5, 2)},
                                  {"WindSock.fab", StandingBox(0.5f, 0.5f, 6)},
                                  {"LightAA.fab", StandingBox(2.5f, 2.5f, 2)},
                                  {"LightAARuin.fab", StandingBox(2.5f, 2.5f, 1)},
                              });
    return files;
}

std::vector<std::pair<std::string, std::string>> TerrainTwoFiles(const std::string& terrainWorld) {
    std::vector<std::pair<std::string, std::string>> files = TerrainLayout("Trn02\\", "Steppe", 3);
    files.emplace_back("Trn02\\Trn.o6", terrainWorld);
    return files;
}

}  // namespace VEXDATA
