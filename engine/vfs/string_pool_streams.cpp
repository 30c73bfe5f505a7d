/*
 * Carries class names and a string pool along with a file's bytes by wrapping an inner stream, and
 * plugs both wrappers into the stream openers during static initialization. The reader loads the
 * inner content into content_ when built, tries the binary form, then the text form, and otherwise
 * treats everything as data; Read and Skip then move position_ over that block. The writer gathers
 * names, pool and bytes until Close, which chooses between a header and the inner stream's own
 * storage by the capability bits. A layout change in BinaryHeader or TextHeader needs its
 * counterpart in ReadBinaryHeader or ReadTextHeader.
 */
#include "vfs/string_pool_streams.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "vfs/exceptions.h"
#include "vfs/input_streams.h"
#include "vfs/stream_openers.h"
#include "vfs/string_pool_codec.h"
#include "vfs/volume6b/le_bytes.h"

namespace VFS {

namespace {

constexpr char BINARY_TAG[] = "//O6BF1 ";
constexpr char TEXT_TAG1[] = "//O6TF1 ";
constexpr char TEXT_TAG2[] = "//O6TF2 ";
constexpr int TAG_SIZE = 8;
// The tag and the two uint32 counts: 8 + 4 + 4.
constexpr int BINARY_FIXED_SIZE = 16;
// Smallest files that can hold a binary or a text header.
constexpr int BINARY_MIN_SIZE = 20;
// The tag, two empty quoted names with a space between them, and CR LF: 8 + 5 + 2 = 15.
constexpr int TEXT_MIN_SIZE = 15;
// Enough for the class names of either form (header-only reading).
constexpr int HEADER_PREFIX = 2048;
// Loading moves at most CHUNK bytes at a time; a reader sets aside at most
// TRUSTED_RESERVE bytes for a size it has not seen arrive; the writer grows
// its block by at least WRITER_GROWTH bytes.
constexpr int CHUNK = 1 << 20;
constexpr int TRUSTED_RESERVE = 64 << 20;
constexpr int WRITER_GROWTH = 2097152;

// Both wrappers add these bits to the inner word and ReadFileClasses tests them, so a stream that
// is already wrapped is not wrapped again there.
constexpr std::uint32_t NATIVE_BOTH = NATIVE_STRING_POOLS | NATIVE_CLASS_NAMES;

// Low byte first whatever the host's byte order: 300 becomes 2C 01 00 00.
void AppendLittle32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

// Leaves the cursor where it is, so ReadTextHeader can try one tag after the other at the same
// place. The length test comes first because memcmp would otherwise read past a short block.
bool HasTag(BYTE_CURSOR& in, const char* tag) {
    return in.Left() >= TAG_SIZE && std::memcmp(in.Position(), tag, TAG_SIZE) == 0;
}

// Reads up to the closing quote of a class name; false when the quote does
// not come within the limit.
bool ReadClassName(BYTE_CURSOR& in, CORE::STRING& out) {
    std::string name;
    unsigned char byte;
    while (in.Get(byte)) {
        if (byte == '"') {
            out = CORE::STRING::FromBytes(static_cast<int>(name.size()), name.data());
            return true;
        }
        // Tested after the quote: a name of exactly TEXT_CLASS_NAME_LIMIT bytes still passes when
        // its quote comes next, and one byte more fails.
        if (static_cast<int>(name.size()) == TEXT_CLASS_NAME_LIMIT)
            return false;
        name += static_cast<char>(byte);
    }
    return false;
}

// "class" "class6" CR LF after a text tag.
bool ReadClassNameLine(BYTE_CURSOR& in, CORE::STRING& className, CORE::STRING& className6) {
    // Stops at the first mismatch, when className may already be filled. ReadTextHeader therefore
    // passes locals and stores them after success.
    return in.Expect('"') && ReadClassName(in, className) && in.Expect(' ') && in.Expect('"') &&
           ReadClassName(in, className6) && in.Expect('\r') && in.Expect('\n');
}

// ---- writing ----

void RefuseUnlessBinary(const CORE::STRING& text, const CORE::STRING& name) {
    if (text.Length() > BINARY_POOL_STRING_LIMIT) {
        RaiseIOError("%s: \"%s\": string is too long for a binary string pool (%d characters, at most %d)",
                     name.c_str(), MessageExcerpt(text.c_str()).c_str(), text.Length(),
                     BINARY_POOL_STRING_LIMIT);
    }
}

// Text class names have no escapes, so a quote inside one would end it early in ReadClassName.
void RefuseUnlessTextClassName(const CORE::STRING& text, const CORE::STRING& name) {
    if (text.Length() > TEXT_CLASS_NAME_LIMIT || text.Find('"') >= 0) {
        RaiseIOError(
            "%s: \"%s\": class name cannot be stored in a text header (at most %d characters, no quote)",
            name.c_str(), MessageExcerpt(text.c_str()).c_str(), TEXT_CLASS_NAME_LIMIT);
    }
}

std::string BinaryHeader(int dataLength, const CORE::STRING& className, const CORE::STRING& className6,
                         const STRING_ARRAY& pool, const CORE::STRING& name) {
    RefuseUnlessBinary(className, name);
    RefuseUnlessBinary(className6, name);
    for (const CORE::STRING& text : pool) RefuseUnlessBinary(text, name);
    std::string header(BINARY_TAG, TAG_SIZE);
    AppendLittle32(header, static_cast<std::uint32_t>(dataLength));
    AppendLittle32(header, static_cast<std::uint32_t>(pool.Count()));
    AppendBinaryPoolString(header, className);
    AppendBinaryPoolString(header, className6);
    for (const CORE::STRING& text : pool) AppendBinaryPoolString(header, text);
    return header;
}

// "//O6TF1 " without a pool, "//O6TF2 " with one.
std::string TextHeader(const CORE::STRING& className, const CORE::STRING& className6,
                       const STRING_ARRAY* pool, const CORE::STRING& name) {
    RefuseUnlessTextClassName(className, name);
    RefuseUnlessTextClassName(className6, name);
    std::string header(pool ? TEXT_TAG2 : TEXT_TAG1, TAG_SIZE);
    header += '"';
    header += className.c_str();
    header += "\" \"";
    header += className6.c_str();
    header += "\"\r\n";
    if (!pool)
        return header;
    header += "{\r\n";
    for (int i = 0; i < pool->Count(); ++i) {
        header += "  \"";
        WriteQuotedPoolString(header, (*pool)[i], name);
        // The reader's loop reacts to quotes and the closing brace alone, so it passes over the
        // comma, the index and the line end. An entry's number comes from its place in the block,
        // not from the index written here.
        header += CORE::STRING().Format(",   // %d\r\n", i).c_str();
    }
    header += "}\r\n";
    return header;
}

// Plugs the string-pool streams into the stream openers.
[[maybe_unused]] const bool registered = [] {
    STREAM_LAYERS& layers = StreamLayers();
    layers.openStringPoolReader = [](const GCPTR<ISTREAM>& inner) {
        return GCPTR<ISTREAM>(new ISTREAM_SP(inner, 0));
    };
    layers.openStringPoolWriter = [](const GCPTR<OSTREAM>& inner) {
        return GCPTR<OSTREAM>(new OSTREAM_SP(inner));
    };
    return true;
}();

}  // namespace

// ---- ISTREAM_SP ----

ISTREAM_SP::ISTREAM_SP(const GCPTR<ISTREAM>& inner, int headerOnly) : inner_(inner) {
    const std::uint32_t capabilities = inner_->GetCapabilities();
    const bool nativePools = capabilities & NATIVE_STRING_POOLS;
    const bool nativeNames = capabilities & NATIVE_CLASS_NAMES;
    const std::int64_t innerSize = inner_->GetSize();
    // The minimum sizes below are compared with the whole inner size, but loading starts at the
    // current position. A position past the size gives 0 instead of a negative count.
    const std::int64_t remaining = std::max<std::int64_t>(0, innerSize - inner_->Tell());
    // The longest text class line, with two names of 511 bytes, takes 8 + 513 + 1 + 513 + 2 = 1037
    // bytes and so fits in the 2048-byte prefix. A prefix may come up short; a full load may not.
    if (headerOnly)
        Load(std::min<std::int64_t>(remaining, HEADER_PREFIX), false);
    else
        Load(remaining, true);

    // A reader that returns false must leave the names and the pool untouched, since the next
    // attempt starts from the same fields. The binary form is not looked for where the inner
    // stream keeps pools, nor the text form where it keeps names; Close follows the same rule when
    // it picks a form.
    if (innerSize >= BINARY_MIN_SIZE && !nativePools && ReadBinaryHeader(innerSize, headerOnly))
        return;
    if (innerSize >= TEXT_MIN_SIZE && !nativeNames && ReadTextHeader(headerOnly, nativePools))
        return;
    // no header: the whole content is data
    if (headerOnly)
        return;
    if (nativePools)
        inner_->GetPoolStrings(pool_);
    if (nativeNames) {
        className_ = inner_->GetFolderClass();
        className6_ = inner_->GetFolderClass6();
    }
    SetData(content_.data(), content_.Count());
}

void ISTREAM_SP::Load(std::int64_t count, bool exact) {
    // The size may be promised by a damaged compressed header: at most
    // TRUSTED_RESERVE bytes are set aside before the data comes, then the
    // block doubles as it arrives.
    content_.Reserve(static_cast<int>(std::min<std::int64_t>(count, TRUSTED_RESERVE)));
    int done = 0;
    while (done < count) {
        const int piece = static_cast<int>(std::min<std::int64_t>(count - done, CHUNK));
        if (done + piece > content_.Capacity()) {
            // Reserve is given the room wanted beyond the current count. For 200 MiB the block is
            // asked to hold 64, then 128, then 200 MiB; the 64-bit product keeps the doubling from
            // overflowing int.
            const std::int64_t target = std::min<std::int64_t>(count, 2LL * done);
            content_.Reserve(static_cast<int>(target - done));
        }
        content_.Resize(done + piece);
        // A negative result counts as no bytes, so done cannot go backwards.
        const int got = std::max(0, inner_->Read(content_.data() + done, piece));
        done += got;
        if (got != piece) {
            // Cuts off the unfilled part of the piece, which the header readers would otherwise
            // take for file content.
            content_.Resize(done);
            if (exact)
                RaiseShortRead(GetFullName(), static_cast<int>(count), done, GetFileSystemName(), 156);
            return;
        }
    }
}

bool ISTREAM_SP::ReadBinaryHeader(std::int64_t innerSize, bool headerOnly) {
    BYTE_CURSOR in(content_.begin(), content_.end());
    if (in.Left() < BINARY_FIXED_SIZE || !HasTag(in, BINARY_TAG))
        return false;
    const unsigned char* fixed = in.Take(BINARY_FIXED_SIZE);
    const std::int64_t dataLength = VFS6B::LoadU32(fixed + 8);
    const std::int64_t poolCount = VFS6B::LoadU32(fixed + 12);
    // Charges two bytes for each pool string, in 64 bits so that counts near 4,294,967,295 cannot
    // overflow. With 5 data bytes and 3 strings the file needs 5 + 6 + 20 = 31 bytes. The test
    // also bounds the pool loop and keeps dataLength within int for the cast below.
    if (dataLength + 2 * poolCount + BINARY_MIN_SIZE > innerSize)
        return false;
    CORE::STRING className, className6;
    if (!ReadBinaryPoolString(in, className) || !ReadBinaryPoolString(in, className6))
        return false;
    // Header-only reading stops after the names, because the loaded prefix may end inside the
    // pool.
    if (!headerOnly) {
        // Collected in a local, so that an unreadable string rejects the header with pool_ still
        // empty.
        STRING_ARRAY pool;
        for (std::int64_t i = 0; i < poolCount; ++i) {
            CORE::STRING text;
            if (!ReadBinaryPoolString(in, text))
                return false;
            pool.Add(text);
        }
        // Bytes beyond dataLength are accepted but do not become part of the data.
        if (in.Left() < dataLength)
            return false;
        pool_ = std::move(pool);
        SetData(in.Position(), static_cast<int>(dataLength));
    }
    className_ = className;
    className6_ = className6;
    return true;
}

bool ISTREAM_SP::ReadTextHeader(bool headerOnly, bool nativePools) {
    BYTE_CURSOR in(content_.begin(), content_.end());
    const bool withPool = HasTag(in, TEXT_TAG2);
    if (!withPool && !HasTag(in, TEXT_TAG1))
        return false;
    in.Take(TAG_SIZE);
    CORE::STRING className, className6;
    if (!ReadClassNameLine(in, className, className6))
        return false;
    const CORE::STRING name = GetFullName();
    // Comes after the class-name line has parsed: a file that merely begins with the tag and goes
    // on differently is still plain data, not an error.
    if (withPool && nativePools)
        RaiseIOError("%s: valid TF2 on SP-powered FS [%s]", name.c_str(), GetFileSystemName().c_str());
    className_ = className;
    className6_ = className6;
    if (headerOnly)
        return true;
    if (!withPool) {
        if (nativePools)
            inner_->GetPoolStrings(pool_);
    } else {
        if (!in.Expect('{'))
            RaiseIOError("%s: corrupted TF2, '{' expected", name.c_str());
        // Looks only for an opening quote or the closing brace and skips everything else.
        // ReadQuotedPoolString has to consume its closing quote, or the next round would take that
        // for a new string.
        for (;;) {
            unsigned char byte;
            if (!in.Get(byte))
                RaiseIOError("%s: unexpected end of SP", name.c_str());
            if (byte == '}')
                break;
            if (byte == '"')
                pool_.Add(ReadQuotedPoolString(in, name));
        }
        // Exactly one CR LF belongs to the header. Data that itself begins with CR LF keeps it,
        // because the data starts at the very next byte.
        if (!in.Expect('\r') || !in.Expect('\n'))
            RaiseIOError("%s: corrupted TF2, CR/LF expected", name.c_str());
    }
    SetData(in.Position(), in.Left());
    return true;
}

// Keeps an offset into content_, so begin must point into that block. With the class names "A" and
// "" in a text header without a pool, the data starts at 8 + 3 + 1 + 2 + 2 = 16.
void ISTREAM_SP::SetData(const unsigned char* begin, int length) {
    dataBegin_ = static_cast<int>(begin - content_.begin());
    dataLength_ = length;
}

std::uint32_t ISTREAM_SP::GetCapabilities() const {
    return inner_->GetCapabilities() | NATIVE_BOTH;
}

void ISTREAM_SP::Skip(int count) {
    if (count == 0)
        return;
    const int available = dataLength_ - position_;
    // A negative count is refused as well, so Skip cannot move backwards; position_ is unchanged
    // when it raises.
    if (count < 0 || available < count)
        RaiseCantSkip(GetFullName(), count, available);
    position_ += count;
}

int ISTREAM_SP::Read(void* buffer, int count) {
    // Near the end this gives fewer bytes than asked, and 0 at the end. A negative count also
    // gives 0 and never reaches memcpy as a huge size.
    const int n = std::min(count, dataLength_ - position_);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, content_.data() + dataBegin_ + position_, n);
    position_ += n;
    return n;
}

