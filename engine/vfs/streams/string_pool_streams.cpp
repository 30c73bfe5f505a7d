/*
 * Keeps a string pool and two class names inside files whose file system cannot hold them, as a
 * header in front of the data. ISTREAM_SP looks at a growing head of the inner stream, tries the
 * binary form and then the text form, and takes the whole content as data when neither fits.
 * OSTREAM_SP holds everything in memory until Close, because the header comes first and depends on
 * the finished data and pool. While data is read, the inner stream stands at dataStart_ +
 * position_, and Skip, Read and Rewind keep it so.
 */
#include "vfs/streams/string_pool_streams.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "core/base/byte_order.h"
#include "vfs/exceptions.h"
#include "vfs/streams/input_streams.h"
#include "vfs/streams/stream_openers.h"
#include "vfs/streams/string_pool_codec.h"

namespace VFS {

namespace {

constexpr char BINARY_TAG[] = "//O6BF1 ";
constexpr char TEXT_TAG1[] = "//O6TF1 ";
constexpr char TEXT_TAG2[] = "//O6TF2 ";
constexpr int TAG_SIZE = 8;
// The 8-byte tag, the data length and the pool count, 4 bytes each. Two empty class names of 2
// bytes each bring the smallest header to 20.
constexpr int BINARY_FIXED_SIZE = 16;
// Smallest files that can hold a binary or a text header.
constexpr int BINARY_MIN_SIZE = 20;
// The 8-byte tag, two empty quoted names with a space between them (5 bytes) and CR LF (2 bytes).
constexpr int TEXT_MIN_SIZE = 15;
// The first look for a header reads this much; most headers fit.
constexpr int HEADER_PREFIX = 256;
// The writer grows its block by at least WRITER_GROWTH bytes.
constexpr int WRITER_GROWTH = 2097152;

constexpr std::uint32_t NATIVE_BOTH = NATIVE_STRING_POOLS | NATIVE_CLASS_NAMES;

// Writes the low byte first whatever the machine's byte order: 258 becomes 02 01 00 00.
void AppendLittle32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

// Only compares and consumes nothing, so several tags can be tried at one position. It does not
// mark the cursor exhausted; callers ask Has first so that a short head is noticed.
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
        // The quote is tested first, so a name of exactly 511 characters still passes. Stopping
        // here leaves the cursor not exhausted, and Failed then answers NO rather than MORE.
        if (static_cast<int>(name.size()) == TEXT_CLASS_NAME_LIMIT)
            return false;
        name += static_cast<char>(byte);
    }
    return false;
}

// "class" "class6" CR LF after a text tag.
bool ReadClassNameLine(BYTE_CURSOR& in, CORE::STRING& className, CORE::STRING& className6) {
    // The order of the operands is the order of the bytes, and the first mismatch stops the parse.
    return in.Expect('"') && ReadClassName(in, className) && in.Expect(' ') && in.Expect('"') &&
           ReadClassName(in, className6) && in.Expect('\r') && in.Expect('\n');
}

// ---- writing ----

void RefuseUnlessBinary(const CORE::STRING& text, const CORE::STRING& name) {
    // 126 characters and the zero byte make 127, the largest length ReadBinaryPoolString accepts
    // from its signed byte.
    if (text.Length() > BINARY_POOL_STRING_LIMIT) {
        RaiseIOError("%s: \"%s\": string is too long for a binary string pool (%d characters, at most %d)",
                     name.c_str(), MessageExcerpt(text.c_str()).c_str(), text.Length(),
                     BINARY_POOL_STRING_LIMIT);
    }
}

void RefuseUnlessTextClassName(const CORE::STRING& text, const CORE::STRING& name) {
    // Class names are written without escapes, so a quote inside one would end it early in
    // ReadClassName.
    if (text.Length() > TEXT_CLASS_NAME_LIMIT || text.Find('"') >= 0) {
        RaiseIOError(
            "%s: \"%s\": class name cannot be stored in a text header (at most %d characters, no quote)",
            name.c_str(), MessageExcerpt(text.c_str()).c_str(), TEXT_CLASS_NAME_LIMIT);
    }
}

