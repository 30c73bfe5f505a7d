// The global string pool of a volume: its stored form, the text hash and the
// packed pairs of node indices.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "core/containers/array.h"
#include "core/runtime/settings.h"
#include "vfs/exceptions.h"
#include "vfs/streams/compression.h"
#include "vfs_6b/byte_buffer.h"
#include "vfs_6b/cluster_file.h"
#include "vfs_6b/volume.h"
#include "vfs_6b/volume_exceptions.h"

namespace VFS6B {

namespace {

constexpr char GSP_SIGNATURE[16] = "Oxlin GSP Table";
// Signature at 0, method at 0x10, time format at 0x11. ReadGsp wants the rest to be zero, so a
// header with a new field would be refused by this reader.
constexpr int GSP_HEADER = 128;
constexpr unsigned char METHOD_STORED = 'N';
constexpr unsigned char METHOD_ZLIB = 'Z';
// Per node: length word, terminator, four links and the time.
constexpr int NODE_OVERHEAD = 25;
// zlib cannot expand data by more than about 1032 to 1.
constexpr std::int64_t ZLIB_MAX_RATIO = 1032;

// Record 2 slots: the body size and the chain.
constexpr int BODY_SIZE_SLOT = 4;
// Both slot numbers must agree with CreateMft, which gives slot 4 of this record the kind of a
// number and slot 5 that of a chain.
constexpr int GSP_CHAIN_SLOT = 5;

// Pair words.
constexpr std::uint32_t SWAPPED = 0x80000000u;
// Tells the two forms apart. Wide: first index in bits 15 to 29, second in bits 0 to 14. Near:
// first index in bits 8 to 29, distance byte in bits 0 to 7.
constexpr std::uint32_t WIDE = 0x40000000u;
constexpr int WIDE_LIMIT = 0x7FFF;      // highest index of the wide form
constexpr int NEAR_LIMIT = 0x3FFFFF;    // highest first index of the near form (22 bits)
constexpr int NEAR_REACH = 127;         // |second - first| of the near form
constexpr int NEAR_NONE = 255;          // near form: no second string
// EncodePair tests the count before it adds up to two strings: with 32764 nodes the new indices
// are 32764 and 32765, still within WIDE_LIMIT (32767).
constexpr int WIDE_NODE_COUNT = 32764;  // pools up to this size use the wide form
// Marks a node that repeats the text of another. Its record field then holds the negated index of
// that base node, not a record number. The value must differ from -1, which is a valid "no
// parent".
constexpr int REDIRECT_PARENT = -2;

bool StoreGspUncompressed() {
    // The setting is read at the first call and kept for the life of the process.
    static const bool stored = CORE::GetBoolSetting("xmakezgsp", 0) != 0;
    return stored;
}

// d is second - first + NEAR_REACH, which gives 0 to 254, or NEAR_NONE. Nothing is masked here: a
// first index above NEAR_LIMIT would spill into the WIDE and SWAPPED bits, so callers check the
// range.
std::uint32_t Near(int first, int d) {
    return static_cast<std::uint32_t>(first) << 8 | static_cast<std::uint32_t>(d);
}

// One line of the dump of a failed compression check.
std::string DumpLine(const char* title, const unsigned char* data, int size, int at) {
    // Shows up to 32 bytes before the offset and 32 from it on, clamped to the data: offset 10 of
    // 100 bytes gives bytes 0 to 41.
    const int from = std::max(at - 32, 0);
    const int to = std::min(at + 32, size);
    char text[64];
    std::snprintf(text, sizeof text, "%s%08X:  ", title, from);
    std::string line = text;
    for (int i = from; i < to; ++i) {
        std::snprintf(text, sizeof text, "%02X ", data[i]);
        line += text;
    }
    line += "  ";
    for (int i = from; i < to; ++i) {
        const unsigned char c = data[i];
        line += c < 33 || (c >= 91 && c <= 96) || (c >= 123 && c <= 191) ? '.' : static_cast<char>(c);
    }
    return line;
}

}  // namespace

// ---- reading ----

void VOLUME::ReadGsp() {
    const char* name = fileName_.c_str();
    nodes_.Clear();
    copies_.clear();
    gspHash_.Clear();
    hashReady_ = false;
    // The system records must be cached before this runs, since the GSP record supplies both the
    // chain and the body size.
    const MFT_RECORD& record = cached_[RECORD_GSP];
    int cursor = -1;
    GCPTR<CLUSTER_FILE> chain = OpenChain(OWNER_GSP, record.slot[GSP_CHAIN_SLOT], readOnly_, &cursor);
    const int length = chain->GetSize();
    // An empty chain is a valid empty pool and skips all checks of the header.
    if (length > 0) {
        unsigned char header[GSP_HEADER];
        if (length < GSP_HEADER || chain->Read(cursor, 0, header, GSP_HEADER) != GSP_HEADER)
            RaiseVolumeSignature("%s\\{GSP}: file too short", name);
        if (std::memcmp(header, GSP_SIGNATURE, sizeof GSP_SIGNATURE) != 0 ||
            !AllZero(header + 0x12, GSP_HEADER - 0x12))
            RaiseVolumeSignature("%s\\{GSP}: invalid signature", name);
        const unsigned char method = header[0x10];
        const unsigned char timeFormat = header[0x11];
        if (method != METHOD_STORED && method != METHOD_ZLIB)
            RaiseVolumeSignature("%s\\{GSP}: unknown compression/encryption method", name);
        if (timeFormat > 1)
            RaiseVolumeSignature("%s\\{GSP}: unknown filetime format", name);
        const int bodySize = record.slot[BODY_SIZE_SLOT];
        BYTE_BUFFER stored = ZeroBytes(static_cast<int>(length - GSP_HEADER));
        chain->Read(cursor, GSP_HEADER, stored.data(), static_cast<int>(stored.Count()));
        if (method == METHOD_STORED) {
            // The size in the record must match the chain exactly. This works because WriteGsp
            // shrinks the chain after a stored body; it does not after a compressed one, so that
            // branch cannot compare lengths.
            if (static_cast<std::int64_t>(bodySize) + GSP_HEADER != length)
                RaiseVolumeSignature("%s\\{GSP}: invalid size", name);
            ParseGspBody(stored.data(), static_cast<int>(stored.Count()), timeFormat);
        } else {
            // Bounds the size before memory is taken for it: 100 stored bytes allow a body of at
            // most 100 * 1032 + 1024 = 104224 bytes. The lower limit of 4 is the node count word.
            if (bodySize < 4 || bodySize > static_cast<std::int64_t>(stored.Count()) * ZLIB_MAX_RATIO + 1024)
                RaiseVolumeSignature("%s\\{GSP}: invalid size", name);
            BYTE_BUFFER body = ZeroBytes(static_cast<int>(bodySize));
            int produced = 0;
            try {
                produced =
                    ZLIB::Decompress(body.data(), bodySize, stored.data(), static_cast<int>(stored.Count()));
            } catch (const ZLIB::CompressionException& error) {
                RaiseVolumeSignature("%s\\{GSP}: corrupted data: %s", name, error.Message().c_str());
            }
            ParseGspBody(body.data(), produced, timeFormat);
        }
        // Must come before the loop below, which uses the negated record field of a redirect as a
        // base index.
        CheckGspNodes();
        for (int i = 0; i < GetNodeCount(); ++i)
            if (nodes_[i].parent == REDIRECT_PARENT)
                copies_[-nodes_[i].record].Add(i);
    }
    BuildGspHash();
}

void VOLUME::RaiseCorruptGsp(int node) const {
    RaiseVolumeSignature("%s\\{GSP}: corrupted node table (node %d)", fileName_.c_str(), node);
}

// Walks the body with a running offset and checks the bytes left before each read. Time format 1
// has five words after the text, format 0 has four and no time. A failed check raises with the
// index of the node being read.
void VOLUME::ParseGspBody(const unsigned char* body, int length, int timeFormat) {
    const int fields = timeFormat == 1 ? 5 : 4;
    if (length < 4)
        RaiseCorruptGsp(0);
    const int count = CORE::LoadLEInt32(body);
    // The divisor is the smallest possible node, 25 bytes with a time and 21 without. A body of 54
    // bytes in format 1 can hold (54 - 4) / 25 = 2 nodes, so a damaged count cannot cause a huge
    // Resize.
    if (count < 0 || count > (length - 4) / (NODE_OVERHEAD - 4 * (5 - fields)))
        RaiseCorruptGsp(0);
    const std::uint32_t loadTime = timeFormat == 1 ? 0 : PackNow();
    nodes_.Resize(static_cast<std::size_t>(count));
    int at = 4;
    for (int i = 0; i < count; ++i) {
        if (length - at < 4)
            RaiseCorruptGsp(i);
        const int stored = CORE::LoadLEInt32(body + at);
        at += 4;
        // The length word counts the terminator, so 1 is an empty text. The order matters: once
        // stored is known to fit, the last subtraction cannot go negative.
        if (stored < 1 || stored > length - at || length - at - stored < 4 * fields)
            RaiseCorruptGsp(i);
        const char* text = reinterpret_cast<const char*>(body + at);
        const int textLength = static_cast<int>(strnlen(text, static_cast<std::size_t>(stored)));
        // Refuses both a missing terminator and a zero byte inside the text.
        if (textLength != stored - 1)
            RaiseCorruptGsp(i);
        GSP_NODE& node = nodes_[i];
        node.text = CORE::STRING::FromBytes(textLength, text);
        at += stored;
        node.record = CORE::LoadLEInt32(body + at);
        node.parent = CORE::LoadLEInt32(body + at + 4);
        node.next = CORE::LoadLEInt32(body + at + 8);
        node.firstChild = CORE::LoadLEInt32(body + at + 12);
        // Nodes of format 0 share the time of loading. WriteGsp writes format 1, so that time
        // becomes permanent with the next write.
        node.time = timeFormat == 1 ? CORE::LoadLE32(body + at + 16) : loadTime;
        node.option = UPGRADE_FROM_VOLUME;
        at += 4 * fields;
    }
}

// Every link must name a node (or -1), and every redirect a base node, so
// that the tree can be walked without leaving the array.
void VOLUME::CheckGspNodes() const {
    const int count = GetNodeCount();
    auto valid = [count](int index) { return index >= -1 && index < count; };
    for (int i = 0; i < count; ++i) {
        const GSP_NODE& node = nodes_[i];
        bool ok;
        if (node.parent == REDIRECT_PARENT) {
            const int base = -node.record;
            // A redirect to another redirect is refused, so a base is one step away. Base 0 is
            // stored as record 0, which is why the parent field and not the sign marks a redirect.
            ok = base >= 0 && base < count && nodes_[base].parent != REDIRECT_PARENT;
        } else {
            ok = node.record >= 0 && valid(node.parent) && valid(node.next) && valid(node.firstChild);
        }
        if (!ok)
            RaiseCorruptGsp(i);
    }
    // The root record also holds a node link, outside the array, and it is checked by the same
    // rule.
    if (!valid(cached_[RECORD_ROOT].slot[1]))
        RaiseCorruptGsp(-1);
}

// The first node with a given text wins. Redirects are appended after their base, so a lookup by
// text gives the base and not a copy, as the linear search in FindString does.
void VOLUME::BuildGspHash() {
    gspHash_.Clear();
    for (int i = 0; i < GetNodeCount(); ++i) {
        const CORE::STRING& text = nodes_[i].text;
        if (!gspHash_.Find(text, [&](int value) { return nodes_[value].text == text; }))
            gspHash_.Insert(text, i);
    }
    hashReady_ = true;
}

// ---- strings ----

int VOLUME::FindString(const CORE::STRING& text) const {
    // Empty text has no node and is represented by index -1, which GetString turns back into an
    // empty string.
    if (text.IsEmpty())
        return -1;
    if (hashReady_) {
        auto* self = const_cast<VOLUME*>(this);
        const auto* entry = self->gspHash_.Find(text, [&](int value) { return nodes_[value].text == text; });
        return entry ? entry->value : NODE_NOT_FOUND;
    }
    for (int i = 0; i < GetNodeCount(); ++i)
        if (nodes_[i].text == text)
            return i;
    return NODE_NOT_FOUND;
}

int VOLUME::AppendNode(const CORE::STRING& text) {
    GSP_NODE node;
    // The text is copied before Add, because the argument may refer into nodes_ itself
    // (AppendRedirect passes nodes_[base].text) and growing the array may move it.
    node.text = text;
    nodes_.Add(node);
    gspDirty_ = true;
    return GetNodeCount() - 1;
}

// Returns the existing node or appends one. AppendNode leaves the hash alone, so the new index is
// entered here; without that a later lookup would miss it and add the text again.
int VOLUME::InternString(const CORE::STRING& text) {
    const int found = FindString(text);
    if (found != NODE_NOT_FOUND)
        return found;
    const int index = AppendNode(text);
    if (hashReady_)
        gspHash_.Insert(text, index);
    return index;
}

CORE::STRING VOLUME::GetString(int index) const {
    if (index < 0 || index >= GetNodeCount())
        return CORE::STRING();
    return nodes_[index].text;
}

// ---- pairs ----

bool VOLUME::PackPair(int first, int second, std::uint32_t& word) {
    // Packs indices as they are and never adds nodes, so it returns false where EncodePair would
    // make a redirect copy. The two may give different words for one pair: in a large pool
    // EncodePair packs 5 and 10 in the near form, this function in the wide one. Compare decoded
    // pairs, not words.
    if (first == -1 && second == -1) {
        word = NO_PAIR;
        return true;
    }
    if (first < -1 || second < -1)
        return false;
    if (first == -1) {
        if (second > NEAR_LIMIT)
            return false;
        // The near form needs a first index, so a lone second string is put in its place and
        // DecodePair swaps it back.
        word = Near(second, NEAR_NONE) | SWAPPED;
        return true;
    }
    if (first > NEAR_LIMIT)
        return false;
    if (second == -1) {
        word = Near(first, NEAR_NONE);
        return true;
    }
    if (first == second) {
        word = Near(first, NEAR_REACH);
        return true;
    }
    if (first > WIDE_LIMIT || second > WIDE_LIMIT) {
        // Beyond the wide range only neighbours fit. 40000 and 40010 give the distance byte 10 +
        // 127 = 137, and decoding gives 40000 + 137 - 127 = 40010.
        if (std::abs(second - first) > NEAR_REACH)
            return false;
        word = Near(first, second - first + NEAR_REACH);
        return true;
    }
    word = WIDE | static_cast<std::uint32_t>(first) << 15 | static_cast<std::uint32_t>(second);
    return true;
}

void VOLUME::DecodePair(std::uint32_t word, int& first, int& second) {
    // Must be tested before the bits are taken apart, as NO_PAIR is a reserved word and not one of
    // the two forms.
    if (word == NO_PAIR) {
        first = second = -1;
        return;
    }
    if (word & WIDE) {
        first = static_cast<int>((word >> 15) & 0x7FFFu);
        second = static_cast<int>(word & 0x7FFFu);
    } else {
        first = static_cast<int>((word >> 8) & 0x3FFFFFu);
        const int d = static_cast<int>(word & 0xFFu);
        second = d == NEAR_NONE ? -1 : first + d - NEAR_REACH;
    }
    if (word & SWAPPED)
        std::swap(first, second);
}

// A missing member decodes to -1 and so comes back as an empty string.
CORE::STRING VOLUME::GetPairString(std::uint32_t word, int which) const {
    int first = -1;
    int second = -1;
    DecodePair(word, first, second);
    return GetString(which == 0 ? first : second);
}

// Adds a second node with the text of base at the end of the array. It is left out of the hash on
// purpose, so that lookups still lead to the base, and is listed in copies_ for FindNearPair.
int VOLUME::AppendRedirect(int base) {
    const int index = AppendNode(nodes_[base].text);
    // The reference is taken only after the append, which may move the array.
    GSP_NODE& node = nodes_[index];
    node.parent = REDIRECT_PARENT;
    node.record = -base;
    copies_[base].Add(index);
    return index;
}

// Occurrences of the two base nodes' texts (the bases and their redirect
// copies) that lie within reach of each other; false when there are none.
bool VOLUME::FindNearPair(int& first, int& second) const {
    // Lists the base first, then its copies. A redirect's own index has no entry in copies_, so it
    // yields just itself; EncodePair relies on this to search around one new copy.
    const auto occurrences = [this](int base) {
        CORE::ARRAY<int> all{base};
        if (const auto found = copies_.find(base); found != copies_.end())
            all.AppendRange(found->second.begin(), found->second.end());
        return all;
    };
    const CORE::ARRAY<int> firsts = occurrences(first);
    const CORE::ARRAY<int> seconds = occurrences(second);
    for (int i : firsts) {
        for (int j : seconds) {
            // Only i needs the limit, since the second index is stored as a distance from it. On
            // failure both arguments keep their values.
            if (std::abs(j - i) <= NEAR_REACH && i <= NEAR_LIMIT) {
                first = i;
                second = j;
                return true;
            }
        }
    }
    return false;
}

// Interns both texts and returns a word for them, adding redirect copies when a large pool holds
// them too far apart. It can grow nodes_, so references into that array do not survive the call.
std::uint32_t VOLUME::EncodePair(const CORE::STRING& firstText, const CORE::STRING& secondText) {
    CORE::STRING first = firstText;
    CORE::STRING second = secondText;
    std::uint32_t swapped = 0;
    if (first.IsEmpty() && second.IsEmpty())
        return NO_PAIR;
    if (first.IsEmpty()) {
        std::swap(first, second);
        swapped = SWAPPED;
    }
    auto checkRoom = [this](int index) {
        if (index > NEAR_LIMIT)
            VFS::RaiseIOError("%s\\{GSP}: not enough room (%d strings)", GetName().c_str(), GetNodeCount());
    };
    if (second.IsEmpty()) {
        const int i = InternString(first);
        checkRoom(i);
        return swapped | Near(i, NEAR_NONE);
    }
    if (first == second) {
        const int i = InternString(first);
        checkRoom(i);
        return Near(i, NEAR_REACH);
    }
    // While the pool is this small both indices fit in 15 bits, so their distance does not matter
    // and no copies are needed.
    if (GetNodeCount() <= WIDE_NODE_COUNT) {
        const int i = InternString(first);
        const int j = InternString(second);
        return WIDE | static_cast<std::uint32_t>(i) << 15 | static_cast<std::uint32_t>(j);
    }
    int i = InternString(first);
    int j = InternString(second);
    if (!FindNearPair(i, j)) {
        // A copy of the second text at the end of the array, and a copy of
        // the first too when no occurrence of the first is within reach of it.
        int copy = AppendRedirect(j);
        // With 50000 nodes and texts at 10 and 40000, the copy of the second becomes node 50000.
        // If no occurrence of the first is near it, the first is copied to 50001, and the distance
        // byte is 50000 - 50001 + 127 = 126.
        int near = i;
        if (!FindNearPair(near, copy))
            near = AppendRedirect(i);
        i = near;
        j = copy;
    }
    checkRoom(i);
    return Near(i, j - i + NEAR_REACH);
}

// ---- writing ----

void VOLUME::CompressGsp(const BYTE_BUFFER& body, BYTE_BUFFER& out) {
    // An empty out is the sign of failure: WriteGsp then stores the body as it is. Failures caught
    // here are reported and do not stop the write.
    const int size = static_cast<int>(body.Count());
    // Work space a quarter larger than the input plus 12 bytes, as packed data can be longer than
    // its source: 1000 bytes get 1262. The buffer is then cut to the real length.
    out.Resize(static_cast<std::size_t>(size / 4 + size + 12));
    try {
        out.Resize(static_cast<std::size_t>(ZLIB::Compress(out.data(), static_cast<int>(out.Count()),
                                                           body.data(), size, ZLIB::DEFAULT_LEVEL)));
    } catch (const CORE::IOException& error) {
        CORE::ReportPanic(
            "Zlib error:\n\n%s\\{GSP}:\ncompression routine failed: %s\n\nGSP will be written uncompressed\n",
            GetName().c_str(), error.Message().c_str());
        out.Clear();
        return;
    }
    try {
        BYTE_BUFFER back = ZeroBytes(static_cast<int>(body.Count()));
        ZLIB::Decompress(back.data(), size, out.data(), static_cast<int>(out.Count()));
        // The result is unpacked and compared before it replaces the pool on disk. The scan runs
        // backwards, so the offset reported is that of the last differing byte.
        for (int at = size - 1; at >= 0; --at) {
            if (back[at] == body[at])
                continue;
            const std::string dump = DumpLine("Original GSP:  ", body.data(), size, at) + "\n" +
                                     DumpLine("Corrupted GSP: ", back.data(), size, at);
            std::fprintf(stderr, "\n%s: GSP cmp/dcmp seq failed\n%s\n", GetName().c_str(), dump.c_str());
            VFS::RaiseIOError("memcmp error (size: %d; offset: %d; before: 0x%02X; after: 0x%02X)", size, at,
                              body[at], back[at]);
        }
    } catch (const CORE::IOException& error) {
        CORE::ReportPanic(
            "Zlib error:\n\n%s\\{GSP}:\n\ncompression routine failed:\n%s\n\nGSP will be written "
            "uncompressed\n",
            GetName().c_str(), error.Message().c_str());
        out.Clear();
    }
}

// Call this before WriteMft: the new size and chain start go only into the cached GSP record,
// which WriteMft then stores.
void VOLUME::WriteGsp() {
    headerDirty_ = true;
    MFT_RECORD& record = cached_[RECORD_GSP];
    int cursor = -1;
    GCPTR<CLUSTER_FILE> chain = OpenChain(OWNER_GSP, record.slot[GSP_CHAIN_SLOT], false, &cursor);
    if (nodes_.IsEmpty()) {
        // The old body size may stay in the record, as ReadGsp does not look at it when the chain
        // is empty.
        chain->Shrink(0);
    } else {
        std::int64_t size = 4;
        for (const GSP_NODE& node : nodes_) size += node.text.Length() + NODE_OVERHEAD;
        // Summed in 64 bits and checked here, because the casts below need header and body
        // together to fit in an int. The text "ab" counts 2 + 25 = 27 bytes.
        if (size > 0x7FFFFFFF - GSP_HEADER)
            VFS::RaiseIOError("%s\\{GSP}: not enough room (%d strings)", GetName().c_str(), GetNodeCount());
        if (record.slot[BODY_SIZE_SLOT] != size) {
            record.slot[BODY_SIZE_SLOT] = static_cast<std::int32_t>(size);
            record.MarkChanged();
        }
        BYTE_BUFFER body = ZeroBytes(static_cast<int>(size));
        CORE::StoreLEInt32(body.data(), GetNodeCount());
        std::size_t at = 4;
        for (const GSP_NODE& node : nodes_) {
            const int length = node.text.Length();
            CORE::StoreLEInt32(body.data() + at, length + 1);
            // Copies the terminator too, which ParseGspBody requires and the length word includes.
            std::memcpy(body.data() + at + 4, node.text.c_str(), static_cast<std::size_t>(length) + 1);
            at += 4 + static_cast<std::size_t>(length) + 1;
            CORE::StoreLEInt32(body.data() + at, node.record);
            CORE::StoreLEInt32(body.data() + at + 4, node.parent);
            CORE::StoreLEInt32(body.data() + at + 8, node.next);
            CORE::StoreLEInt32(body.data() + at + 12, node.firstChild);
            CORE::StoreLE32(body.data() + at + 16, node.time);
            at += 20;
        }
        BYTE_BUFFER compressed;
        if (!StoreGspUncompressed())
            CompressGsp(body, compressed);
        // Empty either because the setting asks for a stored body or because CompressGsp gave up.
        const bool zipped = !compressed.IsEmpty();
        const BYTE_BUFFER& payload = zipped ? compressed : body;
        // Header and body in one write, so that a new pool takes one cluster.
        BYTE_BUFFER stored = ZeroBytes(static_cast<int>(GSP_HEADER + payload.Count()));
        std::memcpy(stored.data(), GSP_SIGNATURE, sizeof GSP_SIGNATURE);
        stored[0x10] = zipped ? METHOD_ZLIB : METHOD_STORED;
        stored[0x11] = 1;
        std::memcpy(stored.data() + GSP_HEADER, payload.data(), payload.Count());
        chain->Write(cursor, 0, stored.data(), static_cast<int>(stored.Count()));
        // A stored body is read back by the chain's length: cut what an
        // earlier (compressed) body left behind it.
        if (!zipped)
            chain->Shrink(static_cast<int>(stored.Count()));
    }
    // Writing or shrinking can change where the chain begins, and a record with the old start
    // would lead ReadGsp to the wrong place.
    if (record.slot[GSP_CHAIN_SLOT] != chain->GetFirstCluster()) {
        record.slot[GSP_CHAIN_SLOT] = chain->GetFirstCluster();
        record.MarkChanged();
    }
    // Cleared last, so an exception on the way leaves the pool marked as unsaved.
    gspDirty_ = false;
}

}  // namespace VFS6B
