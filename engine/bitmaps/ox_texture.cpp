/*
 * Reads and writes the engine's texture files and registers the reader, the writers and the
 * sniffer. BITMAPI_OX1 builds one STORAGE_OX1, whose constructor checks the header, loads all
 * entries and may list one more generic entry that GetPixels decodes on first use. codes_, values_
 * and blocks_ run in parallel by index; only that waiting entry, always the last, has no block
 * yet. The writers share BITMAPO_OX::Write and differ only in the format code they store.
 */
#include "bitmaps/ox_texture.h"

#include <bit>
#include <cstring>

#include "bitmaps/bitmap_exceptions.h"
#include "bitmaps/codec_factory.h"
#include "bitmaps/s3tc.h"
#include "core/base/byte_order.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "vfs/streams/streams.h"

using namespace BITMAPIO;

namespace {

// Header fields go through LoadLE32 and StoreLE32, but pixel blocks are read, handed out and
// written as raw bytes, so their word order is the machine's own.
static_assert(std::endian::native == std::endian::little, "pixel words are stored as they lie in memory");

int disableS3tc = -1;  // -1: not read yet

bool DisableS3tc() {
    if (disableS3tc < 0)
        disableS3tc = CORE::GetBoolSetting("disables3tc", 0) ? 1 : 0;
    return disableS3tc != 0;
}

[[noreturn]] void RaiseLoading(const CORE::STRING& message) {
    OXLIN_THROW(BmpLoadingException(message));
}

bool IsKnownS3TC(ITF code) {
    return code == S3TC_DXT1_A0R8G8B8 || code == S3TC_DXT3_A8R8G8B8 || code == S3TC_DXT5_A8R8G8B8;
}

// Signature (at most 16 characters, up to the zero byte) and magic.
bool HasOxSignature(const unsigned char* header) {
    return CORE::LoadLE32(header + 16) == kOxMagic &&
           std::strncmp(reinterpret_cast<const char*>(header), kOxSignature, sizeof kOxSignature) == 0;
}

// n little-endian words.
CORE::ARRAY<std::uint32_t> ReadWords(VFS::ISTREAM& stream, int n) {
    CORE::ARRAY<unsigned char> bytes(4 * n);
    if (n > 0)
        stream.ReadExactly(bytes.data(), 4 * n);
    CORE::ARRAY<std::uint32_t> words(n);
    for (int i = 0; i < n; ++i) words[i] = CORE::LoadLE32(bytes.data() + 4 * i);
    return words;
}

}  // namespace

// Affects only frames made afterwards: the setting is consulted in the STORAGE_OX1 constructor
// alone.
void RereadDisableS3tcSetting() {
    disableS3tc = -1;
}

// ---- STORAGE_OX1 ----

STORAGE_OX1::STORAGE_OX1(const GCPTR<VFS::ISTREAM>& stream) {
    const CORE::STRING name = stream->GetFullName();
    unsigned char header[kOxHeaderSize];
    stream->ReadExactly(header, sizeof header);
    if (!HasOxSignature(header))
        RaiseLoading(name + ": not a OX file (invalid signature)");
    if (CORE::LoadLE32(header + 20) != kOxRevision)
        RaiseLoading(name + ": file format revision is not OX1 or OX5");
    const std::uint32_t width = CORE::LoadLE32(header + 24), height = CORE::LoadLE32(header + 28);
    if (!IsValidImageSize(width, height))
        RaiseLoading(CORE::STRING().Format("%s: invalid texture size %ux%u", name.c_str(), width, height));
    if (!IsWithinSideLimit(width, height))
        RaiseLoading(CORE::STRING().Format("%s: texture too large (%ux%u, at most %d pixels on a side)",
                                           name.c_str(), width, height, GetMaxBitmapSide()));
    // Must be set before ReadEntries, because CheckEntrySize computes the expected sizes from
    // them.
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    const std::uint32_t count = CORE::LoadLE32(header + 32);
    // Every entry takes 12 bytes of lists: more entries than that cannot be
    // in the file (this also keeps a bad count from sizing the lists).
    const long long remaining = static_cast<long long>(stream->GetSize()) - stream->Tell();
    if (count == 0 || 12LL * count > remaining)
        RaiseLoading(CORE::STRING().Format("%s: invalid number of entries (%u)", name.c_str(), count));
    // The order matters: the lists must be filled before a generic entry can be added, and
    // KeepOnlyGenericPixels may need that added entry to get its pixels.
    ReadEntries(stream, name, static_cast<int>(count));
    AddDecodableGenericEntry();
    if (DisableS3tc())
        KeepOnlyGenericPixels();
}

