/*
 * Implements a Direct3D 8 style adapter and device on OpenGL 3.3. CreateGlDirect3D reads the
 * limits from a short-lived headless context; CreateDevice then gives a device its own context and
 * calls Start, which sets up the pipeline and an off-screen frame buffer. State setters store
 * their values, render states with a GL counterpart go to GL at once, and DrawPrimitive hands
 * pointers to the stored state to the pipeline. Textures and the back buffer are memory surfaces
 * whose callbacks move pixels to and from GL. The device counts rows from the top and GL from the
 * bottom, so viewports, clears, uploads and read-backs convert between the two.
 */
#include "platform/d8/gl_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/d8/gl_context.h"
#include "platform/d8/gl_fixed_function.h"
#include "platform/d8/memory_surface.h"
#include "platform/display/display_mode.h"

namespace D8 {

namespace {

// Set by DropGlDraws and read by each DrawPrimitive. Relaxed order is enough, as the flag guards
// no other data.
std::atomic<bool> g_drawsDropped{false};

// The size of a window-less device's frame buffer (SetHeadlessSize).
std::atomic<int> g_headlessWidth{800};
std::atomic<int> g_headlessHeight{600};

// Returns a reference to the one stored pointer, so the same function serves to read it and to
// replace it. Null means that nobody listens.
SWAP_INTERVAL_RECORDER& SwapIntervalRecorder() {
    static SWAP_INTERVAL_RECORDER recorder = nullptr;
    return recorder;
}
constexpr GLenum kMaxAnisotropy = 0x84FF;  // GL_MAX_TEXTURE_MAX_ANISOTROPY

// How a colour format lives in GL: internal format and the transfer form
// whose memory layout is the format's own (BGRA order, 16-bit words).
struct FORMAT_GL {
    GLenum internal = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool opaque = false;  // X formats read back with full alpha
};

// Returns false and leaves out untouched for formats with no uncompressed GL form, the DXT ones
// among them; callers use this as their test of support. With GL_BGRA and a _REV type, blue sits
// in the lowest bits: the word 0xFF102030 is alpha FF, red 10, green 20, blue 30, just as in
// A8R8G8B8.
bool GlFormat(FORMAT format, FORMAT_GL& out) {
    switch (format) {
        case FMT_A8R8G8B8:
            out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
            return true;
        case FMT_X8R8G8B8:
            out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
            return true;
        case FMT_R5G6B5:
            // Not a _REV type: here the first component, red, takes the top five bits of the word.
            out = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
            return true;
        case FMT_X1R5G5B5:
            out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
            return true;
        case FMT_A1R5G5B5:
            out = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
            return true;
        case FMT_A4R4G4B4:
            out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
            return true;
        case FMT_X4R4G4B4:
            out = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, true};
            return true;
        case FMT_A8:
            // The core profile has no alpha-only format, so the byte travels as red; TEXTURE_GL
            // swizzles it back to alpha for sampling.
            out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, false};
            return true;
        default:
            return false;
    }
}

// The S3TC form of a compressed format; 0 for the others.
GLenum CompressedGlFormat(FORMAT format) {
    switch (format) {
        case FMT_DXT1:
            return 0x83F1;  // GL_COMPRESSED_RGBA_S3TC_DXT1_EXT: colour 3 of a c0 <= c1 block is transparent
        // DXT2 differs from DXT3, and DXT4 from DXT5, only in colours premultiplied by alpha. The
        // block layout is the same, so each pair shares a GL format.
        case FMT_DXT2:
        case FMT_DXT3:
            return 0x83F2;  // GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
        case FMT_DXT4:
        case FMT_DXT5:
            return 0x83F3;  // GL_COMPRESSED_RGBA_S3TC_DXT5_EXT
        default:
            return 0;
    }
}

// Reverses the first rows (1 to 4) of the texel rows of one compressed block.
void FlipBlockRows(std::uint8_t* block, int blockBytes, FORMAT format, int rows) {
    // A 16-byte block holds 8 bytes of alpha and then 8 of colour; an 8-byte block is colour
    // alone.
    std::uint8_t* colour = block + (blockBytes == 16 ? 8 : 0);
    // Bytes 0 to 3 are the two end colours, bytes 4 to 7 the indices, one byte per texel row. With
    // rows = 2 bytes 4 and 5 change places, while 6 and 7 stay.
    std::reverse(colour + 4, colour + 4 + rows);
    if (format == FMT_DXT2 || format == FMT_DXT3) {
        // Explicit alpha has 4 bits per texel, so one 16-bit word is one texel row.
        std::uint16_t alpha[4];
        std::memcpy(alpha, block, sizeof alpha);
        std::reverse(alpha, alpha + rows);
        std::memcpy(block, alpha, sizeof alpha);
    } else if (format == FMT_DXT4 || format == FMT_DXT5) {
        std::uint64_t bits = 0;  // 16 indices of 3 bits, 12 bits per row
        // Bytes 0 and 1 are the two end alphas and stay put; the six bytes behind them are joined
        // into one number, lowest byte first.
        for (int i = 0; i < 6; ++i) bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
        std::uint64_t flipped = bits;
        // Reads from bits and writes to flipped, so a row already replaced is never read again.
        // With four rows, r = 0 takes bits 36 to 47 into bits 0 to 11; with fewer, the fields of
        // the unused rows keep their content.
        for (int r = 0; r < rows; ++r) {
            const int from = rows - 1 - r;
            flipped &= ~(std::uint64_t{0xFFF} << (12 * r));
            flipped |= ((bits >> (12 * from)) & 0xFFF) << (12 * r);
        }
        for (int i = 0; i < 6; ++i) block[2 + i] = static_cast<std::uint8_t>(flipped >> (8 * i));
    }
}

// A compressed level turned bottom row first for GL: block rows reversed
// and the texel rows inside every block (only the level's rows when it is
// less than a block high).
std::vector<std::uint8_t> FlippedBlocks(MEMORY_SURFACE& surface) {
    const SURFACE_DESC desc = surface.GetDesc();
    const int blockBytes = BlockBytes(desc.format);
    // Rounded up, so a level less than a block high still has a row of blocks: height 64 gives 16,
    // height 2 gives 1.
    const std::uint32_t blockRows = (desc.height + 3) / 4;
    // For a compressed surface the pitch and Row() go by rows of blocks, not rows of texels.
    const auto pitch = static_cast<size_t>(surface.GetPitch());
    std::vector<std::uint8_t> out(pitch * blockRows);
    // A level of height 2 uses just the first two texel rows of its blocks; turning over all four
    // would bring the unused ones into view.
    const int rows = static_cast<int>(std::min(desc.height, 4u));
    for (std::uint32_t b = 0; b < blockRows; ++b) {
        std::uint8_t* row = out.data() + b * pitch;
        std::memcpy(row, surface.Row(blockRows - 1 - b), pitch);
        for (size_t x = 0; x < pitch; x += static_cast<size_t>(blockBytes))
            FlipBlockRows(row + x, blockBytes, desc.format, rows);
    }
    return out;
}

// Sets the alpha bits of every pixel of a row (X formats).
void MakeOpaque(FORMAT format, std::uint8_t* row, std::uint32_t width) {
    // In memory the alpha bits are at the top of a little-endian pixel: byte 3 of 32 bits, the
    // high bit of byte 1 for X1R5G5B5, the high half of byte 1 for X4R4G4B4. The colour bits
    // beside them are kept, hence the OR. Other formats pass unchanged.
    for (std::uint32_t x = 0; x < width; ++x) {
        if (format == FMT_X8R8G8B8)
            row[x * 4 + 3] = 0xFF;
        else if (format == FMT_X1R5G5B5)
            row[x * 2 + 1] |= 0x80;
        else if (format == FMT_X4R4G4B4)
            row[x * 2 + 1] |= 0xF0;
    }
}

GLenum CompareFunction(std::uint32_t value) {
    // Indexed by the CMP value itself. Entry 0 is there for a state that still holds its initial
    // zero, and the order must match the CMP constants. Values beyond CMP_ALWAYS pass every test.
    static const GLenum functions[] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return value <= CMP_ALWAYS ? functions[value] : GL_ALWAYS;
}

