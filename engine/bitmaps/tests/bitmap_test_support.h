/*
 * Lets the codec tests build image files as plain byte vectors, put them into the virtual file
 * system and compare decoded pixels as 32-bit words. The builders append to or return such
 * vectors, so a test can nest them: pixels become bytes, bytes become an OX entry, and the
 * finished file goes to a path from which the codecs open it.
 */
#pragma once

// Helpers shared by the image-codec tests: memory files and OX files built
// field by field.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bitmaps/ox_texture.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs/tests/vfs_test_support.h"
#include "vfs/vfs.h"

namespace BITMAPS_TEST {

using BYTES = std::vector<unsigned char>;

using VFS_TEST::MessageOf;

inline void WriteMemFile(const std::string& path, const BYTES& bytes) {
    GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(path.c_str(), VFS::CREATE_PATH);
    // An empty file is still created, but Write is passed over, since data() of an empty vector
    // may be null.
    if (!bytes.empty())
        out->Write(bytes.data(), static_cast<int>(bytes.size()));
    out->Close();
}

inline BYTES ReadMemFile(const std::string& path) {
    GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(path.c_str());
    BYTES bytes(static_cast<size_t>(in->GetSize()));
    if (!bytes.empty())
        in->ReadExactly(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

inline void PutLE32(BYTES& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// One pixel format of an OX file. Its parts are stored apart: the codes, values and sizes of all
// entries come before the first data byte.
struct OX_ENTRY {
    std::uint32_t code;
    std::uint32_t value;
    BYTES data;
};

// An OX file; sizeOverride (when not empty) replaces the stored sizes.
inline BYTES MakeOxFile(std::uint32_t width, std::uint32_t height, const std::vector<OX_ENTRY>& entries,
                        std::vector<std::uint32_t> sizeOverride = {}) {
    // The fixed part takes 36 bytes and each entry adds 12 before the data, so one 1 x 1 entry of
    // 32 bits gives 36 + 12 + 4 = 52 bytes. A non-empty sizeOverride needs a size for each entry,
    // as it is indexed by entry.
    BYTES out(BITMAPIO::kOxSignature, BITMAPIO::kOxSignature + 16);
    PutLE32(out, BITMAPIO::kOxMagic);
    PutLE32(out, BITMAPIO::kOxRevision);
    PutLE32(out, width);
    PutLE32(out, height);
    PutLE32(out, static_cast<std::uint32_t>(entries.size()));
    for (const OX_ENTRY& entry : entries) PutLE32(out, entry.code);
    for (const OX_ENTRY& entry : entries) PutLE32(out, entry.value);
    for (size_t i = 0; i < entries.size(); ++i)
        PutLE32(out,
                sizeOverride.empty() ? static_cast<std::uint32_t>(entries[i].data.size()) : sizeOverride[i]);
    for (const OX_ENTRY& entry : entries) out.insert(out.end(), entry.data.begin(), entry.data.end());
    return out;
}

inline BYTES PixelBytes(const std::vector<std::uint32_t>& pixels) {
    BYTES out;
    for (std::uint32_t p : pixels) PutLE32(out, p);
    return out;
}

// A DXT1 colour part: colours c0 and c1, every pixel using index.
inline BYTES Dxt1Block(std::uint16_t c0, std::uint16_t c1, unsigned index) {
    // 0x55 repeats a two-bit index (0 to 3) for the four pixels of a row: index 2 gives 0xAA.
    const unsigned char row = static_cast<unsigned char>(index * 0x55);
    return {static_cast<unsigned char>(c0),
            static_cast<unsigned char>(c0 >> 8),
            static_cast<unsigned char>(c1),
            static_cast<unsigned char>(c1 >> 8),
            row,
            row,
            row,
            row};
}

// A DXT5 block: alphas a0, a1 with every alpha index 0, then the colour part.
inline BYTES Dxt5Block(unsigned char a0, unsigned char a1, const BYTES& colorPart) {
    BYTES block{a0, a1, 0, 0, 0, 0, 0, 0};
    block.insert(block.end(), colorPart.begin(), colorPart.end());
    return block;
}

inline std::vector<std::uint32_t> Words(const BITMAPIO::PIXEL_BUFFER& buffer) {
    return std::vector<std::uint32_t>(buffer.Pixels(), buffer.Pixels() + buffer.PixelCount());
}

}  // namespace BITMAPS_TEST