void STORAGE_OX1::ReadEntries(const GCPTR<VFS::ISTREAM>& stream, const CORE::STRING& name, int count) {
    codes_ = ReadWords(*stream, count);
    values_ = ReadWords(*stream, count);
    const CORE::ARRAY<std::uint32_t> sizes = ReadWords(*stream, count);
    long long remaining = static_cast<long long>(stream->GetSize()) - stream->Tell();
    // All sizes are checked before any block is allocated, each against what the earlier ones
    // leave: with 100 bytes remaining, sizes of 60 and 50 fail at the second, which has only 40.
    for (int i = 0; i < count; ++i) {
        CheckEntrySize(name, i, sizes[i], remaining);
        remaining -= sizes[i];
    }
    blocks_.Resize(count);
    for (int i = 0; i < count; ++i) {
        blocks_[i].Resize(static_cast<int>(sizes[i]));
        if (sizes[i] > 0)
            stream->ReadExactly(blocks_[i].data(), static_cast<int>(sizes[i]));
    }
}

// Generic entries hold exactly width x height pixels and S3TC entries at
// least their blocks (a decoder reads no more); no entry reaches past the
// end of the file.
void STORAGE_OX1::CheckEntrySize(const CORE::STRING& name, int index, std::uint32_t size,
                                 long long remaining) const {
    const ITF code = codes_[index];
    // Stays -1 for a code whose size is not computed here; such an entry only has to fit in the
    // file. A generic 4 x 4 entry must have exactly 64 bytes.
    long long expected = -1;
    bool exact = false;
    if (ItfIsGeneric(code)) {
        expected = 4LL * width_ * height_;
        exact = true;
    } else if (IsKnownS3TC(code)) {
        expected = S3TCDataSize(S3TCKindOf(code), width_, height_);
    }
    const bool fits = size <= remaining;
    const bool matches = expected < 0 || (exact ? size == expected : size >= expected);
    if (fits && matches)
        return;
    RaiseLoading(CORE::STRING().Format("%s: entry %d (%s) has an invalid size (%u bytes)", name.c_str(),
                                       index, GetItfName(code).c_str(), size));
}

void STORAGE_OX1::AddDecodableGenericEntry() {
    const bool alpha = FirstItfHasAlpha(codes_);
    const ITF wanted = alpha ? ITF_A8R8G8B8 : ITF_X8R8G8B8;
    // Stored generic pixels win over decoded ones, so nothing is added when they exist.
    if (LastIndexOf(wanted) >= 0)
        return;
    for (int i = 0; i < codes_.Count(); ++i) {
        const ITF code = codes_[i];
        const bool usable =
            alpha ? code == S3TC_DXT3_A8R8G8B8 || code == S3TC_DXT5_A8R8G8B8 : code == S3TC_DXT1_A0R8G8B8;
        if (!usable)
            continue;
        // codes_ and values_ grow but blocks_ does not, and GetPixels recognises the waiting entry
        // by that. A file with a single DXT1 entry ends up with two codes, two values, one block
        // and s3tcSource_ 0. No other block may be added before the decoding, or the indices would
        // no longer agree.
        s3tcSource_ = i;
        codes_.Add(wanted);
        values_.Add(values_[i]);
        return;
    }
}

// A file with neither generic pixels nor a usable S3TC entry keeps what it has.
void STORAGE_OX1::KeepOnlyGenericPixels() {
    const ITF wanted = FirstItfHasAlpha(codes_) ? ITF_A8R8G8B8 : ITF_X8R8G8B8;
    if (LastIndexOf(wanted) < 0)
        return;
    // Decodes the waiting entry if there is one. The result points into blocks_, so its bytes must
    // be copied before blocks_ is emptied below.
    const PIXEL_BUFFER pixels = GetPixels(wanted);
    CORE::ARRAY<unsigned char> copy;
    copy.AssignRange(pixels.Bytes(), pixels.Bytes() + pixels.ByteCount());
    // The value list's last value, whichever entry the pixels came from (0
    // when they were just decoded into the added entry).
    const std::uint32_t value = values_[values_.Count() - 1];
    blocks_.Resize(0);
    blocks_.Add(std::move(copy));
    codes_ = ITF_ARRAY{wanted};
    values_ = CORE::ARRAY<std::uint32_t>{value};
    s3tcSource_ = -1;
}

int STORAGE_OX1::LastIndexOf(ITF code) const {
    // Searches from the end, so the last of several entries with the same code counts.
    for (int i = codes_.Count() - 1; i >= 0; --i) {
        if (codes_[i] == code)
            return i;
    }
    return -1;
}

// For the added generic entry this is the value copied from its S3TC entry until GetPixels has
// decoded it, and 0 from then on.
std::uint32_t STORAGE_OX1::GetFormatValue(ITF code) {
    const int index = LastIndexOf(code);
    return index >= 0 ? values_[index] : 0;
}

PIXEL_BUFFER STORAGE_OX1::GetPixels(ITF code) {
    const int index = LastIndexOf(code);
    if (index < 0)
        return {};
    if (index >= blocks_.Count()) {
        // The waiting generic entry: decode it once.
        if (s3tcSource_ < 0)
            return {};
        const CORE::ARRAY<unsigned char>& source = blocks_[s3tcSource_];
        CORE::ARRAY<unsigned char> decoded;
        // Decodes into a separate array that joins blocks_ only on success; after a failure the
        // entry is still waiting and the next call tries again.
        if (!DecodeS3TCToARGB(width_, height_, codes_[s3tcSource_], source.data(), source.Count(), decoded))
            return {};
        blocks_.Add(std::move(decoded));
        values_[index] = 0;
        s3tcSource_ = -1;
    }
    const CORE::ARRAY<unsigned char>& block = blocks_[index];
    // Points into the frame's own block without copying, so the frame must outlive the use of the
    // buffer.
    return PIXEL_BUFFER(block.begin(), block.end());
}

