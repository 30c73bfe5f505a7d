/*
 * Extends the recording renderer so that tests can look at what was uploaded and drawn, not only
 * at which calls were made. Textures keep their bytes, vertex buffers their memory, and
 * RenderGeometric copies vertices, fog and the shader's first pass into a DRAW record. The factory
 * creates the renderer when interfaces are enumerated, and Current reaches it once it is the
 * active interface. The functions at the end write picture files and image lists for use as input.
 */
#include "render/testing/material_renderer.h"

#include <cstring>
#include <memory>

#include "bitmaps/codec_registry.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace SCENE_TESTING {

namespace {

// Compressed formats answer 0, having no whole number of bytes per pixel: Load then stores no
// bytes and LoadRect refuses. Uncompressed formats not named here count as four bytes.
int BytesPerPixel(ITF format) {
    if (format == ITF_A8)
        return 1;
    if (format == ITF_R5G6B5 || format == ITF_X1R5G5B5 || format == ITF_X4R4G4B4 || format == ITF_A1R5G5B5 ||
        format == ITF_A4R4G4B4)
        return 2;
    return ItfIsCompressed(format) ? 0 : 4;
}

}  // namespace

// ---- textures ----

void PIXEL_TEXTURE::LoadFrame(const GCPTR<BITMAPIO::ONE_FRAME3>& frame) {
    FAKE_TEXTURE::LoadFrame(frame);
    ++loads;
    const ITF_ARRAY& formats = frame->GetFormats();
    // Only the frame's first format is stored, so the frame must offer at least one.
    const BITMAPIO::PIXEL_BUFFER pixels = frame->GetPixels(formats[0]);
    bytes.assign(pixels.Bytes(), pixels.Bytes() + pixels.ByteCount());
}

void PIXEL_TEXTURE::Load(ITF format, const void* pixels, int width, int height, int mip) {
    FAKE_TEXTURE::Load(format, pixels, width, height, mip);
    ++loads;
    lastMip = mip;
    // Rows are taken as tightly packed: 4 x 2 pixels of ITF_R5G6B5 read 16 bytes. Each load
    // replaces the bytes of the one before, whatever its mip.
    const std::size_t size = static_cast<std::size_t>(width) * height * BytesPerPixel(format);
    const auto* first = static_cast<const std::uint8_t*>(pixels);
    bytes.assign(first, first + size);
}

bool PIXEL_TEXTURE::LoadRect(ITF format, const void* pixels, int pitch, int x, int y, int width, int height) {
    const int bytesPerPixel = BytesPerPixel(format);
    const std::size_t loaded = static_cast<std::size_t>(GetWidth()) * GetHeight() * bytesPerPixel;
    // The stored bytes must match the texture's size in this format, or the copy below could run
    // outside them. LoadFrame, for one, fills bytes without setting a width or height. These tests
    // come before the base call, so a rectangle refused here leaves no log line; the base then
    // checks format and bounds.
    if (!bytesPerPixel || bytes.size() != loaded ||
        !FAKE_TEXTURE::LoadRect(format, pixels, pitch, x, y, width, height))
        return false;
    ++rectLoads;
    const std::size_t row = static_cast<std::size_t>(width) * bytesPerPixel;
    // The source advances by pitch, the stored picture by its own packed width. With four bytes a
    // pixel and a texture 8 wide, a rectangle at (2, 1) starts at byte (1 * 8 + 2) * 4 = 40. The
    // signed offset lets a negative pitch walk upwards through the source.
    for (int line = 0; line < height; ++line)
        std::memcpy(bytes.data() + (static_cast<std::size_t>(y + line) * GetWidth() + x) * bytesPerPixel,
                    static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(line) * pitch,
                    row);
    return true;
}