// A value without a case of its own becomes GL_ONE.
GLenum BlendFactor(std::uint32_t value) {
    switch (value) {
        case BLEND_ZERO:
            return GL_ZERO;
        case BLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case BLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case BLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case BLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case BLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case BLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case BLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case BLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

// A value without a case of its own adds, which is also the equation GL starts with.
GLenum BlendEquation(std::uint32_t value) {
    switch (value) {
        case BLENDOP_SUBTRACT:
            return GL_FUNC_SUBTRACT;
        case BLENDOP_REVSUBTRACT:
            return GL_FUNC_REVERSE_SUBTRACT;
        case BLENDOP_MIN:
            return GL_MIN;
        case BLENDOP_MAX:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}

// INCRSAT is GL's saturating increment, INCR the wrapping one.
GLenum StencilOperation(std::uint32_t value) {
    // Indexed by the STENCILOP value, with entry 0 for a state still at zero. The two wrapping
    // operations stand last, and a value beyond them leaves the stencil alone.
    static const GLenum operations[] = {GL_KEEP, GL_KEEP,   GL_ZERO,      GL_REPLACE,  GL_INCR,
                                        GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return value <= STENCILOP_DECR ? operations[value] : GL_KEEP;
}

// The core profile offers extensions one by one through glGetStringi, not as a single string.
// Whole names are compared, so a longer name with the same beginning does not match.
bool HasGlExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0)
            return true;
    }
    return false;
}

// What the adapter learned from a context once.
struct LIMITS_GL {
    std::string renderer;
    int versionMajor = 0, versionMinor = 0;
    GLint maxTextureSize = 0;
    GLint textureUnits = 0;
    // Stays 1 without an anisotropy extension, and MakeCaps then leaves the anisotropy capability
    // out.
    float maxAnisotropy = 1.0f;
    bool s3tc = false;
    bool clipControl = false;
};

// Asks the context that is current on this thread. The result is plain data and stays usable after
// that context is gone.
LIMITS_GL ReadLimits() {
    LIMITS_GL limits;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    limits.renderer = renderer ? renderer : "OpenGL";
    glGetIntegerv(GL_MAJOR_VERSION, &limits.versionMajor);
    glGetIntegerv(GL_MINOR_VERSION, &limits.versionMinor);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limits.maxTextureSize);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &limits.textureUnits);
    // Without one of these extensions the query would be a GL error, so the default is kept.
    if (HasGlExtension("GL_EXT_texture_filter_anisotropic") ||
        HasGlExtension("GL_ARB_texture_filter_anisotropic"))
        glGetFloatv(kMaxAnisotropy, &limits.maxAnisotropy);
    limits.s3tc = HasGlExtension("GL_EXT_texture_compression_s3tc");
    // Clip control is core from 4.5 on: 4.6 passes by its version, 3.3 only through the extension.
    limits.clipControl = limits.versionMajor > 4 || (limits.versionMajor == 4 && limits.versionMinor >= 5) ||
                         HasGlExtension("GL_ARB_clip_control");
    return limits;
}

// ---- textures ----

// A texture: memory levels for locks, uploaded to GL when a writable lock
// ends. Compressed formats stay in memory (the loader decides their use).
class TEXTURE_GL : public TEXTURE {
public:
    // Allocates each level in GL right away, so that later uploads merely replace content. The
    // context is held weakly: a texture that outlives its device does not keep the context alive.
    TEXTURE_GL(std::weak_ptr<CONTEXT_GL> context, FORMAT format, std::uint32_t width, std::uint32_t height,
               std::uint32_t levels)
        : context_(std::move(context)), memory_(format, width, height, levels) {
        compressed_ = CompressedGlFormat(format);
        // With a format unknown to GL the name stays 0 and no callback is set, so such a texture
        // lives in memory alone.
        if (!compressed_ && !GlFormat(format, glFormat_))
            return;
        glGenTextures(1, &name_);
        glBindTexture(GL_TEXTURE_2D, name_);
        for (std::uint32_t level = 0; level < memory_.GetLevelCount(); ++level) {
            const SURFACE_DESC desc = memory_.Level(level)->GetDesc();
            // The compressed call needs the exact byte size of the level, which the memory surface
            // supplies along with its present content.
            if (compressed_)
                glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), compressed_,
                                       static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height), 0,
                                       static_cast<GLsizei>(memory_.Level(level)->Bytes().size()),
                                       memory_.Level(level)->Bytes().data());
            else
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(glFormat_.internal),
                             static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height), 0,
                             glFormat_.format, glFormat_.type, nullptr);
            // The callback holds this. It belongs to a surface inside memory_, so it goes together
            // with the texture.
            memory_.Level(level)->onWritten = [this, level] { Upload(level); };
        }
        // GL expects a chain down to 1 by 1 unless told where it ends; without this limit a
        // shorter one would be incomplete under a mipmap filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(memory_.GetLevelCount() - 1));
        if (format == FMT_A8) {  // alpha only: the red channel read as alpha over black
            const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else if (glFormat_.opaque) {  // X formats sample opaque whatever their unused bits hold
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
    }
    // The name belongs to the device's context: deleted when that context
    // is current, else it goes with the context.
    ~TEXTURE_GL() override {
        // Names are numbers within a context: deleting this one while an unrelated context is
        // current could remove a texture of the same number there.
        std::shared_ptr<CONTEXT_GL> context = context_.lock();
        if (name_ && context && context->IsCurrent())
            glDeleteTextures(1, &name_);
    }

    std::uint32_t GetLevelCount() const override { return memory_.GetLevelCount(); }
    RESULT GetLevelDesc(std::uint32_t level, SURFACE_DESC& desc) const override {
        return memory_.GetLevelDesc(level, desc);
    }
    RESULT LockRect(std::uint32_t level, LOCKED_RECT& locked, const RECT* rect,
                    std::uint32_t flags) override {
        return memory_.LockRect(level, locked, rect, flags);
    }
    RESULT UnlockRect(std::uint32_t level) override { return memory_.UnlockRect(level); }
    GLuint Name() const { return name_; }
    const FORMAT_GL& Format() const { return glFormat_; }
    bool IsCompressed() const { return compressed_ != 0; }

private:
    // GL rows run bottom up: the memory's top row goes to the last GL row.
    // Only the locked rectangle goes, except for compressed levels.
    void Upload(std::uint32_t level) {
        MEMORY_SURFACE* surface = memory_.Level(level);
        const SURFACE_DESC desc = surface->GetDesc();
        // Replaces the 2D binding of the active unit, which SetTexture leaves at unit 0.
        glBindTexture(GL_TEXTURE_2D, name_);
        if (compressed_) {
            // Blocks cannot be cut at any texel, so the whole level is turned over and sent,
            // whatever was locked.
            const std::vector<std::uint8_t> blocks = FlippedBlocks(*surface);
            glCompressedTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0,
                                      static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height),
                                      compressed_, static_cast<GLsizei>(blocks.size()), blocks.data());
            return;
        }
        // Right and bottom are exclusive. An empty rectangle sends nothing.
        const RECT& rect = surface->GetLockedRect();
        const int bytes = BytesPerPixel(desc.format) > 0 ? BytesPerPixel(desc.format) : 4;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // One call per row, because the order of the rows is reversed: in a level 64 high, y = 0
        // goes to GL row 63 and y = 63 to row 0. Columns are not mirrored, so rect.left serves
        // both sides.
        for (std::int32_t y = rect.top; y < rect.bottom && rect.left < rect.right; ++y)
            glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), rect.left,
                            static_cast<GLint>(desc.height) - 1 - y, rect.right - rect.left, 1,
                            glFormat_.format, glFormat_.type,
                            surface->Row(static_cast<std::uint32_t>(y)) + rect.left * bytes);
    }

    std::weak_ptr<CONTEXT_GL> context_;
    MEMORY_TEXTURE memory_;
    FORMAT_GL glFormat_;
    GLenum compressed_ = 0;
    GLuint name_ = 0;
};