// ---- reader, writers, sniffer ----

bool BITMAPI_OX1::Read(const GCPTR<VFS::ISTREAM>& stream) {
    name_ = stream->GetFullName();
    try {
        // A constructor that throws leaves frames_ unchanged, so a false result comes without a
        // frame. Exceptions other than the two types caught below pass to the caller.
        GCPTR<ONE_FRAME3> frame = new STORAGE_OX1(stream);
        frames_.Add(frame);
    } catch (const CORE::IOException&) {
        return false;
    } catch (const BmpLoadingException&) {
        return false;
    }
    succeeded_ = 1;
    return true;
}

void BITMAPO_OX::Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height, const PIXEL_BUFFER& pixels) {
    if (!IsValidImageSize(width, height) || pixels.PixelCount() != static_cast<long long>(width) * height) {
        RaiseLoading(CORE::STRING().Format("%s: %lld pixels do not make a %dx%d image",
                                           stream->GetFullName().c_str(),
                                           static_cast<long long>(pixels.PixelCount()), width, height));
    }
    const int size = width * height * 4;
    // The 36-byte header and three one-word lists put 48 bytes before the pixels: a 2 x 2 image
    // adds 16 and makes a file of 64.
    unsigned char header[kOxHeaderSize];
    std::memcpy(header, kOxSignature, sizeof kOxSignature);
    CORE::StoreLE32(header + 16, kOxMagic);
    CORE::StoreLE32(header + 20, kOxRevision);
    CORE::StoreLE32(header + 24, static_cast<std::uint32_t>(width));
    CORE::StoreLE32(header + 28, static_cast<std::uint32_t>(height));
    CORE::StoreLE32(header + 32, 1);
    unsigned char code[4], value[4], length[4];
    // The stored code is all that tells the two formats apart; the top byte of each pixel is
    // written unchanged even for ITF_X8R8G8B8.
    CORE::StoreLE32(code, code_);
    CORE::StoreLE32(value, 0);
    CORE::StoreLE32(length, static_cast<std::uint32_t>(size));
    stream->Write(header, sizeof header);
    stream->Write(code, sizeof code);
    stream->Write(value, sizeof value);
    stream->Write(length, sizeof length);
    if (size >= 4)
        stream->Write(pixels.first, size);
}

GCPTR<BITMAPI3> OX1_SNIFFER::Open(const CORE::STRING&, const GCPTR<VFS::ISTREAM>& stream,
                                  const unsigned char* header, int count) {
    // The length test comes first, since the checks after it read fields up to the header's end.
    if (count < kOxHeaderSize || !HasOxSignature(header))
        return nullptr;
    if (CORE::LoadLE32(header + 20) != kOxRevision || CORE::LoadLE32(header + 24) == 0 ||
        CORE::LoadLE32(header + 28) == 0)
        return nullptr;
    GCPTR<BITMAPI3> reader = new BITMAPI_OX1();
    // Read takes the header from the stream again, so the stream must stand at the start of the
    // file here, whatever was read to fill header. A file that fails the full checks is declined
    // with nullptr, not an exception.
    if (!reader->Read(stream))
        return nullptr;
    return reader;
}

// ---- registration ----

namespace {

// Both reader factories create the same class, because the format comes from the codes in the file
// and not from the name it was opened under.
class iOX1_FACTORY : public READER3_FACTORY<BITMAPI_OX1> {
public:
    iOX1_FACTORY() : READER3_FACTORY("OX1", {"OX1"}) {}
};
class iOX5_FACTORY : public READER3_FACTORY<BITMAPI_OX1> {
public:
    iOX5_FACTORY() : READER3_FACTORY("OX5", {"OX5"}) {}
};
class oOX1_FACTORY : public WRITER_FACTORY<BITMAPO_OX1> {
public:
    oOX1_FACTORY() : WRITER_FACTORY("OX1", {"OX1"}) {}
};
class oOX5_FACTORY : public WRITER_FACTORY<BITMAPO_OX5> {
public:
    oOX5_FACTORY() : WRITER_FACTORY("OX5", {"OX5"}) {}
};

// The constructor does the registering; the object itself holds nothing.
struct OX1_SNIFFER_CREATOR {
    OX1_SNIFFER_CREATOR() { RegisterBitmapSniffer(new OX1_SNIFFER()); }
};

WAKEUP<iOX1_FACTORY, 0> ox1ReaderFactory;
WAKEUP<iOX5_FACTORY, 0> ox5ReaderFactory;
WAKEUP<oOX1_FACTORY, 0> ox1WriterFactory;
WAKEUP<oOX5_FACTORY, 0> ox5WriterFactory;
WAKEUP<OX1_SNIFFER_CREATOR, 0> ox1SnifferCreator;

}  // namespace
