#include "setup/render_settings.h"

#include <algorithm>

#include "setup/stream_fields.h"
#include "vfs/streams.h"

void TEXTURE_FILTER_SETTINGS::LimitToCaps(const RENDER::CAPS& caps) {
    tripleBuffering = tripleBuffering && caps.tripleBuffering;
    vsync = vsync && caps.vsync;
    stencilBuffer = stencilBuffer && caps.stencilBuffer;
    lockableBackBuffer = lockableBackBuffer && caps.lockableBackBuffer;
    s3tc = s3tc && caps.s3tc;
    reflectionsAndPhong = reflectionsAndPhong && caps.reflectionsAndPhong;
    glossiness = glossiness && caps.glossiness;
    eyeDistanceFog = eyeDistanceFog && caps.eyeDistanceFog;
    maxTextureSize = std::max(std::min(maxTextureSize, caps.maxTextureSize), 4);
    maxTextureUnits = std::max(std::min(maxTextureUnits, caps.maxTextureUnits), 1);
    maxVertexLights = std::max(std::min(maxVertexLights, caps.maxVertexLights), 0);
    maxAnisotropy = std::min(maxAnisotropy, caps.maxAnisotropy);
}

void TEXTURE_FILTER_SETTINGS::Write(VFS::OSTREAM& stream) const {
    using namespace SETTINGS_STREAM;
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

void TEXTURE_FILTER_SETTINGS::Read(VFS::ISTREAM& stream) {
    using namespace SETTINGS_STREAM;
    if (ReadInt32(stream) != kStoredMagic) {
        *this = TEXTURE_FILTER_SETTINGS();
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
    valid = 1;
}
