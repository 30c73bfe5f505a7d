/*
 * Draws the loading pictures and returns them, together with the map icons, as pairs of path and
 * encoded bytes. MakeLoadingPictures first creates SCRATCH_SETTINGS, which starts the engine core.
 * Encode then computes a checkered gradient and has the JPEG codec write it into a string through
 * BYTES_OSTREAM; EncodeBmp does the same for pixels it is handed, as the callback of MakeMapIcons.
 * All encoding has to happen while the settings object lives.
 */
#include "loading_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bitmaps/bmp_codec.h"
#include "bitmaps/jpeg_codec.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "map_icons.h"
#include "vfs/streams.h"

namespace VEXDATA {
namespace {

// Collects what the codec writes.
class BYTES_OSTREAM : public VFS::OSTREAM {
public:
    // The string is held by reference, so it must outlive the stream. It should start empty, since
    // Tell reports its whole length as the position.
    explicit BYTES_OSTREAM(std::string& out) : out_(out) {}
    CORE::STRING GetFullName() const override { return "picture.jpg"; }
    CORE::STRING GetName() const override { return "picture.jpg"; }
    CORE::STRING GetFileSystemName() const override { return "memory"; }
    std::uint32_t GetCapabilities() const override { return 0; }
    void SetTimes(const VFS::FILETIME*, const VFS::FILETIME*, const VFS::FILETIME*) override {}
    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    void SetFolderClasses(const CORE::STRING&, const CORE::STRING&) override {}
    void Write(const void* data, int count) override {
        if (count > 0)
            out_.append(static_cast<const char*>(data), static_cast<std::size_t>(count));
    }
    int Tell() override { return static_cast<int>(out_.size()); }
    void Flush(int) override {}
    CORE::STRING ReadPoolString(int) override { return ""; }
    int WritePoolString(const CORE::STRING&) override { return -1; }
    void SetPoolStrings(const VFS::STRING_ARRAY&) override {}
    void Close() override {}

private:
    std::string& out_;
};

struct PICTURE {
    const char* path;
    std::uint32_t top, bottom;  // colours of the vertical gradient (0xRRGGBB)
};

// Mixes the three colour bytes separately and sets alpha to 255. Multiplying before dividing keeps
// the fraction in integers: 32 towards 128 at step 85 of 255 is 32 + 96 * 85 / 255 = 64. steps
// must not be 0.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int step, int steps) {
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        result |= static_cast<std::uint32_t>(ca + (cb - ca) * step / steps) << shift;
    }
    return result;
}

std::string Encode(const PICTURE& picture, int width, int height) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        // With height - 1 steps the last row reaches the bottom colour exactly; the height must be
        // at least 2.
        const std::uint32_t row = Mix(picture.top, picture.bottom, y, height - 1);
        // Squares of 32 pixels alternate between the row's colour and one an eighth darker: a
        // channel of 64 becomes 56.
        for (int x = 0; x < width; ++x)
            pixels.push_back((x / 32 + y / 32) % 2 == 0 ? row : Mix(row, 0x000000, 1, 8));
    }
    std::string bytes;
    GCPTR<VFS::OSTREAM> stream = new BYTES_OSTREAM(bytes);
    GCPTR<BITMAPO_JPEG> writer = new BITMAPO_JPEG();
    writer->Write(stream, width, height,
                  BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
    return bytes;
}

std::string EncodeBmp(const std::vector<std::uint32_t>& pixels, int width, int height) {
    std::string bytes;
    GCPTR<VFS::OSTREAM> stream = new BYTES_OSTREAM(bytes);
    GCPTR<BITMAPO_BMP> writer = new BITMAPO_BMP();
    writer->Write(stream, width, height,
                  BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
    return bytes;
}

// The codec runs on the started engine core and reads its quality from the
// engine settings, whose store lives in
// the configuration folder: the tool gives them a scratch folder of its own
// for the time of the encoding, so that building the data touches no user's
// settings.
class SCRATCH_SETTINGS {
public:
    // The variable has to be set before the core starts, as the settings store is found through
    // it. The old value is copied into a string because setenv may invalidate the pointer from
    // getenv.
    SCRATCH_SETTINGS() {
        if (const char* old = std::getenv("OXLIN_CONFIG_HOME"))
            previous_ = old, hadPrevious_ = true;
        // mkdtemp replaces the X characters in place, so pattern then holds the real folder name;
        // on failure folder_ stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "vexdata-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
        if (!folder_.empty())
            setenv("OXLIN_CONFIG_HOME", folder_.c_str(), 1);
        CORE::Startup();
        subsets_ = std::make_unique<CORE::MATRICES_FINALIZATOR>();
    }
    ~SCRATCH_SETTINGS() {
        // Reset by hand, because members are destroyed only after this body and so after Shutdown.
        // The variable and the folder follow last, so the core still has its store while it shuts
        // down.
        subsets_.reset();
        CORE::Shutdown();
        if (hadPrevious_)
            setenv("OXLIN_CONFIG_HOME", previous_.c_str(), 1);
        else
            unsetenv("OXLIN_CONFIG_HOME");
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    SCRATCH_SETTINGS(const SCRATCH_SETTINGS&) = delete;
    SCRATCH_SETTINGS& operator=(const SCRATCH_SETTINGS&) = delete;

private:
    std::string previous_;
    bool hadPrevious_ = false;
    std::string folder_;
    std::unique_ptr<CORE::MATRICES_FINALIZATOR> subsets_;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> MakeLoadingPictures() {
    SCRATCH_SETTINGS settings;
    static const PICTURE pictures[] = {
        {"BackPictGames\\main_1.jpg", 0x203858, 0x8098B0},
        {"BackPictGamesJ\\main_1.jpg", 0x203858, 0x8098B0},
        {"GUI_\\Dp1_podl.jpg", 0x303030, 0x707860},
        {"GUI_\\Vn_Podl.JPG", 0x402020, 0x805040},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const PICTURE& picture : pictures) files.emplace_back(picture.path, Encode(picture, 256, 256));
    for (auto& icons : MakeMapIcons(&EncodeBmp)) files.push_back(std::move(icons));
    return files;
}

}  // namespace VEXDATA
