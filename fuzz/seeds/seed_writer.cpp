// Usage: fuzz_seed_writer <corpus folder>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz_engine.h"
#include "seeds.h"
#include "vfs/file_interfaces.h"
#include "vfs/vfs.h"

namespace SEEDS {

namespace {

// Set once by main before any writer runs. Save builds its paths on it, and while it is empty they
// would be relative to the current directory.
std::filesystem::path g_corpus;

}  // namespace

// Creates the target's folder on first use and accepts one that already exists. A second seed with
// the same target and name replaces the first, so names must be unique within a target.
void Save(const std::string& target, const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder = g_corpus / target;
    std::filesystem::create_directories(folder);
    // Binary mode keeps line ends and zero bytes as given. The temporary stream is closed at the
    // end of the statement, so the file is complete when Save returns.
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string FileBytes(const char* path) {
    GCPTR<VFS::IFILE> in = VFS::OpenFile(path, 0);  // the stored bytes, not a stream's view
    std::string bytes;
    char block[4096];
    // Only the bytes actually read are appended, so a short last block adds no padding. Zero and
    // negative results both end the loop, and the caller gets what was read until then.
    for (int got; (got = in->Read(block, sizeof block)) > 0;) bytes.append(block, static_cast<size_t>(got));
    return bytes;
}

}  // namespace SEEDS

int main(int argc, char** argv) {
    // The program name and the folder make two arguments. Exit code 2 means wrong usage, 1 a
    // writer that threw, and 0 a full run.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer <corpus folder>\n");
        return 2;
    }
    // The folder must be set and the engine started before the first writer, since writers save
    // through g_corpus and may use the engine's file system or run folder.
    SEEDS::g_corpus = argv[1];
    FUZZ::StartEngine();
    try {
        // A writer contributes seeds only if it is called in this list. The first CORE::Exception
        // ends the run: seeds already saved stay on disk, and the later writers are not called.
        SEEDS::WriteFileSystemSeeds();
        SEEDS::WriteImageSeeds();
        SEEDS::WriteConsoleSeeds();
        SEEDS::WriteSettingsSeeds();
        SEEDS::WriteSceneSeeds();
        SEEDS::WriteXObjectSeeds();
        SEEDS::WriteSceneReaderSeeds();
        SEEDS::WriteSceneObjectRecordSeeds();
        SEEDS::WriteRendererSeeds();
        SEEDS::WriteTypedTextSeeds();
        SEEDS::WriteFontSeeds();
        SEEDS::WriteGuiSeeds();
        SEEDS::WriteGameDataSeeds();
        SEEDS::WriteSoundSeeds();
        SEEDS::WriteTerrainSeeds();
        SEEDS::WriteGlyphFileSeeds();
        SEEDS::WritePreferencesSeeds();
        SEEDS::WriteSurfaceTypeMapSeeds();
        SEEDS::WriteCollisionFileSeeds();
        SEEDS::WriteWorldTableSeeds();
        SEEDS::WriteHelpPageSeeds();
        SEEDS::WriteHelpTextSeeds();
        SEEDS::WriteEffectDescriptionSeeds();
        SEEDS::WriteSpriteListSeeds();
        SEEDS::WriteMapCoordSeeds();
        SEEDS::WriteUnitFileSeeds();
        SEEDS::WriteTrainSeeds();
        SEEDS::WriteRoadCarSeeds();
        SEEDS::WriteShipFileSeeds();
        SEEDS::WriteWorldfxKeywordSeeds();
        SEEDS::WriteWindowsFontSeeds();
        SEEDS::WritePackedPositionSeeds();
        SEEDS::WriteSkySeeds();
        SEEDS::WritePlaneRecordSeeds();
        SEEDS::WriteCraterBatchSeeds();
        SEEDS::WriteProductionTablesSeeds();
        SEEDS::WriteAirfieldSeeds();
        SEEDS::WriteScriptSeeds();
        SEEDS::WriteFilmSeeds();
        SEEDS::WritePilotFileSeeds();
        SEEDS::WriteChatLineSeeds();
        SEEDS::WritePlaneDescriptionSeeds();
        SEEDS::WriteLayoutFileSeeds();
        SEEDS::WriteNewsPayloadSeeds();
        SEEDS::WriteQlnkPacketSeeds();
        SEEDS::WriteGameDefinitionSeeds();
        SEEDS::WriteQlnkSessionSeeds();
        SEEDS::WriteNetSeeds();
        SEEDS::WriteDialogDescriptionSeeds();
        SEEDS::WriteMultibyteTextSeeds();
        SEEDS::WriteMultilineEditSeeds();
    } catch (const CORE::Exception& error) {
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
