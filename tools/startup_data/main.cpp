// make_startup_data: the data the engine needs to start, made at build time
// from free sources (no data of any other program):
//
//     make_startup_data write <sans.ttf> <mono.ttf> [<maps folder>]
//                                                    (in the run folder)
//     make_startup_data check                         (in the run folder)
//
// "write" renders the fonts "test" (proportional) and "test666" (the
// console's, fixed pitch) with FreeType into the "font2" form, each with its
// colour and alpha pictures in "fonts\<name>.O6", draws the sun and flare
// pictures under "MAPS\SUN\", adds the sample keyword files of the
// destruction and weather controllers under "CONTROLLERS\", the pictures
// of the maps folder (the game's, drawn by its data tool) under "MAPS\",
// and packs
// everything into a new "Data.o6":
// written aside as "Data.o6.part", then renamed over the old one. "check"
// starts the engine in the folder, mounts "Data.o6" as the program does, loads both
// fonts through the font table and opens every sun picture; it fails when
// anything is missing or a printable character has no advance.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps/bitmap.h"
#include "bitmaps/codec_registry.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "destruction_keywords.h"
#include "glyph_atlas.h"
#include "gui/fonts/bitmap_font.h"
#include "gui/fonts/font_table.h"
#include "sun_pictures.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"
#include "vfs_o6/enumerator6.h"
#include "vfs_o6/main_file_mount.h"

