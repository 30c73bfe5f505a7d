// The game data tool: packs a folder of source texts and data files into a
// "PRF" archive, preparing "*.str.txt" and "*.cfg.txt" and synthesising the
// sounds of "*.sounds.txt" on the way; writes the game's pictures drawn in
// code into the program's folder (game_pictures.h), and the first plane
// type's models and cockpit models drawn in code beside them
// (fighter_model.h, cockpit_model.h) and the other types' from their shapes
// (plane_shape.h, type_shapes.h), the on-screen instruments' gauges
// (instrument_models.h), the take-off arrow (arrow_model.h), the bomb
// craters (crater_models.h) and the
// weapons' muzzle flames and cartridge cases (weapon_models.h), the road
// vehicles (roadcar_models.h) and terrain 1's ground objects
// (ground_object_models.h).
//
//   vexdata pack <archive> <stamp> <source folder> [<font folder>]
//   vexdata pictures <program folder>
//   vexdata models <program folder>
//   vexdata maps <maps folder>   (the paint and ground pictures)
//   vexdata help <book folder> <help source>
//
// "*.glyphs.txt" name an outline font of the font folder and a pixel size;
// they are stored as bitmap glyph files rendered from it. "*.o6.lf.txt" hold
// logical fonts; each becomes a described font folder (windows_font_data.h).

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effect_data.h"
#include "engine_session.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"
#include "gamedata/sound_synthesis.h"
#include "help_pages.h"
#include "vexdata/fonts/glyph_font.h"
#include "vexdata/models/arrow_model.h"
#include "vexdata/models/camp_markings.h"
#include "vexdata/models/cockpit_model.h"
#include "vexdata/models/crater_models.h"
#include "vexdata/models/fighter_model.h"
#include "vexdata/models/ground_object_models.h"
#include "vexdata/models/instrument_models.h"
#include "vexdata/models/parachute_models.h"
#include "vexdata/models/sky_models.h"
#include "vexdata/pictures/cursor_pictures.h"
#include "vexdata/pictures/game_pictures.h"
#include "vexdata/pictures/runway_picture.h"

#include "star_catalogue.h"
#include "terrain_one.h"
#include "vexdata/fonts/windows_font_data.h"
#include "vexdata/models/roadcar_models.h"
#include "vexdata/models/ship_models.h"
#include "vexdata/models/soldier_models.h"
#include "vexdata/models/tank_models.h"
#include "vexdata/models/train_models.h"
#include "vexdata/models/type_shapes.h"
#include "vexdata/models/weapon_models.h"
#include "vexdata/pictures/ground_details.h"
#include "vexdata/pictures/terrain_one_picture.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: vexdata pack <archive> <stamp> <source folder> [<font folder>]\n"
                 "       vexdata pictures <program folder>\n"
                 "       vexdata models <program folder>\n"
                 "       vexdata maps <maps folder>\n"
                 "       vexdata messages <list> <Messages.txt>\n"
                 "       vexdata help <book folder> <help source>\n");
    return 2;
}

