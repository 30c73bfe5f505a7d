/*
 * Turns pictures into TEXTURE_ANIMATION objects by two routes. LoadGamePicture passes file names
 * to TEXTURE_ANIMATION::Create, while LoadDiskPicture reads a file's bytes and gives them to
 * DecodePicture. That wraps the bytes in a VIEW_ISTREAM, opens a bitmap reader on it, copies the
 * first frame through FramePixels and adds the copy to a new animation. A std::exception from the
 * loader or the codecs becomes a null result.
 */
#include "screen2d/game_picture.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "bitmaps/bitmap.h"
#include "bitmaps/codec_registry.h"
#include "files/game_files.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "vfs/streams/streams.h"

namespace {

// A read-only stream over bytes held elsewhere.
class VIEW_ISTREAM : public VFS::ISTREAM {
public:
    // The bytes are not copied, so data must outlive the stream. A negative size counts as 0,
    // which makes each Read return 0.
    VIEW_ISTREAM(const unsigned char* data, int size, const char* name)
        : data_(data), size_(std::max(size, 0)), name_(name != nullptr ? name : "") {}

    CORE::STRING GetFolderClass() const override { return ""; }
    CORE::STRING GetFolderClass6() const override { return ""; }
    VFS::FILETIME GetCreationTime() const override { return {}; }
    VFS::FILETIME GetLastAccessTime() const override { return {}; }
    VFS::FILETIME GetLastWriteTime() const override { return {}; }
    int GetSize() override { return size_; }
    int Tell() override { return position_; }
    // A negative count is taken as 0, so Skip never moves back; only Rewind does.
    void Skip(int count) override { position_ = std::clamp(position_ + std::max(count, 0), 0, size_); }
    void Rewind() override { position_ = 0; }
    int Read(void* buffer, int count) override {
        // Near the end a read is cut short: with size_ 10 and position_ 8, Read(buffer, 5) copies
        // 2 bytes and returns 2, and the next call returns 0.
        const int n = std::clamp(count, 0, size_ - position_);
        if (n > 0)
            std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(n));
        position_ += n;
        return n;
    }
    CORE::STRING ReadPoolString(int) override { return ""; }
    void GetPoolStrings(VFS::STRING_ARRAY& out) override { out.Clear(); }
    CORE::STRING GetFullName() const override { return name_; }
    CORE::STRING GetName() const override { return name_; }
    CORE::STRING GetFileSystemName() const override { return "RFILE"; }
    std::uint32_t GetCapabilities() const override { return 0; }

private:
    const unsigned char* data_;
    int size_;
    int position_ = 0;
    CORE::STRING name_;
};

// The first frame's pixels in the common 32-bit form; false when the frame
// offers none or fewer than its size needs.
bool FramePixels(BITMAPIO::ONE_FRAME3& frame, FRAME_PIXELS& out) {
    const int width = frame.GetWidth(), height = frame.GetHeight();
    if (width <= 0 || height <= 0 || !BITMAPIO::IsValidImageSize(width, height))
        return false;
    BITMAPIO::PIXEL_BUFFER pixels = frame.GetPixels(ITF_X8R8G8B8);
    if (pixels.IsNull())
        pixels = frame.GetPixels(ITF_A8R8G8B8);
    // The count is compared with the buffer before copying, because copy_n below reads exactly
    // that many pixels.
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(width) * height;
    if (pixels.IsNull() || pixels.PixelCount() < count)
        return false;
    out.width = width;
    out.height = height;
    // Set to 0 for both formats, so pixels taken through the A8R8G8B8 fallback are marked as
    // having no alpha too.
    out.hasAlpha = 0;
    out.pixels.Resize(static_cast<int>(count));
    std::copy_n(pixels.Pixels(), count, out.pixels.data());
    return true;
}

}  // namespace

TEXTURE_ANIMATION* LoadGamePicture(const char* colour, const char* alpha) {
    if (RENDER::GetInterface() == nullptr)
        return nullptr;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = colour != nullptr ? colour : "";
    desc.alphaName = alpha != nullptr ? alpha : "";
    try {
        return TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<TEXTURE_ANIMATION> DecodePicture(const unsigned char* data, int size, const char* name) {
    if (data == nullptr || size <= 0)
        return nullptr;
    // Declared outside the try block because the stream and reader end with that block, while the
    // texture is built from this copy after it.
    FRAME_PIXELS frame;
    try {
        GCPTR<VFS::ISTREAM> stream = new VIEW_ISTREAM(data, size, name);
        GCPTR<BITMAPIO::BITMAPI3> reader = BITMAPIO::OpenBitmapReader3(stream);
        if (!reader->Succeeded() || reader->GetFrameCount() < 1)
            return nullptr;
        GCPTR<BITMAPIO::ONE_FRAME3> first = reader->GetFrame(0);
        if (first == nullptr || !FramePixels(*first, frame))
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    auto picture = std::make_unique<TEXTURE_ANIMATION>();
    picture->desc.colorName = name != nullptr ? name : "";
    picture->AddFramePixels(frame);
    // AddFramePixels' outcome is read from frameCount: no frame added means no picture.
    if (picture->frameCount < 1)
        return nullptr;
    return picture;
}

std::unique_ptr<TEXTURE_ANIMATION> LoadDiskPicture(const std::string& file) {
    CORE::ARRAY<char> bytes;
    // The limit fits the int parameter: 64 << 20 is 67,108,864.
    if (!GAME::ReadGameFile(file.c_str(), bytes, static_cast<int>(kMaxDiskPictureBytes)) ||
        bytes.Count() == 0)
        return nullptr;
    return DecodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.Count(), file.c_str());
}