// Copies rather than casts, which avoids alignment and aliasing trouble. A tail of fewer than four
// bytes is dropped: 10 bytes give 2 words.
std::vector<std::uint32_t> PIXEL_TEXTURE::Words() const {
    std::vector<std::uint32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

// ---- geometry ----

MEMORY_VERTEX_BUFFER::MEMORY_VERTEX_BUFFER(const RENDER::VERTEX_FORMAT& format, int capacity)
    : format_(format),
      capacity_(capacity),
      memory_(static_cast<std::size_t>(capacity) * format.GetStride()) {}

void* MEMORY_VERTEX_BUFFER::Lock(int) {
    locked = 1;
    ++LockCount();
    return memory_.data();
}

// One count for all buffers in the program, returned by reference so a caller can also reset it.
long long& MEMORY_VERTEX_BUFFER::LockCount() {
    static long long locks = 0;
    return locks;
}

// The buffer's primitive kind starts as its content type, as a renderer's does.
GCPTR<RENDER::VERTEX_BUFFER4> MEMORY_GEOMETRIC::CreateVertexBuffer(int contentType,
                                                                   const RENDER::VERTEX_FORMAT& format,
                                                                   int count, int, int) {
    auto* memory = new MEMORY_VERTEX_BUFFER(format, count);
    memory->kind = contentType;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer(memory);
    // The geometric and the caller hold the same buffer, so what the caller writes is what
    // RenderGeometric later reads.
    buffers_.Add(buffer);
    return buffer;
}

// ---- the renderer ----

MATERIAL_RENDERER::MATERIAL_RENDERER(const MATERIAL_RENDERER_CONFIG& config)
    : FAKE_RENDERER(config), materialConfig(config) {
    // Spares the first 64 recorded draws a reallocation; the list can still grow past that.
    draws.reserve(64);
}

MATERIAL_RENDERER::~MATERIAL_RENDERER() = default;

// The cast is unchecked, so call this only while a MATERIAL_RENDERER is the active interface.
MATERIAL_RENDERER& MATERIAL_RENDERER::Current() {
    return *static_cast<MATERIAL_RENDERER*>(RENDER::GetInterface());
}

RENDER::TEXTURE* MATERIAL_RENDERER::CreateTexture() {
    return new PIXEL_TEXTURE;
}

RENDER::SHADER* MATERIAL_RENDERER::CreateShader(const CORE::STRING& className, VFS::ISTREAM* stream) {
    // RenderGeometric recognises this type and reads its state. The stream is not read for this
    // class; other classes take the base renderer's path.
    if (className == "UNIVERSAL")
        return new UNIVERSAL_SHADER;
    return FAKE_RENDERER::CreateShader(className, stream);
}

int MATERIAL_RENDERER::RenderGeometric(RENDER::BGEOMETRIC* geometric, RENDER::SHADER* shader) {
    // Counted before the early return, so the total includes draws made with recording off and
    // those with a null geometric, which answer 0.
    ++drawCount;
    if (!recording || !geometric)
        return geometric ? 1 : 0;
    DRAW draw;
    // Only the first vertex buffer is recorded. The geometric must have one, and it must be a
    // MEMORY_VERTEX_BUFFER, as the cast does not check.
    auto* buffer = static_cast<MEMORY_VERTEX_BUFFER*>(geometric->GetVertexBuffers()[0].Get());
    draw.kind = buffer->kind;
    // Copied by value because the buffer may be refilled for a later draw. Takes the count in use,
    // not the capacity.
    draw.vertices.assign(buffer->Vertices(), buffer->Vertices() + buffer->count);
    draw.fog = fog;
    // With another shader, or null, the draw is still recorded, its material fields left as DRAW
    // initialises them.
    if (auto* universal = dynamic_cast<UNIVERSAL_SHADER*>(shader)) {
        draw.options = universal->options;
        draw.colors = universal->colorBlock;
        // The record describes the first stage of the first pass, so the shader needs at least one
        // pass when drawn.
        const RENDER::PASS& pass = *universal->passes[0];
        draw.sourceBlend = pass.sourceBlend;
        draw.destinationBlend = pass.destinationBlend;
        const RENDER::PASS::STAGE& stage = pass.stages[0];
        draw.addressU = stage.addressU;
        draw.addressV = stage.addressV;
        draw.filter = stage.filter;
        draw.textured = stage.texture != nullptr;
        // Index 0 is read whatever the time, so an animated texture is recorded by its first
        // entry.
        draw.texture = stage.texture ? stage.texture->GetTexture(0) : nullptr;
    }
    draws.push_back(std::move(draw));
    return 1;
}

void MATERIAL_RENDERER_FACTORY::OnEvent(RENDER::ENUMERATE_INTERFACES*) {
    // The factory keeps no pointer and does not delete the renderer; each enumeration makes
    // another one.
    new MATERIAL_RENDERER(config_);
}

// ---- pictures ----

void WritePicture(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
    BITMAPIO::WriteBitmapFile(
        path.c_str(), width, height,
        BITMAPIO::PIXEL_BUFFER(pixels.data(), static_cast<std::ptrdiff_t>(pixels.size())));
}

void WriteSolidPicture(const std::string& path, int width, int height, std::uint32_t color) {
    WritePicture(path, width, height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, color));
}

// Each name ends in CR LF, the last one included: "a.tga" and "b.tga" make 14 bytes, written
// without a terminator. No names give an empty text.
void WriteImageList(const std::string& path, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path.c_str(), VFS::CREATE_PATH);
    out->Write(text.data(), static_cast<int>(text.size()));
    out->Close();
}

}  // namespace SCENE_TESTING
