/*
 * Turns a DDS cube file into the water's reflection cube and computes a second cube whose texels
 * are unit direction vectors stored as colours. MakeWaterCubes starts both and builds just the
 * cubes that are absent. The reflection path reads the whole file into memory, has CheckDdsCube
 * validate the header before anything is copied, then locks and fills the levels that
 * PlanDdsCubeCopy lists. A file that can't be opened is only logged, while a malformed one is a
 * fatal error. Checker and planner both size levels with LevelSize, so their offsets agree.
 */
#include "render_d8/textures/d8_cube_maps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/debug_log.h"
#include "core/base/fatal_error.h"
#include "render_d8/d8_interface.h"
#include "render_d8/d8_names.h"
#include "vfs/exceptions.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace RENDER {

namespace {

// Assembles a little-endian value byte by byte, so the offset needs no alignment. There is no
// bounds check: the caller must have offset + 4 bytes, which CheckDdsCube ensures by testing for
// 128 bytes first.
std::uint32_t Word(const std::uint8_t* file, int offset) {
    return static_cast<std::uint32_t>(file[offset]) | static_cast<std::uint32_t>(file[offset + 1]) << 8 |
           static_cast<std::uint32_t>(file[offset + 2]) << 16 |
           static_cast<std::uint32_t>(file[offset + 3]) << 24;
}

// DXT1 stores 8 bytes per 4 x 4 block and rounds partial blocks up: edge 128 gives 32 * 32 * 8 =
// 8192 bytes, and edges 2 and 1 still take one block of 8. Uncompressed, edge 128 gives 65536.
std::uint64_t LevelSize(std::uint64_t edge, bool dxt1) {
    return dxt1 ? ((edge + 3) / 4) * ((edge + 3) / 4) * 8 : edge * edge * 4;
}

constexpr std::uint32_t kMagic = 0x20534444;       // "DDS "
constexpr std::uint32_t kFourccDxt1 = 0x31545844;  // "DXT1"

}  // namespace

DDS_CUBE_INFO CheckDdsCube(const std::uint8_t* file, std::size_t size, const char* name, int maxEdge) {
    const auto fail = [name](const char* what) { CORE::FatalError("%s: invalid DDS -- %s\n", name, what); };
    if (size < 128)
        fail("file too short");
    if (Word(file, 0) != kMagic)
        fail("invalid magic");
    if (Word(file, 4) != 124)
        fail("invalid header size");
    if (Word(file, 76) != 32)
        fail("unknown pixel format structure size (not 32)");
    if ((Word(file, 108) & 0x1000) == 0)
        fail("DDSCAPS_TEXTURE is not set");
    const std::uint32_t flags = Word(file, 80);
    DDS_CUBE_INFO info;
    // A file that sets both the FourCC and the RGB flag counts as uncompressed, and then has to
    // pass the 32-bit test instead of the DXT1 one.
    info.dxt1 = (flags & 0x4) != 0 && (flags & 0x40) == 0;
    if (info.dxt1 && Word(file, 84) != kFourccDxt1)
        fail("compressed format, but not DXT1");
    if (!info.dxt1 && Word(file, 88) != 32)
        fail("uncompressed format, but not 32 bits per pixel");
    const std::uint32_t levels = Word(file, 28);
    if (levels >= 14)
        fail("too many miplevels");
    // Any one of the cubemap and face bits is enough here. The data size below is still computed
    // for six faces, so a file holding fewer is stopped by the length check.
    if ((Word(file, 112) & 0xFE00) == 0)
        fail("not a cubemap");
    const std::uint32_t height = Word(file, 12), width = Word(file, 16);
    if (width != height)
        fail("width != height in cubemap");
    // A maxEdge of 0 or less switches the upper limit off, but an edge of 0 is refused either way.
    if (width == 0 || (maxEdge > 0 && width > static_cast<std::uint32_t>(maxEdge)))
        CORE::FatalError("%s: invalid DDS -- cube edge %u outside 1..%d\n", name, width, maxEdge);
    info.edge = static_cast<int>(width);
    info.levels = levels == 0 ? 1 : static_cast<int>(levels);
    // Sums one face's chain. A DXT1 cube of edge 4 with 3 levels has 8 + 8 + 8 = 24 bytes per face
    // and 144 in all, so its file needs at least 272 bytes.
    std::uint64_t face = 0;
    std::uint64_t edge = width;
    for (int level = 0; level < info.levels; ++level, edge = std::max<std::uint64_t>(1, edge / 2))
        face += LevelSize(edge, info.dxt1);
    info.dataSize = face * 6;
    // The subtraction can't wrap because size was checked against 128 at the top. Extra bytes
    // after the image are accepted.
    if (size - 128 < info.dataSize)
        CORE::FatalError("%s: invalid DDS -- too short file, %llu bytes of image expected\n", name,
                         static_cast<unsigned long long>(info.dataSize));
    return info;
}

