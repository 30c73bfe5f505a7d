/*
 * Fits requested render settings to a device's abilities, and stores or loads them as a fixed run
 * of fields. The stored form carries no field names, so Write and Read must keep the same fields,
 * widths and order.
 */
#include "setup/render_settings.h"

#include <algorithm>

#include "setup/stream_fields.h"
#include "vfs/streams/streams.h"

namespace RENDER {

void SETTINGS::ClampToCaps(const CAPS& caps) {
    // Logical AND also reduces each switch to 0 or 1: a request of 2 with a capability of 4 gives
    // 1.
    tripleBuffering = tripleBuffering && caps.tripleBuffering;
    vsync = vsync && caps.vsync;
    stencilBuffer = stencilBuffer && caps.stencilBuffer;
    lockableBackBuffer = lockableBackBuffer && caps.lockableBackBuffer;
    s3tc = s3tc && caps.s3tc;
    reflectionsAndPhong = reflectionsAndPhong && caps.reflectionsAndPhong;
    glossiness = glossiness && caps.glossiness;
    eyeDistanceFog = eyeDistanceFog && caps.eyeDistanceFog;
    // The cap is applied last and so wins over the lower bound. With a cap of 2048, a request of 2
    // becomes 4 and 666666 becomes 2048.
    maxTextureSize = std::min(std::max(maxTextureSize, 4), caps.maxTextureSize);
    maxTextureUnits = std::min(std::max(maxTextureUnits, 1), caps.maxTextureUnits);
    maxVertexLights = std::min(std::max(maxVertexLights, 0), caps.maxVertexLights);
    maxAnisotropy = std::min(std::max(maxAnisotropy, 1.0f), caps.maxAnisotropy);
    const bool listed =
        std::find(caps.filters.begin(), caps.filters.end(), textureFilter) != caps.filters.end();
    if (!listed && !caps.filters.IsEmpty())
        textureFilter = caps.filters[0];
}

void SETTINGS::Write(VFS::OSTREAM& stream) const {
    using namespace SETTINGS_STREAM;
    // The sizes add up to kStoredSize: 4 + 8 + 3 * 4 + 4 + 4 + 1 = 33. The valid flag is not
    // stored.
    WriteInt32(stream, kStoredMagic);
    for (int flag : {tripleBuffering, vsync, stencilBuffer, lockableBackBuffer, s3tc, reflectionsAndPhong,
                     glossiness, eyeDistanceFog})
        WriteByte(stream, flag != 0);
    WriteInt32(stream, maxTextureSize);
    WriteInt32(stream, maxTextureUnits);
    WriteInt32(stream, maxVertexLights);
    WriteFloat(stream, maxAnisotropy);
    WriteInt32(stream, textureFilter);
    WriteByte(stream, force16BitTextures != 0);
}

void SETTINGS::Read(VFS::ISTREAM& stream) {
    using namespace SETTINGS_STREAM;
    if (ReadInt32(stream) != kStoredMagic) {
        *this = SETTINGS();
        return;
    }
    for (int* flag : {&tripleBuffering, &vsync, &stencilBuffer, &lockableBackBuffer, &s3tc,
                      &reflectionsAndPhong, &glossiness, &eyeDistanceFog})
        *flag = ReadByte(stream);
    maxTextureSize = ReadInt32(stream);
    maxTextureUnits = ReadInt32(stream);
    maxVertexLights = ReadInt32(stream);
    maxAnisotropy = ReadFloat(stream);
    textureFilter = ReadInt32(stream);
    force16BitTextures = ReadByte(stream);
    // Set last, so a read that raises part way leaves the flag as it was.
    valid = 1;
}

}  // namespace RENDER