std::string ArchivePath(const std::filesystem::path& relative) {
    std::string path;
    for (const auto& part : relative) {
        if (!path.empty())
            path += '\\';
        path += part.string();
    }
    return path;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A glyph source rendered into its glyph file; false with a message.
bool RenderGlyphSource(const std::string& name, const std::string& bytes, const std::string& fonts,
                       std::string* storedName, std::string* stored, std::string* message) {
    std::string font;
    int size = 0;
    if (!VEXDATA::ParseGlyphSource(bytes, &font, &size)) {
        *message = "expected one line \"<font file> <pixel size 6..64>\"";
        return false;
    }
    try {
        *stored = VEXDATA::RenderGlyphFile(fonts + "/" + font, size);
    } catch (const std::runtime_error& error) {
        *message = error.what();
        return false;
    }
    *storedName = name.substr(0, name.size() - std::string(".glyphs.txt").size());
    return true;
}

int Pack(const std::string& output, const std::string& stampText, const std::string& source,
         const std::string& fonts) {
    char* end = nullptr;
    const unsigned long long stamp = std::strtoull(stampText.c_str(), &end, 10);
    if (end == stampText.c_str() || *end != 0 || stamp > 0xFFFFFFFFull)
        return Usage();
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source, error))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            files.push_back(entry.path());
    if (error) {
        std::fprintf(stderr, "vexdata: cannot read %s: %s\n", source.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    GAMEDATA::ARCHIVE_WRITER archive;
    // Made first: the ground is written on the started engine core.
    std::vector<std::pair<std::string, std::string>> terrainOne;
    try {
        terrainOne = VEXDATA::TerrainOneFiles();
        // Terrain 2 shares terrain 1's ground.
        std::string world;
        for (const auto& [name, bytes] : terrainOne)
            if (name == "Trn01\\Trn.o6")
                world = bytes;
        const std::vector<std::pair<std::string, std::string>> two = VEXDATA::TerrainTwoFiles(world);
        terrainOne.insert(terrainOne.end(), two.begin(), two.end());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vexdata: terrain 1: %s\n", error.what());
        return 1;
    }
    const VEXDATA::TYPE_MODEL types;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::string relative = ArchivePath(std::filesystem::relative(file, source));
        std::string storedName, stored, message;
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "vexdata: cannot read %s\n", file.c_str());
            return 1;
        }
        if (EndsWith(relative, VEXDATA::kWindowsFontSuffix)) {
            std::vector<std::pair<std::string, std::string>> described;
            if (!VEXDATA::DescribeWindowsFont(relative, bytes, &described, &message)) {
                std::fprintf(stderr, "vexdata: %s: %s\n", file.c_str(), message.c_str());
                return 1;
            }
            for (const auto& [name, content] : described) archive.AddFile(name, content);
            continue;
        }
        if (EndsWith(relative, ".sounds.txt")) {
            std::vector<GAMEDATA::PACKED_FILE> sounds;
            const std::size_t slash = relative.rfind('\\');
            const std::string folder = slash == std::string::npos ? std::string() : relative.substr(0, slash);
            if (!GAMEDATA::SynthesiseSoundFiles(folder, bytes, &sounds, &message)) {
                std::fprintf(stderr, "vexdata: %s: %s\n", file.c_str(), message.c_str());
                return 1;
            }
            for (const GAMEDATA::PACKED_FILE& sound : sounds) archive.AddFile(sound.path, sound.bytes);
            continue;
        }
        const bool prepared =
            EndsWith(relative, ".glyphs.txt")
                ? RenderGlyphSource(relative, bytes, fonts, &storedName, &stored, &message)
                : GAMEDATA::PrepareSourceFile(relative, bytes, &storedName, &stored, &message);
        if (!prepared) {
            std::fprintf(stderr, "vexdata: %s: %s\n", file.c_str(), message.c_str());
            return 1;
        }
        archive.AddFile(storedName, stored);
    }
    for (const auto& [name, bytes] : terrainOne) archive.AddFile(name, bytes);
    archive.AddFile("FIGHTER1.fab", VEXDATA::FighterCollisionFile());
    for (const VEXDATA::PLANE_SHAPE& shape : VEXDATA::TypeShapes())
        archive.AddFile(shape.type + ".fab", VEXDATA::PlaneCollisionFile(shape));
    archive.AddFile(VEXDATA::ShockWaveFile().first, VEXDATA::ShockWaveFile().second);
    archive.AddFile("PLANES\\PARA\\PARATR.FAB", VEXDATA::ParachuteCollisionFile());
    archive.AddFile(VEXDATA::kStarCatalogueName, VEXDATA::StarCatalogueFile());
    if (!GAMEDATA::WriteFileAtomically(output, archive.Write(static_cast<std::uint32_t>(stamp)))) {
        std::fprintf(stderr, "vexdata: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

// The ground's picture and its detail pictures, lower-case beside the
// models, for what loads the ground from the program's folder without the
// start-up data.
bool WriteGroundPictures(const std::string& folder, std::string* message) {
    std::vector<std::pair<std::string, std::string>> pictures{
        {"trn01ground.jpg", VEXDATA::TerrainOneGroundPicture()},
        // The map screens' picture of the whole terrain, where the map views look for it.
        {"Trn01/bigmap.bmp", VEXDATA::TerrainOneMapPicture()}};
    // Terrain 2 shares terrain 1's ground, so its map too.
    pictures.emplace_back("Trn02/bigmap.bmp", pictures.back().second);
    std::error_code ignored;
    std::filesystem::create_directories(folder + "/Trn01", ignored);
    std::filesystem::create_directories(folder + "/Trn02", ignored);
    {
        const VEXDATA::ENGINE_SESSION engine;
        for (int kind = 0; kind < VEXDATA::kGroundDetailCount; ++kind) {
            const auto detail = static_cast<VEXDATA::GROUND_DETAIL>(kind);
            std::string name = VEXDATA::GroundDetailName(detail);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            pictures.emplace_back(name, VEXDATA::GroundDetailFile(detail));
        }
    }
    for (const auto& [name, bytes] : pictures)
        if (!GAMEDATA::WriteFileAtomically(folder + "/" + name, bytes)) {
            *message = "cannot write " + folder + "/" + name;
            return false;
        }
    return true;
}

// The game's pictures under the program's folder.
int WritePictures(const std::string& folder) {
    std::string message;
    if (VEXDATA::WriteGamePictures(folder, &message) && WriteGroundPictures(folder, &message))
        return 0;
    std::fprintf(stderr, "vexdata: %s\n", message.c_str());
    return 1;
}

// The models and cockpit models of the types after the first.
bool WriteTypeModels(const std::string& folder, std::string* message) {
    for (const VEXDATA::PLANE_SHAPE& shape : VEXDATA::TypeShapes())
        if (!VEXDATA::WritePlaneModels(shape, folder, message))
            return false;
    for (const VEXDATA::COCKPIT_LAYOUT& layout : VEXDATA::TypeCockpitLayouts())
        if (!VEXDATA::WriteCockpitModels(folder, layout, message))
            return false;
    return true;
}

// The plane models under the program's folder, written on the started
// engine core through the file system's object-file writer.
int WriteModels(const std::string& folder) {
    // Each model is a folder of entries: what an earlier run left goes first.
    std::error_code ignored;
    for (const char* model :
         {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH", "PLANES/CBN/FIGHTER1_CBN", "PLANES/CBN/FIGHTER1_CBNS"})
        std::filesystem::remove_all(std::filesystem::path(folder) / model, ignored);
    for (const VEXDATA::PLANE_SHAPE& shape : VEXDATA::TypeShapes())
        for (const std::string& model :
             {shape.type, shape.type + "_LO", shape.type + "_SH", "PLANES/CBN/" + shape.type + "_CBN",
              "PLANES/CBN/" + shape.type + "_CBNS"})
            std::filesystem::remove_all(std::filesystem::path(folder) / model, ignored);
    for (const char* model : VEXDATA::kInstrumentModels)
        std::filesystem::remove_all(std::filesystem::path(folder) / model, ignored);
    std::filesystem::remove_all(std::filesystem::path(folder) / VEXDATA::kArrowModel, ignored);
    for (const char* model :
         {VEXDATA::kParatrooperModel, VEXDATA::kParaCargoModel, VEXDATA::kParaShadowModel})
        std::filesystem::remove_all(std::filesystem::path(folder) / model, ignored);
    const VEXDATA::ENGINE_SESSION engine;
    std::string message;
    if (VEXDATA::WriteFighterModels(folder, &message) && VEXDATA::WriteCockpitModels(folder, &message) &&
        VEXDATA::WriteInstrumentModels(folder, &message) && VEXDATA::WriteArrowModel(folder, &message) &&
        VEXDATA::WriteCraterModels(folder, &message) && VEXDATA::WriteParachuteModels(folder, &message) &&
        VEXDATA::WriteWeaponModels(folder, &message) && VEXDATA::WriteTerrainOneModels(folder, &message) &&
        VEXDATA::WriteGroundObjectModels(folder, &message) && WriteTypeModels(folder, &message) &&
        VEXDATA::WriteSkyModels(folder, &message) && VEXDATA::WriteTrainModels(folder, &message) &&
        VEXDATA::WriteShipModels(folder, &message) && VEXDATA::WriteRoadCarModels(folder, &message) &&
        VEXDATA::WriteSoldierModels(folder, &message) && VEXDATA::WriteTankModels(folder, &message))
        return 0;
    std::fprintf(stderr, "vexdata: %s\n", message.c_str());
    return 1;
}

// The pictures the models' and the ground's materials name, into the folder
// the start-up data packs as its "MAPS".
int WriteMaps(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::vector<std::pair<std::string, std::string>> maps;
    {
        const VEXDATA::ENGINE_SESSION engine;
        // Each type's paint: its image list and a frame a camp.
        maps.emplace_back(VEXDATA::PaintListName("FIGHTER1"), VEXDATA::PaintList("FIGHTER1"));
        for (int camp = 0; camp < VEXDATA::kCamps; ++camp)
            maps.emplace_back(VEXDATA::PaintFrameName("FIGHTER1", camp), VEXDATA::FighterPaintFile(camp));
        for (const VEXDATA::PLANE_SHAPE& shape : VEXDATA::TypeShapes()) {
            maps.emplace_back(VEXDATA::PaintListName(shape.type), VEXDATA::PaintList(shape.type));
            for (int camp = 0; camp < VEXDATA::kCamps; ++camp)
                maps.emplace_back(VEXDATA::PaintFrameName(shape.type, camp),
                                  VEXDATA::PlanePaintFile(shape, camp));
        }
    }
    maps.emplace_back(VEXDATA::kGroundPicture, VEXDATA::TerrainOneGroundPicture());
    {
        const VEXDATA::ENGINE_SESSION engine;
        maps.emplace_back(VEXDATA::kRunwayPicture,
                          VEXDATA::RunwayPictureFile(VEXDATA::kRunwayWidth, VEXDATA::kRunwayLength));
    }
    {
        const VEXDATA::ENGINE_SESSION engine;
        for (int kind = 0; kind < VEXDATA::kGroundDetailCount; ++kind) {
            const auto detail = static_cast<VEXDATA::GROUND_DETAIL>(kind);
            maps.emplace_back(VEXDATA::GroundDetailName(detail), VEXDATA::GroundDetailFile(detail));
        }
    }
    for (const auto& [name, bytes] : maps)
        if (!GAMEDATA::WriteFileAtomically(folder + "/" + name, bytes)) {
            std::fprintf(stderr, "vexdata: cannot write %s/%s\n", folder.c_str(), name.c_str());
            return 1;
        }
    return 0;
}

// The quick-message file beside the game, from its plain list.
int WriteQuickMessages(const std::string& listPath, const std::string& output) {
    std::ifstream in(listPath, std::ios::binary);
    const std::string list((std::istreambuf_iterator<char>(in)), {});
    std::string file, message;
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "vexdata: cannot read %s\n", listPath.c_str());
        return 1;
    }
    if (!VEXDATA::MakeQuickMessages(list, &file, &message)) {
        std::fprintf(stderr, "vexdata: %s: %s\n", listPath.c_str(), message.c_str());
        return 1;
    }
    if (!GAMEDATA::WriteFileAtomically(output, file)) {
        std::fprintf(stderr, "vexdata: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}

// A help book's folder from its text source (help_pages.h).
int Help(const std::string& folder, const std::string& source) {
    std::ifstream in(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::pair<std::string, std::string>> pages;
    std::string message;
    if (!in.good() && !in.eof())
        message = "cannot read it";
    else if (VEXDATA::SplitHelpPages(bytes, &pages, &message) &&
             VEXDATA::WriteHelpFolder(folder, pages, &message))
        return 0;
    std::fprintf(stderr, "vexdata: %s: %s\n", source.c_str(), message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 5 || argc == 6) && std::string(argv[1]) == "pack")
        return Pack(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "/usr/share/fonts/truetype/dejavu");
    if (argc == 3 && std::string(argv[1]) == "pictures")
        return WritePictures(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "models")
        return WriteModels(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "maps")
        return WriteMaps(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "messages")
        return WriteQuickMessages(argv[2], argv[3]);
    if (argc == 4 && std::string(argv[1]) == "help")
        return Help(argv[2], argv[3]);
    return Usage();
}