std::vector<DDS_LEVEL> PlanDdsCubeCopy(const DDS_CUBE_INFO& info, bool mipmappedCubes) {
    std::vector<DDS_LEVEL> copies;
    std::uint64_t offset = 0;
    for (int face = 0; face < 6; ++face) {
        std::uint64_t edge = static_cast<std::uint64_t>(info.edge);
        for (int level = 0; level < info.levels; ++level, edge = std::max<std::uint64_t>(1, edge / 2)) {
            const std::uint64_t bytes = LevelSize(edge, info.dxt1);
            if (mipmappedCubes || level == 0)
                copies.push_back({face, level, offset, bytes});
            // The offset advances for skipped levels too, since the file stores each face's whole
            // chain before the next face. With edge 4, DXT1 and 3 levels, copying level 0 alone
            // yields offsets 0, 24, 48, 72, 96 and 120.
            offset += bytes;
        }
    }
    return copies;
}

std::uint32_t EncodeNormalAsColor(float x, float y, float z) {
    const auto channel = [](float n) {
        // Maps -1..1 to 0..255, so 0 becomes 127. The clamp absorbs rounding just outside the
        // range and keeps one channel from carrying into the next when they are added.
        return static_cast<std::uint32_t>(std::clamp(static_cast<int>((n * 0.5f + 0.5f) * 255.0f), 0, 255));
    };
    return 0xFF000000u + (channel(x) << 16) + (channel(y) << 8) + channel(z);
}

std::uint32_t RenormalizeTexel(int face, int x, int y) {
    // Texel centres on a face lying 64 units from the origin, so u and v run from -63.5 to 63.5.
    // The 64 is half of kEdge in CreateRenormalizeCube, and the two must change together.
    const float u = static_cast<float>(x) + 0.5f - 64.0f;
    const float v = static_cast<float>(y) + 0.5f - 64.0f;
    float n[3] = {0, 0, 0};
    switch (face) {
        case 0:
            n[0] = 64, n[1] = -v, n[2] = -u;
            break;
        case 1:
            n[0] = -64, n[1] = -v, n[2] = u;
            break;
        case 2:
            n[0] = u, n[1] = 64, n[2] = v;
            break;
        case 3:
            n[0] = u, n[1] = -64, n[2] = -v;
            break;
        case 4:
            n[0] = u, n[1] = -v, n[2] = 64;
            break;
        default:
            n[0] = -u, n[1] = -v, n[2] = -64;
            break;
    }
    // One component is 64 or -64, so the length is at least 64. For face 4, x 127, y 0 the vector
    // (63.5, 63.5, 64) has length about 110.27 and encodes as 0xFFC8C8C9.
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length >= 0.00001f)
        for (float& c : n) c /= length;
    return EncodeNormalAsColor(n[0], n[1], n[2]);
}

void D8_INTERFACE::CreateRenormalizeCube() {
    constexpr int kEdge = 128;
    renormalizeCube_.reset();
    if (!IsWaterEnabled() || !device_)
        return;
    const D8::RESULT result =
        device_->CreateCubeTexture(kEdge, 0, 0, D8::FMT_X8R8G8B8, D8::POOL_MANAGED, renormalizeCube_);
    if (D8::Failed(result) || !renormalizeCube_)
        CORE::FatalError("d8: failed to create RENORMALIZE CUBE texture (edge=%d, %d levels, fmt=%s): %s\n",
                         kEdge, 0, "X8R8G8B8", D3DErrorName(result).c_str());
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(kEdge) * kEdge);
    for (int face = 0; face < 6; ++face) {
        for (int y = 0; y < kEdge; ++y)
            for (int x = 0; x < kEdge; ++x)
                texels[static_cast<std::size_t>(y) * kEdge + x] = RenormalizeTexel(face, x, y);
        D8::LOCKED_RECT locked;
        const auto which = static_cast<D8::CUBEMAP_FACE>(face);
        // A face that can't be locked is left unfilled and the remaining faces are still written.
        if (D8::Failed(renormalizeCube_->LockRect(which, 0, locked, nullptr, 0)))
            continue;
        // Rows are copied singly because the locked pitch may be larger than the 512 bytes of a
        // row.
        for (int y = 0; y < kEdge; ++y)
            std::memcpy(static_cast<std::uint8_t*>(locked.bits) + static_cast<std::size_t>(y) * locked.pitch,
                        &texels[static_cast<std::size_t>(y) * kEdge], kEdge * 4);
        renormalizeCube_->UnlockRect(which, 0);
    }
}