// A cube map of uncompressed faces in Direct3D's face order (the order of
// GL's cube targets). Both look a direction up through the same face table
// with face rows top row first, so face rows go to GL as they are: no flip.
class CUBE_TEXTURE_GL : public CUBE_TEXTURE {
public:
    // Takes the GL format already looked up by CreateCubeTexture, so there is no unsupported case
    // to handle here.
    CUBE_TEXTURE_GL(std::weak_ptr<CONTEXT_GL> context, FORMAT format, const FORMAT_GL& glFormat,
                    std::uint32_t edge, std::uint32_t levels)
        : context_(std::move(context)), memory_(format, edge, levels), glFormat_(glFormat) {
        glGenTextures(1, &name_);
        glBindTexture(GL_TEXTURE_CUBE_MAP, name_);
        for (std::uint32_t face = 0; face < 6; ++face)
            for (std::uint32_t level = 0; level < memory_.GetLevelCount(); ++level) {
                const SURFACE_DESC desc = memory_.Face(face)->Level(level)->GetDesc();
                // The six face targets are consecutive numbers in GL, so the face index is simply
                // added to the first.
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, static_cast<GLint>(level),
                             static_cast<GLint>(glFormat_.internal), static_cast<GLsizei>(desc.width),
                             static_cast<GLsizei>(desc.height), 0, glFormat_.format, glFormat_.type, nullptr);
                memory_.Face(face)->Level(level)->onWritten = [this, face, level] { Upload(face, level); };
            }
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL,
                        static_cast<GLint>(memory_.GetLevelCount() - 1));
        // As with plain textures, an X format samples with alpha 1 whatever its unused bits hold.
        if (glFormat_.opaque)
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    }
    ~CUBE_TEXTURE_GL() override {
        std::shared_ptr<CONTEXT_GL> context = context_.lock();
        if (name_ && context && context->IsCurrent())
            glDeleteTextures(1, &name_);
    }

    std::uint32_t GetLevelCount() const override { return memory_.GetLevelCount(); }
    RESULT GetLevelDesc(std::uint32_t level, SURFACE_DESC& desc) const override {
        return memory_.GetLevelDesc(level, desc);
    }
    RESULT LockRect(CUBEMAP_FACE face, std::uint32_t level, LOCKED_RECT& locked, const RECT* rect,
                    std::uint32_t flags) override {
        return memory_.LockRect(face, level, locked, rect, flags);
    }
    RESULT UnlockRect(CUBEMAP_FACE face, std::uint32_t level) override {
        return memory_.UnlockRect(face, level);
    }
    GLuint Name() const { return name_; }
    const FORMAT_GL& Format() const { return glFormat_; }

private:
    // Sends the whole level even when a smaller rectangle was locked. The rows go in one call, so
    // they must lie in memory without padding; alignment 1 tells GL to expect none.
    void Upload(std::uint32_t face, std::uint32_t level) {
        MEMORY_SURFACE* surface = memory_.Face(face)->Level(level);
        const SURFACE_DESC desc = surface->GetDesc();
        glBindTexture(GL_TEXTURE_CUBE_MAP, name_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, static_cast<GLint>(level), 0, 0,
                        static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height), glFormat_.format,
                        glFormat_.type, surface->Row(0));
    }

    std::weak_ptr<CONTEXT_GL> context_;
    MEMORY_CUBE_TEXTURE memory_;
    FORMAT_GL glFormat_;
    GLuint name_ = 0;
};

// ---- device ----

class DIRECT3D_GL;

class DEVICE_GL : public DEVICE {
public:
    // Stores its arguments and nothing more. The steps that can fail are in Start, which has to
    // run before the device is used.
    DEVICE_GL(std::unique_ptr<CONTEXT_GL> context, const LIMITS_GL& limits, void* window)
        : context_(std::move(context)), limits_(limits), window_(window) {}
    ~DEVICE_GL() override {
        // A released full-screen device gives the desktop its mode back.
        if (window_)
            platform::LeaveFullScreen(window_);
        // GL deletes act on the current context, and another device's may be current by now. The
        // pipeline is dropped by hand so that it goes while this context is current, not later
        // with the members.
        context_->MakeCurrent();
        pipeline_.reset();
        DropFrameBuffer();
        if (vertexArray_)
            glDeleteVertexArrays(1, &vertexArray_);
    }

    // Runs once, on a new device. On an error CreateDevice destroys the device, so the destructor
    // has to cope with each stage reached here; the names and pointers that start as zero allow
    // that.
    RESULT Start(PRESENT_PARAMETERS& parameters) {
        context_->MakeCurrent();
        // Gives GL Direct3D's clip depth of 0 to 1 in place of -1 to 1. DrawPrimitive passes the
        // same flag to the pipeline, which can thus tell which range is in force.
        if (limits_.clipControl)
            glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
        // The read-back turns GL's rows over, so a triangle's turn in GL's
        // window is its turn on the device's top-down screen.
        glFrontFace(GL_CW);
        // The core profile does not draw without a bound vertex array object.
        glGenVertexArrays(1, &vertexArray_);
        glBindVertexArray(vertexArray_);
        pipeline_ = std::make_unique<FIXED_FUNCTION_GL>();
        if (!TakeScreen(parameters))
            return D8ERR_NOTAVAILABLE;
        PaceSwaps(parameters);
        return MakeFrameBuffer(parameters);
    }

    // The value is stored before it is applied, since ApplyRenderState takes its values from the
    // array. States with no direct GL call are stored just the same and reach the pipeline with
    // the next draw.
    RESULT SetRenderState(RENDERSTATE state, std::uint32_t value) override {
        if (state >= 256)
            return D8ERR_INVALIDCALL;
        renderStates_[state] = value;
        ApplyRenderState(state);
        return D8_OK;
    }
    RESULT GetRenderState(RENDERSTATE state, std::uint32_t& value) override {
        if (state >= 256)
            return D8ERR_INVALIDCALL;
        value = renderStates_[state];
        return D8_OK;
    }
    // Stage states, transforms, lights and the material are kept for the
    // vertex and pixel programs that emulate the fixed pipeline.
    RESULT SetTextureStageState(std::uint32_t stage, TEXTURESTAGESTATE type, std::uint32_t value) override {
        // The bounds are the dimensions of stageStates_.
        if (stage >= 8 || type >= 32)
            return D8ERR_INVALIDCALL;
        stageStates_[stage][type] = value;
        return D8_OK;
    }
    // A null texture fails both casts and clears the stage. Only the GL name is kept, not a
    // reference, so the caller has to keep the texture alive while it is set.
    RESULT SetTexture(std::uint32_t stage, BASE_TEXTURE* texture) override {
        if (stage >= 8)
            return D8ERR_INVALIDCALL;
        auto* gl = dynamic_cast<TEXTURE_GL*>(texture);
        auto* cube = dynamic_cast<CUBE_TEXTURE_GL*>(texture);
        textureNames_[stage] = gl ? gl->Name() : cube ? cube->Name() : 0;
        cubeStages_[stage] = cube != nullptr;
        glActiveTexture(GL_TEXTURE0 + stage);
        // Binds plain textures here; for a cube the 2D target is cleared, and its name goes to the
        // pipeline through textureNames_ with cubeStages_ set.
        glBindTexture(GL_TEXTURE_2D, gl ? gl->Name() : 0);
        // Back to unit 0, the unit other code here assumes when it binds without choosing one.
        glActiveTexture(GL_TEXTURE0);
        return D8_OK;
    }
    RESULT SetTransform(TRANSFORMSTATE state, const MATRIX& matrix) override {
        if (state == TS_VIEW)
            view_ = matrix;
        else if (state == TS_PROJECTION)
            projection_ = matrix;
        else if (state == TS_WORLD)
            world_ = matrix;
        else if (state >= TS_TEXTURE0 && state < TS_TEXTURE0 + 8)
            textureMatrices_[state - TS_TEXTURE0] = matrix;
        else
            return D8ERR_INVALIDCALL;
        return D8_OK;
    }
    RESULT SetMaterial(const MATERIAL& material) override {
        material_ = material;
        return D8_OK;
    }
    RESULT SetLight(std::uint32_t index, const LIGHT& light) override {
        // Eight is the size of lights_ and the number MakeCaps reports as active lights.
        if (index >= 8)
            return D8ERR_INVALIDCALL;
        lights_[index] = light;
        return D8_OK;
    }
    RESULT LightEnable(std::uint32_t index, int enable) override {
        if (index >= 8)
            return D8ERR_INVALIDCALL;
        lightEnabled_[index] = enable != 0;
        return D8_OK;
    }
    RESULT SetViewport(const VIEWPORT& viewport) override {
        // A viewport that reaches beyond the frame buffer is refused and the previous one stays in
        // force.
        if (viewport.x + viewport.width > width_ || viewport.y + viewport.height > height_)
            return D8ERR_INVALIDCALL;
        viewport_ = viewport;
        // GL wants the lower edge counted from the bottom: with a height of 600, y = 100 and a
        // viewport 200 high, that is 600 - 100 - 200 = 300.
        glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(height_ - viewport.y - viewport.height),
                   static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
        glDepthRange(viewport.minZ, viewport.maxZ);
        return D8_OK;
    }
    // Accepted and ignored: DrawPrimitive gets its vertices directly through a pointer.
    RESULT SetStreamSource(std::uint32_t, void*, std::uint32_t) override { return D8_OK; }

