#pragma once

// OX1 and OX5: the engine's own texture files. One image stored in one or
// more pixel formats at once (for example 32-bit pixels and S3TC blocks).
// The writers store one generic entry: ITF_X8R8G8B8 (OX1) or ITF_A8R8G8B8
// (OX5); the reader reads both, and its sniffer recognises the file by its
// header whatever its extension.
//
// Layout (little-endian 32-bit fields): the 16-byte signature "Oxlin Texture
// 6" + a zero byte, magic 0xEBCED1AB, revision 1, width, height, n, then n
// ITF codes, n format values, n data sizes, then the data of each entry in
// order without gaps.

#include <cstdint>

#include "bitmaps/bitmap.h"

namespace BITMAPIO {

inline constexpr char kOxSignature[16] = "Oxlin Texture 6";
inline constexpr std::uint32_t kOxMagic = 0xEBCED1ABu;
inline constexpr std::uint32_t kOxRevision = 1;
inline constexpr int kOxHeaderSize = 36;

}  // namespace BITMAPIO

// The frame of an OX file. When the file has no entry in the wanted generic
// format (ITF_A8R8G8B8 when its first entry has alpha, else ITF_X8R8G8B8)
// but an S3TC entry usable for it (DXT3 or DXT5 with alpha, DXT1 without),
// the generic format is listed as a last entry without data and decoded from
// the S3TC entry when first asked for. With the setting "disables3tc" on
// (read once per run) the frame keeps only its generic pixels.
class STORAGE_OX1 : public BITMAPIO::ONE_FRAME3 {
public:
    // Reads the file from the stream. Raises BmpLoadingException for a bad
    // header or entry and CORE::IOException for a short file.
    explicit STORAGE_OX1(const GCPTR<VFS::ISTREAM>& stream);

    // The value of the last entry with that code; 0 when none.
    std::uint32_t GetFormatValue(ITF code) override;
    int GetWidth() override { return width_; }
    int GetHeight() override { return height_; }
    const ITF_ARRAY& GetFormats() override { return codes_; }
    // The data of the last entry with that code (decoding the waiting
    // generic entry first); {null, null} when none.
    BITMAPIO::PIXEL_BUFFER GetPixels(ITF code) override;

private:
    void ReadEntries(const GCPTR<VFS::ISTREAM>& stream, const CORE::STRING& name, int count);
    void CheckEntrySize(const CORE::STRING& name, int index, std::uint32_t size, long long remaining) const;
    void AddDecodableGenericEntry();
    void KeepOnlyGenericPixels();
    int LastIndexOf(ITF code) const;

    CORE::ARRAY<CORE::ARRAY<unsigned char>> blocks_;
    int width_ = 0;
    int height_ = 0;
    ITF_ARRAY codes_;
    CORE::ARRAY<std::uint32_t> values_;
    int s3tcSource_ = -1;  // entry the waiting generic entry decodes from
};

// Reader of OX1 and OX5 files: one STORAGE_OX1 frame.
class BITMAPI_OX1 : public BITMAPIO::BITMAPI3 {
public:
    bool Read(const GCPTR<VFS::ISTREAM>& stream) override;
};

// Writes one generic entry of the pixels. Refuses (BmpLoadingException) a
// pixel buffer that does not hold exactly width x height pixels.
class BITMAPO_OX : public BITMAPIO::BITMAPO {
public:
    void Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
               const BITMAPIO::PIXEL_BUFFER& pixels) override;

protected:
    explicit BITMAPO_OX(ITF code) : code_(code) {}

private:
    ITF code_;
};

class BITMAPO_OX1 : public BITMAPO_OX {
public:
    BITMAPO_OX1() : BITMAPO_OX(ITF_X8R8G8B8) {}
};

class BITMAPO_OX5 : public BITMAPO_OX {
public:
    BITMAPO_OX5() : BITMAPO_OX(ITF_A8R8G8B8) {}
};

// Recognises OX files of any extension (priority 666): at least 36 header
// bytes, magic, signature, revision 1, non-zero width and height.
class OX1_SNIFFER : public BITMAPIO::BITMAP_SNIFFER {
public:
    int GetPriority() override { return 666; }
    bool AcceptsExtension(const CORE::STRING&) override { return true; }
    GCPTR<BITMAPIO::BITMAPI3> Open(const CORE::STRING& extension, const GCPTR<VFS::ISTREAM>& stream,
                                   const unsigned char* header, int count) override;
};

// Forgets the kept "disables3tc" value: the next OX file reads it again.
void RereadDisableS3tcSetting();