std::string BinaryHeader(int dataLength, const CORE::STRING& className, const CORE::STRING& className6,
                         const STRING_ARRAY& pool, const CORE::STRING& name) {
    // Every string is checked before the header is built, because AppendBinaryPoolString writes
    // the length byte unchecked.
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
    // The pointer chooses the form, not the number of strings: an empty pool passed here would
    // still give the second tag and an empty block.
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
        // The comma and the index are for people reading the file. ReadTextHeader skips everything
        // between strings except a quote or the closing brace.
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

struct ISTREAM_SP::HEAD {
    int start = 0;               // inner position when the reader was built
    std::int64_t remaining = 0;  // inner bytes from there on
    CORE::ARRAY<unsigned char> bytes;
    bool ended = false;  // the inner stream gave fewer bytes than asked

    // Every byte there is to look at is held.
    bool Complete() const { return ended || bytes.Count() >= remaining; }

    // Reads on from the inner stream until count bytes are held or it ends.
    void ReadUpTo(ISTREAM& inner, int count) {
        // Bytes already held stay in place and only the missing ones are asked for. A short or
        // negative answer counts as the end, after which no header reader can ask for more.
        const int held = bytes.Count();
        if (count <= held)
            return;
        bytes.Resize(count);
        const int got = std::max(0, inner.Read(bytes.data() + held, count - held));
        bytes.Resize(held + got);
        ended = got < count - held;
    }

    // What a header reader answers when its cursor ran out of bytes.
    FOUND Failed(const BYTE_CURSOR& in) const {
        // MORE needs both a cursor that ran out and bytes still unread. A malformed header, or one
        // cut off by the end of the file, gives NO.
        return in.Exhausted() && !Complete() ? FOUND::MORE : FOUND::NO;
    }
    int Consumed(const BYTE_CURSOR& in) const { return static_cast<int>(in.Position() - bytes.begin()); }
};

ISTREAM_SP::ISTREAM_SP(const GCPTR<ISTREAM>& inner, int headerOnly) : inner_(inner) {
    const std::uint32_t capabilities = inner_->GetCapabilities();
    const bool nativePools = capabilities & NATIVE_STRING_POOLS;
    const bool nativeNames = capabilities & NATIVE_CLASS_NAMES;
    const std::int64_t innerSize = inner_->GetSize();
    // Each form is looked for only where Close could have written it: binary when pools are not
    // native, text when class names are not.
    const bool binaryPossible = innerSize >= BINARY_MIN_SIZE && !nativePools;
    const bool textPossible = innerSize >= TEXT_MIN_SIZE && !nativeNames;
    HEAD head;
    head.start = inner_->Tell();
    head.remaining = std::max<std::int64_t>(0, innerSize - head.start);

    // The head grows (doubling) until a header reader can decide.
    FOUND found = FOUND::NO;
    // A 700-byte file is looked at with 256, 512 and then 700 bytes. Each round parses again from
    // the first byte, and the loop ends at the latest when the head is complete, since Failed then
    // no longer answers MORE.
    for (std::int64_t want = HEADER_PREFIX; binaryPossible || textPossible; want *= 2) {
        head.ReadUpTo(*inner_, static_cast<int>(std::min(want, head.remaining)));
        found = binaryPossible ? ReadBinaryHeader(head, innerSize, headerOnly) : FOUND::NO;
        // The text form is tried only after a binary NO; a binary MORE goes straight to a larger
        // head.
        if (found == FOUND::NO && textPossible)
            found = ReadTextHeader(head, headerOnly, nativePools);
        if (found != FOUND::MORE)
            break;
    }
    if (headerOnly) {
        dataStart_ = inner_->Tell();  // no data: reads give nothing
        return;
    }
    // The header reader has already set the names, the pool and the data range.
    if (found == FOUND::YES)
        return;
    // no header: the whole content is data
    if (nativePools)
        inner_->GetPoolStrings(pool_);
    if (nativeNames) {
        className_ = inner_->GetFolderClass();
        className6_ = inner_->GetFolderClass6();
    }
    SetData(head, 0, head.remaining);
}

ISTREAM_SP::FOUND ISTREAM_SP::ReadBinaryHeader(const HEAD& head, std::int64_t innerSize, bool headerOnly) {
    BYTE_CURSOR in(head.bytes.begin(), head.bytes.end());
    if (!in.Has(BINARY_FIXED_SIZE))
        return head.Failed(in);
    if (!HasTag(in, BINARY_TAG))
        return FOUND::NO;
    const unsigned char* fixed = in.Take(BINARY_FIXED_SIZE);
    const std::int64_t dataLength = CORE::LoadLE32(fixed + 8);
    const std::int64_t poolCount = CORE::LoadLE32(fixed + 12);
    // Each pool string takes at least 2 bytes, so this bounds the count before the loop: 10 data
    // bytes and 3 strings need at least 10 + 6 + 20 = 36 bytes. The sum is 64-bit, so large values
    // from the file cannot overflow it.
    if (dataLength + 2 * poolCount + BINARY_MIN_SIZE > innerSize)
        return FOUND::NO;
    // The whole header is parsed even when only the names are wanted, so
    // that both readers take the same files for this form.
    CORE::STRING className, className6;
    // A bad length byte gives NO and the file is then taken as plain data; a string that runs past
    // a partial head gives MORE.
    if (!ReadBinaryPoolString(in, className) || !ReadBinaryPoolString(in, className6))
        return head.Failed(in);
    STRING_ARRAY pool;
    for (std::int64_t i = 0; i < poolCount; ++i) {
        CORE::STRING text;
        if (!ReadBinaryPoolString(in, text))
            return head.Failed(in);
        pool.Add(text);
    }
    const int headerLength = head.Consumed(in);
    // The earlier test used minimum string sizes; now the real header length is known. Bytes after
    // the declared data are allowed and are never delivered.
    if (headerLength + dataLength > head.remaining)
        return FOUND::NO;
    if (!headerOnly)
        SetData(head, headerLength, dataLength);
    // The members are assigned only after the whole header has parsed, so a failed round leaves no
    // half-read names or pool behind.
    className_ = className;
    className6_ = className6;
    pool_ = std::move(pool);
    return FOUND::YES;
}

ISTREAM_SP::FOUND ISTREAM_SP::ReadTextHeader(const HEAD& head, bool headerOnly, bool nativePools) {
    BYTE_CURSOR in(head.bytes.begin(), head.bytes.end());
    if (!in.Has(TAG_SIZE))
        return head.Failed(in);
    const bool withPool = HasTag(in, TEXT_TAG2);
    if (!withPool && !HasTag(in, TEXT_TAG1))
        return FOUND::NO;
    in.Take(TAG_SIZE);
    CORE::STRING className, className6;
    // Up to here a mismatch only means that the content is not a header. Once a pool block is
    // expected, bad content raises instead.
    if (!ReadClassNameLine(in, className, className6))
        return head.Failed(in);
    const CORE::STRING name = GetFullName();
    if (withPool && nativePools)
        RaiseIOError("%s: valid TF2 on SP-powered FS [%s]", name.c_str(), GetFileSystemName().c_str());
    // The pool block is parsed even when only the names are wanted (see
    // ReadBinaryHeader).
    STRING_ARRAY pool;
    if (!withPool) {
        if (nativePools)
            inner_->GetPoolStrings(pool);
    } else {
        // Running out of bytes in the pool block is an error only when the
        // whole file is held.
        if (!in.Expect('{')) {
            // Expect fails both for a wrong byte and at the end of the head, and Failed tells the
            // two apart. The same test guards each later step of the block.
            if (head.Failed(in) == FOUND::MORE)
                return FOUND::MORE;
            RaiseIOError("%s: corrupted TF2, '{' expected", name.c_str());
        }
        for (;;) {
            unsigned char byte;
            if (!in.Get(byte)) {
                if (head.Failed(in) == FOUND::MORE)
                    return FOUND::MORE;
                RaiseIOError("%s: unexpected end of SP", name.c_str());
            }
            if (byte == '}')
                break;
            if (byte != '"')
                continue;
            // ReadQuotedPoolString raises when the head ends inside a string. With more of the
            // file to read that is no error, so the exception is dropped and the next round starts
            // over; a string that is too long is passed on.
            try {
                pool.Add(ReadQuotedPoolString(in, name));
            } catch (const CORE::IOException&) {
                if (head.Failed(in) == FOUND::MORE)
                    return FOUND::MORE;
                throw;
            }
        }
        if (!in.Expect('\r') || !in.Expect('\n')) {
            if (head.Failed(in) == FOUND::MORE)
                return FOUND::MORE;
            RaiseIOError("%s: corrupted TF2, CR/LF expected", name.c_str());
        }
    }
    className_ = className;
    className6_ = className6;
    pool_ = std::move(pool);
    const int headerLength = head.Consumed(in);
    // The text form stores no data length, so everything after the header is data.
    if (!headerOnly)
        SetData(head, headerLength, head.remaining - headerLength);
    return FOUND::YES;
}

void ISTREAM_SP::SetData(const HEAD& head, int headerLength, std::int64_t length) {
    dataStart_ = head.start + headerLength;
    dataLength_ = static_cast<int>(length);
    // The head may reach past the header: back to the first data byte.
    if (headerLength != head.bytes.Count())
        Rewind();
}

std::uint32_t ISTREAM_SP::GetCapabilities() const {
    // The pool and names are answered by this stream itself, so both bits are set whatever the
    // file system offers.
    return inner_->GetCapabilities() | NATIVE_BOTH;
}

void ISTREAM_SP::Skip(int count) {
    if (count == 0)
        return;
    const int available = dataLength_ - position_;
    // Refused before the inner stream moves, so the position stays valid. The inner stream may
    // hold bytes past the data, which is why its own check would not be enough.
    if (count < 0 || available < count)
        RaiseCantSkip(GetFullName(), count, available);
    try {
        inner_->Skip(count);
    } catch (...) {
        position_ = inner_->Tell() - dataStart_;  // a failed skip may have moved part of the way
        throw;
    }
    position_ += count;
}

void ISTREAM_SP::Rewind() {
    // The inner start lies before the header, so the header is skipped again each time.
    inner_->Rewind();
    if (dataStart_ > 0)
        inner_->Skip(dataStart_);
    position_ = 0;
}

int ISTREAM_SP::Read(void* buffer, int count) {
    // Keeps reads inside the data: with 10 bytes of data and position 8, a request for 5 asks for
    // 2. At the end, or for a count of 0 or less, the answer is 0.
    const int n = std::min(count, dataLength_ - position_);
    if (n <= 0)
        return 0;
    const int got = std::max(0, inner_->Read(buffer, n));
    position_ += got;
    return got;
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
    // Tested before the count, so even an empty write raises after Close.
    if (closed_)
        RaiseIOError("%s: cant write to stream", GetFullName().c_str());
    if (count <= 0)
        return;
    const int size = data_.Count();
    if (static_cast<std::int64_t>(size) + count > INT_MAX)
        RaiseIOError("%s: cant write to stream (more than %d bytes)", GetFullName().c_str(), INT_MAX);
    if (size + count > data_.Capacity()) {
        // Takes the largest of the new bytes, 2,097,152 and half the present size, so large
        // outputs are copied less often: at 8,388,608 bytes a small write gives 4,194,304. The
        // limit below keeps size plus growth within an int.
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
    // Searches from the newest entry, so a string that was just used is found quickly. Writing a,
    // b, a into an empty pool gives 0, 1, 0.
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

    std::string header;
    // The binary form serves a pool when there are no names to store or the file system also keeps
    // them. A pool with names it cannot keep takes the text form with a block, and such names
    // alone the one without. Otherwise the data goes out bare. A string that a form refuses raises
    // here, before anything is written to the inner stream.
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
    // A pool that is not in the header means that the file system has native pools. It and the
    // names must be handed over before inner_->Close() completes the file.
    if (!poolInHeader && !pool_.IsEmpty())
        inner_->SetPoolStrings(pool_);
    if (hasNames && nativeNames)
        inner_->SetFolderClasses(className_, className6_);
    inner_->Close();
}

// ---- ReadFileClasses ----

void ReadFileClasses(const GCPTR<IFILE>& file, CORE::STRING& className, CORE::STRING& className6) {
    GCPTR<ISTREAM> stream = OpenFileInputStream(file, DEFAULT_READ_BUFFER);
    // When either feature is missing, the header has to be parsed for the names. The 1 asks for
    // the header only, so no data range is set up.
    if ((stream->GetCapabilities() & NATIVE_BOTH) != NATIVE_BOTH)
        stream = new ISTREAM_SP(stream, 1);
    className = stream->GetFolderClass();
    className6 = stream->GetFolderClass6();
}

}  // namespace VFS