void D8_INTERFACE::LoadReflectionCube(const CORE::STRING& path) {
    reflectionCube_.reset();
    if (!IsWaterEnabled() || !device_)
        return;
    GCPTR<VFS::ISTREAM> stream;
    try {
        stream = VFS::OpenInputStream(path);
    } catch (const VFS::OpeningException& error) {
        // The cube stays empty after this, so a later MakeWaterCubes tries the file again. Other
        // exceptions, such as one from reading, pass to the caller.
        DebugLogPrintf(nullptr, "d8: no reflection cube: %s\n", error.Message().c_str());
        return;
    }
    const int size = stream->GetSize();
    // A size of 0 or less gives an empty buffer, which CheckDdsCube then rejects as too short.
    std::vector<std::uint8_t> file(static_cast<std::size_t>(std::max(size, 0)));
    if (!file.empty())
        stream->ReadExactly(file.data(), static_cast<int>(file.size()));
    LoadReflectionCubeData(file.data(), file.size(), path.c_str());
}

void D8_INTERFACE::MakeWaterCubes() {
    if (!IsWaterEnabled())
        return;
    if (!reflectionCube_)
        LoadReflectionCube(ReflectionMapPath());
    if (IsRenormalizationNeeded() && !renormalizeCube_)
        CreateRenormalizeCube();
}

void D8_INTERFACE::LoadReflectionCubeData(const std::uint8_t* file, std::size_t size, const char* name) {
    constexpr std::uint32_t kMipmappedCubes = 0x10000;
    reflectionCube_.reset();
    if (!IsWaterEnabled() || !device_)
        return;
    const DDS_CUBE_INFO info = CheckDdsCube(file, size, name, static_cast<int>(deviceCaps_.maxTextureWidth));
    const bool mipmapped = (deviceCaps_.textureCaps & kMipmappedCubes) != 0;
    // A count of 0 leaves the number of levels to the device; the copy plan then holds level 0 of
    // each face and nothing else.
    const int levels = mipmapped ? info.levels : 0;
    const D8::FORMAT format = info.dxt1 ? D8::FMT_DXT1 : D8::FMT_X8R8G8B8;
    std::shared_ptr<D8::CUBE_TEXTURE> cube;
    const D8::RESULT result =
        device_->CreateCubeTexture(static_cast<std::uint32_t>(info.edge), static_cast<std::uint32_t>(levels),
                                   0, format, D8::POOL_MANAGED, cube);
    if (D8::Failed(result) || !cube)
        CORE::FatalError("d8: [%s]: failed to create CUBE texture (edge=%d, %d levels, fmt=%s): %s\n", name,
                         info.edge, levels, info.dxt1 ? "DXT1" : "X8R8G8B8", D3DErrorName(result).c_str());
    const std::uint8_t* data = file + 128;
    for (const DDS_LEVEL& copy : PlanDdsCubeCopy(info, mipmapped)) {
        // CheckDdsCube has made sure every planned level lies inside the file.
        if (copy.offset + copy.size > info.dataSize)
            CORE::FatalError("%s: invalid DDS -- level outside the image data\n", name);
        const auto face = static_cast<D8::CUBEMAP_FACE>(copy.face);
        const auto level = static_cast<std::uint32_t>(copy.level);
        D8::LOCKED_RECT locked;
        if (D8::Failed(cube->LockRect(face, level, locked, nullptr, 0)))
            continue;
        // One piece when the pitch is the row size, else row by row, so a
        // padded pitch neither shears the image nor overruns the lock.
        const std::uint64_t edge =
            std::max<std::uint64_t>(1, static_cast<std::uint64_t>(info.edge) >> copy.level);
        // DXT1 rows are rows of blocks: edge 128 has 32 rows of 8192 / 32 = 256 bytes. The edge is
        // at least 1, so rows is never 0.
        const std::uint64_t rows = info.dxt1 ? (edge + 3) / 4 : edge;
        const std::uint64_t rowBytes = copy.size / rows;
        auto* bits = static_cast<std::uint8_t*>(locked.bits);
        if (static_cast<std::uint64_t>(locked.pitch) == rowBytes)
            std::memcpy(bits, data + copy.offset, static_cast<std::size_t>(copy.size));
        else
            for (std::uint64_t row = 0; row < rows; ++row)
                std::memcpy(bits + row * static_cast<std::uint64_t>(locked.pitch),
                            data + copy.offset + row * rowBytes, static_cast<std::size_t>(rowBytes));
        cube->UnlockRect(face, level);
    }
    // The member is set only once the copying is done, so a half-filled cube is never visible
    // through it.
    reflectionCube_ = std::move(cube);
}

}  // namespace RENDER