    // Translated programs are kept by handle and built into GL programs by
    // the pipeline when a draw first uses them.
    RESULT CreateVertexShader(const std::uint32_t* declaration, const SHADER_CODE& code,
                              std::uint32_t& handle) override {
        // Both the kind of the code and the declaration are checked before a handle is spent.
        // Vertex and pixel programs draw from one counter, so a number names a single program; it
        // starts at 1 because 0 stands for no program.
        if (code.kind != SHADER_KIND::VERTEX || !CheckVertexDeclaration(declaration, 16))
            return D8ERR_INVALIDCALL;
        handle = nextShader_++;
        shaders_[handle] = code;
        return D8_OK;
    }
    RESULT CreatePixelShader(const SHADER_CODE& code, std::uint32_t& handle) override {
        if (code.kind != SHADER_KIND::PIXEL)
            return D8ERR_INVALIDCALL;
        handle = nextShader_++;
        shaders_[handle] = code;
        return D8_OK;
    }
    RESULT DeleteVertexShader(std::uint32_t handle) override { return DeleteShader(handle); }
    RESULT DeletePixelShader(std::uint32_t handle) override { return DeleteShader(handle); }
    RESULT SetVertexShader(std::uint32_t handle) override {
        // Handle 0 selects the fixed pipeline. The kind is not tested here but at the draw, where
        // a handle of the other kind finds no program.
        if (handle != 0 && !shaders_.count(handle))
            return D8ERR_INVALIDCALL;
        vertexShader_ = handle;
        return D8_OK;
    }
    RESULT SetPixelShader(std::uint32_t handle) override {
        if (handle != 0 && !shaders_.count(handle))
            return D8ERR_INVALIDCALL;
        pixelShader_ = handle;
        return D8_OK;
    }
    RESULT SetVertexShaderConstant(std::uint32_t first, const float* data, std::uint32_t count) override {
        // Written as a subtraction so that a huge count cannot wrap around: first + count could
        // overflow to a small number and pass. With first equal to the slot count, only a count of
        // 0 is accepted.
        if (!data || first > kVertexConstantSlots || count > kVertexConstantSlots - first)
            return D8ERR_INVALIDCALL;
        // A slot is four floats, so count is in slots and not in floats.
        std::memcpy(vertexConstants_[first], data, sizeof(float) * 4 * count);
        return D8_OK;
    }
    RESULT SetPixelShaderConstant(std::uint32_t first, const float* data, std::uint32_t count) override {
        if (!data || first > kPixelConstantSlots || count > kPixelConstantSlots - first)
            return D8ERR_INVALIDCALL;
        std::memcpy(pixelConstants_[first], data, sizeof(float) * 4 * count);
        return D8_OK;
    }

    // Draws through the program of the current fixed-function state.
    RESULT DrawPrimitive(PRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount,
                         const void* vertices, std::uint32_t stride, std::uint32_t fvf) override {
        // There is no pipeline before Start.
        if (!pipeline_)
            return D8ERR_INVALIDCALL;
        // Reports success without touching GL or the pipeline, so a caller runs as usual and the
        // pipeline's statistics do not move.
        if (g_drawsDropped.load(std::memory_order_relaxed))
            return D8_OK;
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        // Filled with pointers into the device's own arrays instead of copies, which keeps a draw
        // cheap; they show the state as it stands at this call.
        DRAW_STATE state;
        state.renderStates = renderStates_;
        state.stageStates = stageStates_;
        state.textures = textureNames_;
        state.cubes = cubeStages_;
        state.lights = lights_;
        state.lightEnabled = lightEnabled_;
        state.world = &world_;
        state.view = &view_;
        state.projection = &projection_;
        state.textureMatrices = textureMatrices_;
        state.material = &material_;
        // An empty viewport is passed on as 1 by 1, so that a division by its size stays defined.
        state.viewportWidth = static_cast<float>(std::max(1u, viewport_.width));
        state.viewportHeight = static_cast<float>(std::max(1u, viewport_.height));
        state.clipControl = limits_.clipControl;
        // Yields null for handle 0, for a deleted handle and for one of the wrong kind. The
        // pointer leads into a map, whose entries do not move when others are added.
        const auto program = [&](std::uint32_t handle, SHADER_KIND kind) -> const SHADER_CODE* {
            const auto found = shaders_.find(handle);
            return found != shaders_.end() && found->second.kind == kind ? &found->second : nullptr;
        };
        state.vertexProgram = program(vertexShader_, SHADER_KIND::VERTEX);
        state.pixelProgram = program(pixelShader_, SHADER_KIND::PIXEL);
        state.vertexProgramId = vertexShader_;
        state.pixelProgramId = pixelShader_;
        state.vertexConstants = vertexConstants_;
        state.pixelConstants = pixelConstants_;
        return pipeline_->Draw(state, type, startVertex, primitiveCount, vertices, stride, fvf);
    }
    const PIPELINE_STATISTICS* GetPipelineStatistics() const {
        // Null until Start has made the pipeline.
        return pipeline_ ? &pipeline_->Statistics() : nullptr;
    }

