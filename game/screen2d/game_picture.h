#pragma once

// Pictures the game shows. Its own pictures (loading pictures, cursors,
// key-help arrows, map icons) are files of the program's folder, which the
// file system's root mounts: the engine's texture loader loads and shares
// them by their paths. The player's screenshots are files of the disk outside
// the game's data: decoded by the image codecs and handed to the renderer as
// the one frame of a texture animation of their own, so that they stay out of
// the texture loader's prototype cache (kept to the end of the program).

#include <memory>
#include <string>

class TEXTURE_ANIMATION;

// A new instance of the picture with colour and alpha files (either may be
// empty) through the texture loader, or null without a renderer or when the
// files are missing or unreadable.
TEXTURE_ANIMATION* LoadGamePicture(const char* colour, const char* alpha);

// The picture in data (size bytes; name only for messages), or null when the
// bytes are not a picture the codecs can read or no renderer is set up.
std::unique_ptr<TEXTURE_ANIMATION> DecodePicture(const unsigned char* data, int size, const char* name);
// The picture in a file of the disk (the player's screenshots), or null when
// it cannot be read, is larger than kMaxDiskPictureBytes or cannot be decoded.
inline constexpr long long kMaxDiskPictureBytes = 64LL << 20;
std::unique_ptr<TEXTURE_ANIMATION> LoadDiskPicture(const std::string& file);