CORE::STRING ISTREAM_SP::ReadPoolString(int index) {
    return PoolEntry(pool_, index, GetFullName());
}

// ---- OSTREAM_SP ----

OSTREAM_SP::OSTREAM_SP(const GCPTR<OSTREAM>& inner) : inner_(inner) {}

std::uint32_t OSTREAM_SP::GetCapabilities() const {
    return inner_->GetCapabilities() | NATIVE_BOTH;
}

void OSTREAM_SP::SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) {
    className_ = className;
    className6_ = className6;
}

void OSTREAM_SP::Write(const void* data, int count) {
    if (closed_)
        RaiseIOError("%s: cant write to stream", GetFullName().c_str());
    if (count <= 0)
        return;
    const int size = data_.Count();
    if (static_cast<std::int64_t>(size) + count > INT_MAX)
        RaiseIOError("%s: cant write to stream (more than %d bytes)", GetFullName().c_str(), INT_MAX);
    if (size + count > data_.Capacity()) {
        // Growing by half the size keeps repeated copying low for large files: at 10,000,000 bytes
        // a small write adds room for 5,000,000, at 1,000,000 it adds 2,097,152. The cap at
        // INT_MAX - size still leaves room for count because of the check above.
        const std::int64_t growth = std::max<std::int64_t>({count, WRITER_GROWTH, size / 2});
        data_.Reserve(static_cast<int>(std::min<std::int64_t>(growth, INT_MAX - size)));
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    data_.AppendRange(bytes, bytes + count);
}

CORE::STRING OSTREAM_SP::ReadPoolString(int index) {
    return PoolEntry(pool_, index, GetFullName());
}

int OSTREAM_SP::WritePoolString(const CORE::STRING& text) {
    if (text.IsEmpty())
        return -1;
    // SetPoolStrings can bring in duplicates; then the highest index wins: with "a", "b", "a" in
    // the pool, writing "a" gives 2.
    for (int i = pool_.Count() - 1; i >= 0; --i) {
        if (pool_[i].Length() == text.Length() && pool_[i] == text)
            return i;
    }
    pool_.Add(text);
    return pool_.Count() - 1;
}

void OSTREAM_SP::Close() {
    if (closed_)
        return;
    closed_ = true;  // also when writing fails: the error is reported once, here
    const std::uint32_t capabilities = inner_->GetCapabilities();
    const bool nativePools = capabilities & NATIVE_STRING_POOLS;
    const bool nativeNames = capabilities & NATIVE_CLASS_NAMES;
    const bool hasNames = !className_.IsEmpty() || !className6_.IsEmpty();
    const bool poolInHeader = !pool_.IsEmpty() && !nativePools;
    const CORE::STRING name = GetFullName();

    // Built completely before the first Write, so a refused string leaves the inner stream without
    // a partial header.
    std::string header;
    // With neither kind of native storage, a pool alone gives the binary form, a pool with names
    // "//O6TF2 ", names alone "//O6TF1 ". Native names turn a pool with names into the binary form
    // too; native pools leave at most "//O6TF1 ".
    if (poolInHeader && (!hasNames || nativeNames))
        header = BinaryHeader(data_.Count(), className_, className6_, pool_, name);
    else if (poolInHeader)
        header = TextHeader(className_, className6_, &pool_, name);
    else if (hasNames && !nativeNames)
        header = TextHeader(className_, className6_, nullptr, name);

    if (!header.empty())
        inner_->Write(header.data(), static_cast<int>(header.size()));
    if (!data_.IsEmpty())
        inner_->Write(data_.data(), data_.Count());
    if (!poolInHeader && !pool_.IsEmpty())
        inner_->SetPoolStrings(pool_);
    // When a binary header was written as well, the names are stored twice: in the header, from
    // which ISTREAM_SP takes them, and beside the file.
    if (hasNames && nativeNames)
        inner_->SetFolderClasses(className_, className6_);
    inner_->Close();
}

// ---- ReadFileClasses ----

void ReadFileClasses(const GCPTR<IFILE>& file, CORE::STRING& className, CORE::STRING& className6) {
    GCPTR<ISTREAM> stream = OpenFileInputStream(file, DEFAULT_READ_BUFFER);
    // The wrapper holds its own GCPTR to the inner stream before stream is reassigned, so the
    // inner stream stays alive.
    if ((stream->GetCapabilities() & NATIVE_BOTH) != NATIVE_BOTH)
        stream = new ISTREAM_SP(stream, 1);
    className = stream->GetFolderClass();
    className6 = stream->GetFolderClass6();
}

}  // namespace VFS