    RESULT Clear(std::uint32_t count, const RECT* rects, std::uint32_t flags, std::uint32_t color, float z,
                 std::uint32_t stencil) override {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        // glClear obeys the write masks, while a Direct3D clear does not, so the masks are opened
        // first and put back from the stored states at the end.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFFFFFFFFu);
        // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000
        // clears to red 1, green 0, blue 0 and alpha 128 / 255.
        glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                     ((color >> 24) & 0xFF) / 255.0f);
        glClearDepth(z);
        glClearStencil(static_cast<GLint>(stencil));
        GLbitfield mask = 0;
        if (flags & CLEAR_TARGET)
            mask |= GL_COLOR_BUFFER_BIT;
        if (flags & CLEAR_ZBUFFER)
            mask |= GL_DEPTH_BUFFER_BIT;
        if (flags & CLEAR_STENCIL)
            mask |= GL_STENCIL_BUFFER_BIT;
        // glClear takes no notice of the viewport; the scissor is what confines it to a rectangle.
        glEnable(GL_SCISSOR_TEST);
        // Without rectangles the viewport is cleared, not the whole frame buffer. A null list with
        // a count above 0 is treated the same way.
        if (count == 0 || !rects) {
            ClearRect({static_cast<std::int32_t>(viewport_.x), static_cast<std::int32_t>(viewport_.y),
                       static_cast<std::int32_t>(viewport_.x + viewport_.width),
                       static_cast<std::int32_t>(viewport_.y + viewport_.height)},
                      mask);
        }
        for (std::uint32_t i = 0; rects && i < count; ++i) ClearRect(rects[i], mask);
        // Has to be off again, or draws and the blit in Present would be cut to the last
        // rectangle.
        glDisable(GL_SCISSOR_TEST);
        for (std::uint32_t state : {RS_COLORWRITEENABLE, RS_ZWRITEENABLE, RS_STENCILWRITEMASK})
            ApplyRenderState(state);
        return D8_OK;
    }
    // The flag just keeps BeginScene and EndScene in pairs; a second begin or a lone end is
    // refused. Draws do not look at it.
    RESULT BeginScene() override { return inScene_ ? D8ERR_INVALIDCALL : (inScene_ = true, D8_OK); }
    RESULT EndScene() override { return inScene_ ? (inScene_ = false, D8_OK) : D8ERR_INVALIDCALL; }
    RESULT Present() override {
        int width = 0, height = 0;
        // False for a headless context, which has no window to copy to.
        if (context_->DrawableSize(width, height)) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Both buffers have their bottom row first, so the picture is copied without turning
            // it. Where the sizes differ, say 800 by 600 on a drawable of 1600 by 1200, linear
            // filtering stretches it.
            glBlitFramebuffer(0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), 0, 0, width,
                              height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            // Later calls expect the device's own buffer, not the window's, to be bound.
            glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
            context_->Swap();
        } else {
            // With no swap to do it, this sends the queued commands on their way.
            glFlush();
        }
        return D8_OK;
    }
    // A GL context is never lost.
    RESULT TestCooperativeLevel() override { return D8_OK; }
    // The screen is taken before the old frame buffer is dropped, so a refused display mode leaves
    // that buffer in place. Textures, programs and stored states survive a reset; the viewport
    // returns to the full size.
    RESULT Reset(PRESENT_PARAMETERS& parameters) override {
        context_->MakeCurrent();
        if (!TakeScreen(parameters))
            return D8ERR_NOTAVAILABLE;
        PaceSwaps(parameters);
        DropFrameBuffer();
        return MakeFrameBuffer(parameters);
    }
    RESULT GetBackBuffer(std::uint32_t index, std::shared_ptr<SURFACE>& surface) override {
        // There is a single back buffer, and none while no frame buffer exists.
        if (index != 0 || !backBuffer_)
            return D8ERR_INVALIDCALL;
        surface = backBuffer_;
        return D8_OK;
    }
    RESULT ReadDepth(const RECT& rect, float* out) override {
        // The rectangle has to lie within the frame buffer; an empty one is accepted. The caller
        // provides room for width times height floats, written without gaps from the top row down.
        if (rect.left < 0 || rect.top < 0 || rect.right > static_cast<std::int32_t>(width_) ||
            rect.bottom > static_cast<std::int32_t>(height_) || rect.left > rect.right ||
            rect.top > rect.bottom)
            return D8ERR_INVALIDCALL;
        const GLsizei width = rect.right - rect.left, height = rect.bottom - rect.top;
        std::vector<float> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // GL starts at the lowest row wanted: with a height of 600, rows 10 to 19 of the device
        // are GL rows 580 to 589. They arrive bottom first, and the loop below turns them over.
        glReadPixels(rect.left, static_cast<GLint>(height_) - rect.bottom, width, height, GL_DEPTH_COMPONENT,
                     GL_FLOAT, rows.data());
        for (GLsizei y = 0; y < height; ++y)
            std::memcpy(out + static_cast<size_t>(y) * width,
                        rows.data() + static_cast<size_t>(height - 1 - y) * width,
                        sizeof(float) * static_cast<size_t>(width));
        return D8_OK;
    }
    RESULT GetDeviceCaps(CAPS& caps) override;
    // A fixed 256 MiB, not a measurement.
    std::uint32_t GetAvailableTextureMem() override { return 256u << 20; }
    RESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t,
                         FORMAT format, POOL, std::shared_ptr<TEXTURE>& texture) override {
        if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(limits_.maxTextureSize) ||
            height > static_cast<std::uint32_t>(limits_.maxTextureSize))
            return D8ERR_INVALIDCALL;
        FORMAT_GL glFormat;
        // Compressed formats need the S3TC extension; the others are decided by GlFormat.
        // CheckDeviceFormat gives the same answer, so the two have to change together.
        const bool compressed = format == FMT_DXT1 || format == FMT_DXT3 || format == FMT_DXT5;
        if (!GlFormat(format, glFormat) && !(compressed && limits_.s3tc))
            return D8ERR_INVALIDCALL;
        texture = std::make_shared<TEXTURE_GL>(context_, format, width, height, levels);
        return D8_OK;
    }
    RESULT CreateCubeTexture(std::uint32_t edge, std::uint32_t levels, std::uint32_t, FORMAT format, POOL,
                             std::shared_ptr<CUBE_TEXTURE>& texture) override {
        // Compressed formats fail in GlFormat. A8 is refused because CUBE_TEXTURE_GL, unlike
        // TEXTURE_GL, has no swizzle that turns the stored red into alpha.
        FORMAT_GL glFormat;
        if (edge == 0 || edge > static_cast<std::uint32_t>(limits_.maxTextureSize) ||
            !GlFormat(format, glFormat) || format == FMT_A8)
            return D8ERR_INVALIDCALL;
        texture = std::make_shared<CUBE_TEXTURE_GL>(context_, format, glFormat, edge, levels);
        return D8_OK;
    }

