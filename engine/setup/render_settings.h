#pragma once

// Render records shared by the setup pages, the "Video" settings stream and
// the render front-end (engine/scene, which builds on this module): the
// texture filters, the device capability record, a display mode and the
// requested render settings with their 33-byte stored form.

#include "core/containers/array.h"

namespace VFS {
class ISTREAM;
class OSTREAM;
}  // namespace VFS

namespace RENDER {

enum TEXTUREFILTER : int {
    TEXTUREFILTER_NEAREST = 0,
    TEXTUREFILTER_LINEAR = 1,
    TEXTUREFILTER_NEAREST_MIPMAP_NEAREST = 2,
    TEXTUREFILTER_LINEAR_MIPMAP_NEAREST = 3,
    TEXTUREFILTER_NEAREST_MIPMAP_LINEAR = 4,
    TEXTUREFILTER_LINEAR_MIPMAP_LINEAR = 5,
};

// What a render device can do. A fresh record: no switches, texture size 256,
// one texture unit, anisotropy 1.0, no vertex lights, no filters.
struct CAPS {
    int leading = 0;
    int tripleBuffering = 0;
    int vsync = 0;
    int stencilBuffer = 0;
    int lockableBackBuffer = 0;
    int s3tc = 0;
    int reflectionsAndPhong = 0;
    int glossiness = 0;
    int maxTextureSize = 256;
    int maxTextureUnits = 1;
    float maxAnisotropy = 1.0f;
    int maxVertexLights = 0;
    int eyeDistanceFog = 0;
    // TEXTUREFILTER values the device supports.
    CORE::ARRAY<int> filters;
};

// One display mode of a render interface.
struct DISPLAY_MODE {
    int width = 0;
    int height = 0;
    int depth = 0;
    int refreshRate = 0;
    int reserved = 0;
};

// The render settings the program asks for (defaults: every switch on,
// limits 666666, anisotropy 1.0, filter LINEAR_MIPMAP_LINEAR).
struct SETTINGS {
    static constexpr int kStoredMagic = 666;
    static constexpr int kStoredSize = 33;

    int valid = 1;
    int tripleBuffering = 1;
    int vsync = 1;
    int stencilBuffer = 1;
    int lockableBackBuffer = 1;
    int s3tc = 1;
    int reflectionsAndPhong = 1;
    int glossiness = 1;
    int maxTextureSize = 666666;
    int maxTextureUnits = 666666;
    float maxAnisotropy = 1.0f;
    int eyeDistanceFog = 1;
    int textureFilter = TEXTUREFILTER_LINEAR_MIPMAP_LINEAR;
    int maxVertexLights = 666666;
    int force16BitTextures = 0;

    // Brings the record within the device: every switch ANDed with its
    // capability; texture size min(max(s, 4), cap), texture units
    // min(max(s, 1), cap), vertex lights min(max(s, 0), cap), anisotropy
    // min(max(s, 1.0), cap); a filter the device does not list becomes the
    // list's first (kept when the list is empty).
    void ClampToCaps(const CAPS& caps);

    // The stored form: int32 666, eight switch bytes (triple buffering, VSync,
    // stencil, lockable back buffer, S3TC, reflections and Phong, glossiness,
    // eye-distance fog), int32 texture size, int32 texture units, int32 vertex
    // lights, float32 anisotropy, int32 filter, one byte 16-bit textures.
    void Write(VFS::OSTREAM& stream) const;
    // Reads the same form and sets the valid flag; when the first word is not
    // 666 the record takes its defaults and nothing more is read. A short
    // stream raises CORE::IOException.
    void Read(VFS::ISTREAM& stream);
};

}  // namespace RENDER