namespace {

constexpr char kPartFile[] = "Data.o6.part";
constexpr char kDataFile[] = "Data.o6";

struct FONT_SOURCE {
    const char* name;
    int fileIndex;  // 0 proportional, 1 fixed pitch
    int pixelSize;
};
constexpr FONT_SOURCE kFonts[] = {{"test", 0, 13}, {"test666", 1, 12}};

class ENGINE {
public:
    ENGINE() { CORE::Startup(); }
    ~ENGINE() {
        VFS::FlushFolderCaches();
        CORE::Shutdown();
    }
    ENGINE(const ENGINE&) = delete;
    ENGINE& operator=(const ENGINE&) = delete;
};

void PutFile(VFS::ENUMERATOR& folder, const std::string& path, const std::string& bytes) {
    GCPTR<VFS::OFILE> file = folder.CreateFile(path.c_str(), VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    file->Write(bytes.data(), static_cast<int>(bytes.size()));
}

void PutKeywordFile(VFS::ENUMERATOR& folder, const STARTUP_DATA::KEYWORD_FILE& keywords) {
    GCPTR<VFS::OFILE> file =
        folder.CreateFile(keywords.path.c_str(), VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    file->SetFolderClasses("CONTROLLER", keywords.className.c_str());
    file->Write(keywords.text.data(), static_cast<int>(keywords.text.size()));
}

void PutFont(VFS::ENUMERATOR& folder, const FONT_SOURCE& font, const std::string& fontFile) {
    const STARTUP_DATA::GLYPH_ATLAS atlas = STARTUP_DATA::RenderAtlas(fontFile, font.pixelSize);
    const std::string base = std::string("fonts\\") + font.name + ".O6\\";
    const std::string colourName = std::string(font.name) + ".tga";
    const std::string alphaName = std::string(font.name) + "_a.tga";
    PutFile(folder, base + colourName,
            STARTUP_DATA::TgaBytes(
                STARTUP_DATA::PICTURE(atlas.coverage.width, atlas.coverage.height, 0xFFFFFFFFu)));
    PutFile(folder, base + alphaName, STARTUP_DATA::TgaBytes(atlas.coverage));
    GCPTR<VFS::OFILE> file =
        folder.CreateFile((base + "font2").c_str(), VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
    file->SetFolderClasses("FONTXP", "FONT7");
    const int colour = file->WritePoolString(colourName.c_str());
    const int alpha = file->WritePoolString(alphaName.c_str());
    const std::string bytes = STARTUP_DATA::Font2Bytes(atlas, colour, alpha);
    file->Write(bytes.data(), static_cast<int>(bytes.size()));
}

// The whole file's bytes; false when it cannot be read.
bool ReadWhole(const std::filesystem::path& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes->assign(std::istreambuf_iterator<char>(in), {});
    return in.good() || in.eof();
}

int Write(const std::string& sans, const std::string& mono, const std::string& maps) {
    std::vector<std::pair<std::string, std::string>> pictures;
    if (!maps.empty()) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(maps, error)) {
            std::string bytes;
            if (!entry.is_regular_file())
                continue;
            if (!ReadWhole(entry.path(), &bytes)) {
                std::fprintf(stderr, "make_startup_data: cannot read %s\n", entry.path().c_str());
                return 1;
            }
            pictures.emplace_back("MAPS\\" + entry.path().filename().string(), std::move(bytes));
        }
        if (error) {
            std::fprintf(stderr, "make_startup_data: cannot read %s: %s\n", maps.c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    {
        ENGINE engine;
        GCPTR<VFS::OFILE> container = VFS::GetRoot()->CreateFile(kPartFile, VFS::CREATE | VFS::TRUNCATE);
        GCPTR<VFS::ENUMERATOR> folder = new VFS::ENUMERATOR6(container, VFS::TRUNCATE, 0);
        for (const FONT_SOURCE& font : kFonts) PutFont(*folder, font, font.fileIndex == 0 ? sans : mono);
        for (const auto& [name, picture] : STARTUP_DATA::SunPictures())
            PutFile(*folder, "MAPS\\SUN\\" + name, STARTUP_DATA::TgaBytes(picture));
        for (const STARTUP_DATA::KEYWORD_FILE& keywords : STARTUP_DATA::DestructionKeywordFiles())
            PutKeywordFile(*folder, keywords);
        for (const auto& [path, bytes] : pictures) PutFile(*folder, path, bytes);
        folder->FlushCache();
        folder.Release();
        container->Flush();
    }
    std::filesystem::rename(kPartFile, kDataFile);
    return 0;
}

bool CheckFont(const char* name) {
    const GCPTR<RENDER_TEXT::FONT2> font = RENDER_TEXT::FontAt(RENDER_TEXT::FindOrLoadFont(name, true));
    const auto* bitmapFont = dynamic_cast<const RENDER_TEXT::DEFAULT_FONT2*>(font.Get());
    if (!bitmapFont) {
        std::fprintf(stderr, "check: %s is no bitmap font\n", name);
        return false;
    }
    for (int code = 32; code < 127; ++code) {
        if (bitmapFont->Data().glyphs[code].advance <= 0) {
            std::fprintf(stderr, "check: %s: character %d has no advance\n", name, code);
            return false;
        }
    }
    return true;
}

// The picture decodes (to the size given, when one is).
bool CheckPicture(const CORE::STRING& path, int width, int height) {
    const GCPTR<BITMAPIO::BITMAPI3> picture = BITMAPIO::OpenBitmapFile3(path);
    const bool good = picture->Succeeded() && picture->GetFrameCount() == 1 &&
                      (width == 0 || (picture->GetFrame(0)->GetWidth() == width &&
                                      picture->GetFrame(0)->GetHeight() == height));
    if (!good)
        std::fprintf(stderr, "check: %s does not decode as drawn\n", path.c_str());
    return good;
}

// Mounts the folder's Data.o6 into the root as the program does.
void MountData() {
    VFS::SetPackedFilePath(kDataFile);
    VFS::MountMainFolderFile((*VFS::CurrentDirectoryMaker())());
    if (!VFS::IsPackedFileMounted())
        throw std::runtime_error("Data.o6 is not mounted");
}

int Check() {
    ENGINE engine;
    MountData();
    bool good = true;
    for (const FONT_SOURCE& font : kFonts) good = CheckFont(font.name) && good;
    for (const auto& [name, picture] : STARTUP_DATA::SunPictures())
        good = CheckPicture(("MAPS\\SUN\\" + name).c_str(), picture.width, picture.height) && good;
    for (const FONT_SOURCE& font : kFonts)
        good = CheckPicture(("fonts\\" + std::string(font.name) + ".O6\\" + font.name + "_a.tga").c_str(), 0,
                            0) &&
               good;
    RENDER_TEXT::Shutdown();
    std::fprintf(stderr, good ? "check: start-up data complete\n" : "check: start-up data incomplete\n");
    return good ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "write" && (argc == 4 || argc == 5))
            return Write(argv[2], argv[3], argc == 5 ? argv[4] : "");
        if (mode == "check" && argc == 2)
            return Check();
        std::fprintf(stderr,
                     "usage: make_startup_data write <sans.ttf> <mono.ttf> [<maps folder>] | check\n");
        return 2;
    } catch (const CORE::Exception& e) {
        std::fprintf(stderr, "make_startup_data: %s\n", e.Message().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_startup_data: %s\n", e.what());
    }
    return 1;
}