private:
    // Expects the scissor test to be on. The lower edge is turned for GL: with a height of 600, a
    // rectangle from top 0 to bottom 50 starts at GL row 550.
    void ClearRect(const RECT& rect, GLbitfield mask) {
        glScissor(rect.left, static_cast<GLint>(height_) - rect.bottom, rect.right - rect.left,
                  rect.bottom - rect.top);
        glClear(mask);
    }

    // A full-screen device puts its window into full screen at the mode of
    // the parameters (registered for the desktop restore of a fatal error);
    // a windowed one takes it out. A device with no window has no screen.
    bool TakeScreen(const PRESENT_PARAMETERS& parameters) {
        if (!window_)
            return true;
        if (parameters.windowed) {
            platform::LeaveFullScreen(window_);
            return true;
        }
        // The three 16-bit back buffer formats ask for a 16-bit screen mode, others for 32 bits.
        const bool sixteenBit = parameters.backBufferFormat == FMT_R5G6B5 ||
                                parameters.backBufferFormat == FMT_X1R5G5B5 ||
                                parameters.backBufferFormat == FMT_A1R5G5B5;
        return platform::EnterFullScreen(
            window_,
            {static_cast<int>(parameters.backBufferWidth), static_cast<int>(parameters.backBufferHeight),
             static_cast<int>(parameters.fullScreenRefreshRateInHz), sixteenBit ? 16 : 32});
    }

    // The swap interval the parameters ask for, handed to the context.
    void PaceSwaps(const PRESENT_PARAMETERS& parameters) {
        // The recorder is told first and for headless devices too, where SetSwapInterval has no
        // effect; the chosen interval can thus be observed without a window.
        const int interval = SwapIntervalFor(parameters);
        if (SWAP_INTERVAL_RECORDER recorder = SwapIntervalRecorder())
            recorder(interval);
        context_->SetSwapInterval(interval);
    }

    // Expects no frame buffer to exist: Start calls it on a new device, Reset after
    // DropFrameBuffer.
    RESULT MakeFrameBuffer(PRESENT_PARAMETERS& parameters) {
        width_ = parameters.backBufferWidth;
        height_ = parameters.backBufferHeight;
        int drawableWidth = 0, drawableHeight = 0;
        // If either side is zero, both come from the window's drawable. What is still zero after
        // that, as on a headless device, takes the size set by SetHeadlessSize, each side by
        // itself.
        if ((width_ == 0 || height_ == 0) && context_->DrawableSize(drawableWidth, drawableHeight)) {
            width_ = static_cast<std::uint32_t>(drawableWidth);
            height_ = static_cast<std::uint32_t>(drawableHeight);
        }
        if (width_ == 0)
            width_ = static_cast<std::uint32_t>(g_headlessWidth.load());
        if (height_ == 0)
            height_ = static_cast<std::uint32_t>(g_headlessHeight.load());
        format_ = parameters.backBufferFormat;
        if (!GlFormat(format_, glFormat_))
            return D8ERR_INVALIDCALL;
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat_.internal), static_cast<GLsizei>(width_),
                     static_cast<GLsizei>(height_), 0, glFormat_.format, glFormat_.type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        const FORMAT depthFormat = parameters.autoDepthStencilFormat;
        // GL gets one packed depth and stencil format for the three formats that have stencil
        // bits. Of the rest, D16 and D32 keep their depth size and anything else gets 24 bits.
        const bool stencil =
            depthFormat == FMT_D24S8 || depthFormat == FMT_D24X4S4 || depthFormat == FMT_D15S1;
        const GLenum depthInternal = stencil                  ? GL_DEPTH24_STENCIL8
                                     : depthFormat == FMT_D16 ? GL_DEPTH_COMPONENT16
                                     : depthFormat == FMT_D32 ? GL_DEPTH_COMPONENT32
                                                              : GL_DEPTH_COMPONENT24;
        glRenderbufferStorage(GL_RENDERBUFFER, depthInternal, static_cast<GLsizei>(width_),
                              static_cast<GLsizei>(height_));
        glGenFramebuffers(1, &frameBuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        // The attachment point must match the storage: a packed format attached as depth alone
        // would leave the stencil test without a buffer.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depth_);
        // The names made so far stay in the members, where DropFrameBuffer finds and deletes them.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return D8ERR_NOTAVAILABLE;
        auto surface = std::make_shared<MEMORY_SURFACE>(format_, width_, height_);
        // The callbacks take a bare pointer. A shared one would make the surface own itself
        // through its own callback, and it would never be freed.
        MEMORY_SURFACE* raw = surface.get();
        // Locking fetches the current picture from GL, and the end of a writing lock sends the
        // memory back; between locks the memory may be out of date.
        surface->onLock = [this, raw] { ReadBack(*raw); };
        surface->onWritten = [this, raw] { WriteBack(*raw); };
        backBuffer_ = surface;
        // Needs width_ and height_ to be set, as SetViewport checks against them and turns y with
        // them.
        SetViewport({0, 0, width_, height_, 0.0f, 1.0f});
        return D8_OK;
    }

    void DropFrameBuffer() {
        // Holders of the old back buffer keep memory that no longer follows the device.
        if (backBuffer_) {
            // The cast holds because backBuffer_ is only ever set to the MEMORY_SURFACE made in
            // MakeFrameBuffer. Both callbacks point to the device, which a holder of the surface
            // may outlive.
            auto* surface = static_cast<MEMORY_SURFACE*>(backBuffer_.get());
            surface->onLock = nullptr;
            surface->onWritten = nullptr;
        }
        backBuffer_.reset();
        if (frameBuffer_)
            glDeleteFramebuffers(1, &frameBuffer_);
        if (depth_)
            glDeleteRenderbuffers(1, &depth_);
        if (colour_)
            glDeleteTextures(1, &colour_);
        // Zeroed so that a second call deletes nothing.
        frameBuffer_ = depth_ = colour_ = 0;
    }

    // GL row 0 is the bottom row; the surface's row 0 is the top one.
    void ReadBack(MEMORY_SURFACE& surface) {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        // One glReadPixels fills the scratch rows, so the surface's pitch has to equal a GL row
        // with no padding, which is what pack alignment 1 yields. The buffer is a member so that
        // repeated read-backs reuse its storage.
        const size_t pitch = static_cast<size_t>(surface.GetPitch());
        scratch_.resize(pitch * height_);
        glReadPixels(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), glFormat_.format,
                     glFormat_.type, scratch_.data());
        for (std::uint32_t y = 0; y < height_; ++y) {
            std::memcpy(surface.Row(y), scratch_.data() + (height_ - 1 - y) * pitch, pitch);
            // Drawing may have left any alpha in the target, while an X format has none to show.
            if (glFormat_.opaque)
                MakeOpaque(format_, surface.Row(y), width_);
        }
    }

    // The reverse of ReadBack, by way of the colour texture behind the frame buffer. It sends the
    // full height whatever part was locked, with surface row 0 going to GL row height_ - 1.
    void WriteBack(MEMORY_SURFACE& surface) {
        glBindTexture(GL_TEXTURE_2D, colour_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (std::uint32_t y = 0; y < height_; ++y)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(height_ - 1 - y),
                            static_cast<GLsizei>(width_), 1, glFormat_.format, glFormat_.type,
                            surface.Row(y));
    }

    void Enable(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

    void ApplyRenderState(std::uint32_t state) {
        // Some GL calls take several states at once. A change of one of them sends the whole group
        // again from the array, where a state not yet set counts as 0.
        const std::uint32_t* rs = renderStates_;
        switch (state) {
            case RS_ZENABLE:
                Enable(GL_DEPTH_TEST, rs[RS_ZENABLE] != 0);
                break;
            case RS_ZWRITEENABLE:
                glDepthMask(rs[RS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
                break;
            case RS_ZFUNC:
                glDepthFunc(CompareFunction(rs[RS_ZFUNC]));
                break;
            case RS_CULLMODE:
                Enable(GL_CULL_FACE, rs[RS_CULLMODE] != CULL_NONE);
                // Start declares clockwise triangles to be the front, so culling CW drops GL's
                // front faces and the other setting its back faces. With CULL_NONE the choice has
                // no effect, as the test is off.
                glCullFace(rs[RS_CULLMODE] == CULL_CW ? GL_FRONT : GL_BACK);
                break;
            case RS_FILLMODE:
                // Points and lines are set for both faces together, the one form the core profile
                // accepts.
                glPolygonMode(GL_FRONT_AND_BACK, rs[RS_FILLMODE] == FILL_POINT       ? GL_POINT
                                                 : rs[RS_FILLMODE] == FILL_WIREFRAME ? GL_LINE
                                                                                     : GL_FILL);
                break;
            case RS_ALPHABLENDENABLE:
                Enable(GL_BLEND, rs[RS_ALPHABLENDENABLE] != 0);
                break;
            case RS_SRCBLEND:
            case RS_DESTBLEND:
                glBlendFunc(BlendFactor(rs[RS_SRCBLEND]), BlendFactor(rs[RS_DESTBLEND]));
                break;
            case RS_BLENDOP:
                glBlendEquation(BlendEquation(rs[RS_BLENDOP]));
                break;
            case RS_STENCILENABLE:
                Enable(GL_STENCIL_TEST, rs[RS_STENCILENABLE] != 0);
                break;
            case RS_STENCILFUNC:
            case RS_STENCILREF:
            case RS_STENCILMASK:
                // The reference and the read mask travel with the function, so each of the three
                // states leads here.
                glStencilFunc(CompareFunction(rs[RS_STENCILFUNC]), static_cast<GLint>(rs[RS_STENCILREF]),
                              rs[RS_STENCILMASK]);
                break;
            case RS_STENCILFAIL:
            case RS_STENCILZFAIL:
            case RS_STENCILPASS:
                glStencilOp(StencilOperation(rs[RS_STENCILFAIL]), StencilOperation(rs[RS_STENCILZFAIL]),
                            StencilOperation(rs[RS_STENCILPASS]));
                break;
            case RS_STENCILWRITEMASK:
                glStencilMask(rs[RS_STENCILWRITEMASK]);
                break;
            case RS_COLORWRITEENABLE: {
                const std::uint32_t bits = rs[RS_COLORWRITEENABLE];
                // Bit 0 is red, bit 1 green, bit 2 blue and bit 3 alpha: the value 7 writes colour
                // and keeps the target's alpha.
                glColorMask(bits & 1 ? GL_TRUE : GL_FALSE, bits & 2 ? GL_TRUE : GL_FALSE,
                            bits & 4 ? GL_TRUE : GL_FALSE, bits & 8 ? GL_TRUE : GL_FALSE);
                break;
            }
            case RS_DITHERENABLE:
                Enable(GL_DITHER, rs[RS_DITHERENABLE] != 0);
                break;
            case RS_ZBIAS:
                Enable(GL_POLYGON_OFFSET_FILL, rs[RS_ZBIAS] != 0);
                // A higher bias has to bring a surface nearer, and nearer means less depth, hence
                // the minus: a bias of 4 becomes -4 units. The slope factor stays 0.
                glPolygonOffset(0.0f, -static_cast<float>(rs[RS_ZBIAS]));
                break;
            default:
                break;  // read by the pipeline programs
        }
    }

    // Shared so that textures can hold it weakly. The device is its lasting owner; a texture takes
    // hold of it just for the time of its destructor.
    std::shared_ptr<CONTEXT_GL> context_;
    LIMITS_GL limits_;
    void* window_ = nullptr;  // the SDL window presented to; null: headless
    std::uint32_t width_ = 0, height_ = 0;
    FORMAT format_ = FMT_UNKNOWN;
    FORMAT_GL glFormat_;
    GLuint frameBuffer_ = 0, colour_ = 0, depth_ = 0, vertexArray_ = 0;
    std::shared_ptr<SURFACE> backBuffer_;
    std::vector<std::uint8_t> scratch_;  // GL's rows, bottom up
    VIEWPORT viewport_;
    bool inScene_ = false;
    std::uint32_t renderStates_[256] = {};
    std::uint32_t stageStates_[8][32] = {};
    MATRIX view_, projection_, world_, textureMatrices_[8];
    MATERIAL material_;
    LIGHT lights_[8];
    bool lightEnabled_[8] = {};
    unsigned textureNames_[8] = {};
    bool cubeStages_[8] = {};
    std::unique_ptr<FIXED_FUNCTION_GL> pipeline_;
    std::map<std::uint32_t, SHADER_CODE> shaders_;
    // Handles count upwards and are not given out again, so an old handle cannot come to mean a
    // newer program.
    std::uint32_t nextShader_ = 1, vertexShader_ = 0, pixelShader_ = 0;
    float vertexConstants_[kVertexConstantSlots][4] = {};
    float pixelConstants_[kPixelConstantSlots][4] = {};

    // Serves both kinds, since they share one map. A deleted program that is selected gets
    // deselected, and the next draw uses the fixed pipeline in its place.
    RESULT DeleteShader(std::uint32_t handle) {
        if (!shaders_.erase(handle))
            return D8ERR_INVALIDCALL;
        if (vertexShader_ == handle)
            vertexShader_ = 0;
        if (pixelShader_ == handle)
            pixelShader_ = 0;
        // The pipeline may hold GL objects for this handle, so the device's context has to be
        // current when it is told to forget it.
        context_->MakeCurrent();
        pipeline_->Forget(handle);
        return D8_OK;
    }
};

// ---- adapter ----

CAPS MakeCaps(const LIMITS_GL& limits) {
    CAPS caps;
    caps.caps2 = CAPS2_CANRENDERWINDOWED;
    caps.devCaps = DEVCAPS_HWTRANSFORMANDLIGHT;
    caps.textureCaps = PTEXTURECAPS_ALPHA | PTEXTURECAPS_MIPCUBEMAP;  // GL cube maps take every level
    caps.shadeCaps = PSHADECAPS_COLORGOURAUDRGB | PSHADECAPS_ALPHAGOURAUDBLEND;
    // Anisotropy is announced above 1 only, the value that ReadLimits leaves where no extension
    // offers more.
    caps.rasterCaps = (limits.maxAnisotropy > 1.0f ? PRASTERCAPS_ANISOTROPY : 0) | PRASTERCAPS_MIPMAPLODBIAS;
    caps.textureOpCaps = TEXOPCAPS_MODULATEALPHA_ADDCOLOR;
    caps.maxTextureWidth = static_cast<std::uint32_t>(limits.maxTextureSize);
    caps.maxTextureHeight = static_cast<std::uint32_t>(limits.maxTextureSize);
    caps.maxAnisotropy = static_cast<std::uint32_t>(limits.maxAnisotropy);
    // Held to 8, the number of stages the device has arrays for: a driver with 32 units still
    // reports 8, one with fewer reports its own number.
    caps.maxSimultaneousTextures = static_cast<std::uint32_t>(std::min(limits.textureUnits, 8));
    caps.maxActiveLights = 8;  // what the pipeline programs emulate
    caps.stencilCaps = STENCILCAPS_ALL;
    caps.primitiveMiscCaps = PMISCCAPS_COLORWRITEENABLE;
    caps.vertexShaderVersion = 0xFFFE0101;
    caps.pixelShaderVersion = 0xFFFF0104;
    return caps;
}

// Stands outside the class because MakeCaps is defined after it. The adapter answers from the same
// function, so both report the same capabilities for the same limits.
RESULT DEVICE_GL::GetDeviceCaps(CAPS& caps) {
    caps = MakeCaps(limits_);
    return D8_OK;
}

// Answers from the copied limits and fixed tables and so needs no current context of its own.
// Where the adapter number is checked, 0 is the only one.
class DIRECT3D_GL : public DIRECT3D {
public:
    explicit DIRECT3D_GL(const LIMITS_GL& limits) : limits_(limits) {}

    RESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t,
                                ADAPTER_IDENTIFIER& identifier) override {
        if (adapter != 0)
            return D8ERR_INVALIDCALL;
        identifier.driver = "OpenGL";
        identifier.description = limits_.renderer;
        // The major version goes into the high 16 bits and the minor into the low: 4.6 becomes
        // 0x00040006.
        identifier.driverVersionHigh = static_cast<std::uint32_t>(limits_.versionMajor) << 16 |
                                       static_cast<std::uint32_t>(limits_.versionMinor);
        identifier.driverVersionLow = 0;
        identifier.vendorId = 0;
        identifier.deviceId = 0;
        return D8_OK;
    }
    RESULT GetDeviceCaps(std::uint32_t adapter, DEVTYPE type, CAPS& caps) override {
        if (adapter != 0 || type != DEVTYPE_HAL)
            return D8ERR_INVALIDCALL;
        caps = MakeCaps(limits_);
        return D8_OK;
    }
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter) override {
        return adapter == 0 ? static_cast<std::uint32_t>(Modes().size()) : 0;
    }
    RESULT EnumAdapterModes(std::uint32_t adapter, std::uint32_t mode, DISPLAYMODE& out) override {
        // The index runs over the fixed list of Modes(), so a loop from 0 to GetAdapterModeCount
        // visits each entry once.
        if (adapter != 0 || mode >= Modes().size())
            return D8ERR_INVALIDCALL;
        out = Modes()[mode];
        return D8_OK;
    }
    RESULT GetAdapterDisplayMode(std::uint32_t adapter, DISPLAYMODE& out) override {
        if (adapter != 0)
            return D8ERR_INVALIDCALL;
        // A constant answer that does not look at the real desktop.
        out = {1024, 768, 60, FMT_X8R8G8B8};
        return D8_OK;
    }
    RESULT CheckDeviceType(std::uint32_t, DEVTYPE, FORMAT, FORMAT backBufferFormat, int) override {
        // A range test, which relies on the accepted back buffer formats being neighbours in the
        // FORMAT enumeration.
        return backBufferFormat >= FMT_A8R8G8B8 && backBufferFormat <= FMT_A1R5G5B5 ? D8_OK
                                                                                    : D8ERR_NOTAVAILABLE;
    }
    RESULT CheckDeviceFormat(std::uint32_t, DEVTYPE, FORMAT, std::uint32_t usage, RESOURCETYPE,
                             FORMAT format) override {
        // Depth use is decided by the depth formats alone; such a request never reaches the colour
        // formats below.
        if (usage & USAGE_DEPTHSTENCIL)
            return IsDepthFormat(format) ? D8_OK : D8ERR_NOTAVAILABLE;
        FORMAT_GL glFormat;
        if (GlFormat(format, glFormat))
            return D8_OK;
        if ((format == FMT_DXT1 || format == FMT_DXT3 || format == FMT_DXT5) && limits_.s3tc)
            return D8_OK;
        return D8ERR_NOTAVAILABLE;
    }
    RESULT CheckDepthStencilMatch(std::uint32_t, DEVTYPE, FORMAT, FORMAT, FORMAT depthFormat) override {
        return IsDepthFormat(depthFormat) ? D8_OK : D8ERR_NOTAVAILABLE;
    }
    RESULT CreateDevice(std::uint32_t adapter, DEVTYPE type, void* window, std::uint32_t,
                        PRESENT_PARAMETERS& parameters, std::unique_ptr<DEVICE>& device) override {
        if (adapter != 0 || type != DEVTYPE_HAL)
            return D8ERR_INVALIDCALL;
        // The window decides the kind of context: SDL when there is one, EGL when it is null. The
        // reason for a failure is not collected.
        std::unique_ptr<CONTEXT_GL> context =
            window ? CreateWindowContext(window, nullptr) : CreateHeadlessContext(nullptr);
        if (!context)
            return D8ERR_NOTAVAILABLE;
        auto made = std::make_unique<DEVICE_GL>(std::move(context), limits_, window);
        // On an error the new device is destroyed right here, which also takes its window out of
        // full screen, and the caller's device pointer stays as it was.
        const RESULT result = made->Start(parameters);
        if (Failed(result))
            return result;
        device = std::move(made);
        return D8_OK;
    }
    void GetClientSize(void* window, std::uint32_t& width, std::uint32_t& height) override {
        // Without a window this is the headless size, the same one MakeFrameBuffer falls back on.
        int w = g_headlessWidth.load(), h = g_headlessHeight.load();
        if (window)
            SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window), &w, &h);
        width = static_cast<std::uint32_t>(w);
        height = static_cast<std::uint32_t>(h);
    }

