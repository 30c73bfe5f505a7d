#pragma once

// Pictures of the game archives shown by the loading screens: the file's bytes
// are decoded by the image codecs and handed to the renderer as the one frame
// of a texture animation of their own (not a shared prototype).

#include <memory>
#include <string>

class TEXTURE_ANIMATION;

// The picture in data (size bytes; name only for messages), or null when the
// bytes are not a picture the codecs can read or no renderer is set up.
std::unique_ptr<TEXTURE_ANIMATION> DecodePicture(const unsigned char* data, int size, const char* name);
// The picture at path in the read file system, or null when the archives do
// not hold it or it cannot be decoded.
std::unique_ptr<TEXTURE_ANIMATION> LoadArchivePicture(const char* path);
// The picture in a file of the disk (the player's screenshots), or null when
// it cannot be read, is larger than kMaxDiskPictureBytes or cannot be decoded.
inline constexpr long long kMaxDiskPictureBytes = 64LL << 20;
std::unique_ptr<TEXTURE_ANIMATION> LoadDiskPicture(const std::string& file);