private:
    static bool IsDepthFormat(FORMAT format) {
        return format == FMT_D24S8 || format == FMT_D24X8 || format == FMT_D16 || format == FMT_D32;
    }
    static const std::vector<DISPLAYMODE>& Modes() {
        static const std::vector<DISPLAYMODE> modes = {
            {640, 480, 60, FMT_A8R8G8B8},   {800, 600, 60, FMT_A8R8G8B8}, {1024, 768, 60, FMT_A8R8G8B8},
            {1280, 1024, 60, FMT_A8R8G8B8}, {800, 600, 60, FMT_R5G6B5},
        };
        return modes;
    }

    LIMITS_GL limits_;
};

}  // namespace

// In a window only the COPY_VSYNC effect waits for the display. In full screen it is the other way
// round: anything but IMMEDIATE waits, and intervals longer than one refresh are also paced at 1.
int SwapIntervalFor(const PRESENT_PARAMETERS& parameters) {
    if (parameters.windowed)
        return parameters.swapEffect == SWAPEFFECT_COPY_VSYNC ? 1 : 0;
    return parameters.fullScreenPresentationInterval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1;
}

// Returns the previous recorder so that a caller can put it back afterwards. Null turns recording
// off; the change counts from the next Start or Reset.
SWAP_INTERVAL_RECORDER SetSwapIntervalRecorder(SWAP_INTERVAL_RECORDER recorder) {
    const SWAP_INTERVAL_RECORDER previous = SwapIntervalRecorder();
    SwapIntervalRecorder() = recorder;
    return previous;
}

std::unique_ptr<DIRECT3D> CreateGlDirect3D(std::string* why) {
    // The limits are read on a context of their own, which goes at the end;
    // a device's context current before stays current.
    const KEEP_CURRENT_CONTEXT keep;
    // Declared after keep on purpose: locals are destroyed in reverse, so this context is released
    // first and keep then makes the earlier one current again. In the other order the thread would
    // end with none.
    std::unique_ptr<CONTEXT_GL> context = CreateHeadlessContext(why);
    if (!context)
        return nullptr;
    const LIMITS_GL limits = ReadLimits();
    return std::make_unique<DIRECT3D_GL>(limits);
}

void SetHeadlessSize(int width, int height) {
    // A side of zero or less returns to its default, each by itself: (0, 480) gives 800 by 480. A
    // device that exists keeps its size until its next Reset.
    g_headlessWidth = width > 0 ? width : 800;
    g_headlessHeight = height > 0 ? height : 600;
}

void GetHeadlessSize(int& width, int& height) {
    width = g_headlessWidth.load();
    height = g_headlessHeight.load();
}

// Takes effect with the next DrawPrimitive of whichever device; clears and presents go on as
// before.
void DropGlDraws(bool dropped) {
    g_drawsDropped.store(dropped, std::memory_order_relaxed);
}

bool GlDrawsDropped() {
    return g_drawsDropped.load(std::memory_order_relaxed);
}

void FinishGl() {
    // Waits until GL has carried out everything sent so far on the current context, where a flush
    // would only send it.
    glFinish();
}

// Reads whatever frame buffer is bound for reading and hands the rows over as GL has them, bottom
// row first. out needs width * height * 4 bytes; pixels of 4 bytes meet the alignment at any
// width.
void ReadPixelsBgra(int width, int height, void* out) {
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out);
}

bool ReadGlTextureLevel(BASE_TEXTURE& texture, int face, std::uint32_t level,
                        std::vector<std::uint8_t>& out) {
    auto* plain = dynamic_cast<TEXTURE_GL*>(&texture);
    auto* cube = dynamic_cast<CUBE_TEXTURE_GL*>(&texture);
    // A plain texture is asked for with face -1 and a cube with 0 to 5; a mismatch, a compressed
    // texture or a texture of another back-end is refused.
    if ((plain && (face != -1 || plain->IsCompressed())) || (cube && (face < 0 || face > 5)) ||
        (!plain && !cube))
        return false;
    const GLenum target = plain ? GL_TEXTURE_2D : static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    const FORMAT_GL& format = plain ? plain->Format() : cube->Format();
    SURFACE_DESC desc;
    if (Failed(plain ? plain->GetLevelDesc(level, desc) : cube->GetLevelDesc(level, desc)))
        return false;
    const int bytes = BytesPerPixel(desc.format);
    if (bytes <= 0)
        return false;
    const std::size_t row = static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(bytes);
    std::vector<std::uint8_t> gl(row * desc.height);
    // Binds on the active unit and leaves the texture there.
    glBindTexture(plain ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP, plain ? plain->Name() : cube->Name());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Returns the stored texels. The swizzles set for A8 and X formats act on sampling and do not
    // show here.
    glGetTexImage(target, static_cast<GLint>(level), format.format, format.type, gl.data());
    // Tested before out is resized, so a failed read leaves the caller's buffer as it was.
    if (glGetError() != GL_NO_ERROR)
        return false;
    // A plain texture's GL rows run bottom up; cube faces are top row first.
    out.resize(gl.size());
    for (std::uint32_t y = 0; y < desc.height; ++y) {
        // Undoes the turn made by Upload, so the bytes come in the row order a lock shows: in a
        // plain level 64 high, output row 0 is GL row 63.
        const std::uint32_t from = plain ? desc.height - 1 - y : y;
        std::memcpy(out.data() + y * row, gl.data() + from * row, row);
    }
    return true;
}

// Returns false and leaves counts untouched for a device of another back-end or one without a
// pipeline.
bool GetGlPipelineCounts(DEVICE& device, GL_PIPELINE_COUNTS& counts) {
    auto* gl = dynamic_cast<DEVICE_GL*>(&device);
    const PIPELINE_STATISTICS* statistics = gl ? gl->GetPipelineStatistics() : nullptr;
    if (!statistics)
        return false;
    counts.draws = statistics->draws;
    counts.programHits = statistics->programHits;
    counts.programsBuilt = statistics->programsBuilt;
    counts.programSwitches = statistics->programSwitches;
    counts.programsFailed = statistics->programsFailed;
    counts.uniformsSent = statistics->uniformsSent;
    return true;
}

}  // namespace D8
