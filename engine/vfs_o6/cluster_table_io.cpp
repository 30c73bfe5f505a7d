// The stored form of the cluster table: reading with every count, index and
// size checked, and the image written when the folder closes.

#include <cstring>

#include "core/runtime/events.h"
#include "vfs/exceptions.h"
#include "vfs/vfs_events.h"
#include "vfs_o6/cluster_table.h"

namespace VFS {

namespace {

// The smallest stored forms: a chain record (flag, seven int32 fields with
// both lists empty), a string (length byte and zero byte), an int32 item.
constexpr int MIN_CHAIN_BYTES = 1 + 7 * 4;
constexpr int MIN_STRING_BYTES = 2;
constexpr int INT_BYTES = 4;

// Turns a bad stored value into an exception that names the stream and the part. Byte and Int hand
// their value over unchecked, so their callers test the range; Count, Index, Signature and String
// test it themselves.
class TABLE_READER {
public:
    explicit TABLE_READER(IFILE& data) : data_(data), in_(data) {}

    [[noreturn]] void Invalid(const char* what) const {
        RaiseInvalidSignature("%s: invalid cluster table (%s)", data_.GetFullName().c_str(), what);
    }
    int Byte() { return in_.Byte(); }
    int Int() { return in_.Int32(); }
    // A count of items of at least itemBytes each that the rest of the file can hold.
    int Count(int itemBytes, const char* what) {
        const int count = in_.Int32();
        // The product is taken in 64 bits, as a damaged count near the int limit times 29 would
        // overflow. With 100 bytes left, 3 chain records (87 bytes) pass and 4 (116 bytes) are
        // refused.
        if (count < 0 || static_cast<std::int64_t>(count) * itemBytes > in_.Remaining())
            Invalid(what);
        return count;
    }
    // An index in [-1, limit).
    int Index(int limit, const char* what) {
        const int index = in_.Int32();
        // -1 passes because it stands for no string; a caller that needs a real item, such as
        // claim in LoadTable, refuses it itself.
        if (index < -1 || index >= limit)
            Invalid(what);
        return index;
    }
    void Signature() {
        char text[sizeof O6_TABLE_SIGNATURE];
        if (in_.Byte() != static_cast<int>(sizeof text))
            RaiseSignature();
        in_.Bytes(text, sizeof text);
        if (std::memcmp(text, O6_TABLE_SIGNATURE, sizeof text) != 0)
            RaiseSignature();
    }
    CORE::STRING String() {
        CORE::STRING text;
        if (!in_.StoredString(text))
            Invalid("string");
        return text;
    }

private:
    [[noreturn]] void RaiseSignature() const {
        RaiseInvalidSignature("%s: invalid cluster table signature", data_.GetFullName().c_str());
    }

    IFILE& data_;
    O6_STREAM_READER in_;
};

void SendProgress(const CORE::STRING& streamName, const CORE::STRING& text) {
    ENUMERATOR_FINALIZING_EVENT event{text, streamName};
    subscriber2<ENUMERATOR_FINALIZING_EVENT>::Send(event);
}

}  // namespace

// Appends to the table's arrays without clearing them, so it expects a newly constructed table. An
// exception leaves it partly filled.
void CLUSTER_TABLE6::LoadTable(IFILE& data) {
    dirty_ = 0;
    const std::int64_t tablePosition = data.Tell();
    TABLE_READER in(data);
    in.Signature();

    minimum_ = in.Int();
    maximum_ = in.Int();
    step_ = in.Int();
    if (minimum_ < 1 || minimum_ > maximum_ || maximum_ > O6_CLUSTER_SIZE_LIMIT || step_ < 1)
        in.Invalid("cluster sizes");

    const int clusterCount = in.Count(INT_BYTES, "cluster count");
    std::int64_t total = 0;
    for (int i = 0; i < clusterCount; ++i) {
        const int size = in.Int();
        if (size < 1)
            in.Invalid("cluster size");
        // The offset is the sum of the sizes before it: sizes 100, 50 and 200 give offsets 0, 100
        // and 150. The sum runs in 64 bits and is checked after each step, so a huge size is
        // caught before it reaches an offset.
        offsets_.Add(static_cast<int>(total));
        sizes_.Add(size);
        total += size;
        if (base_ + total > tablePosition)
            in.Invalid("clusters overlap the table");
    }
    dataSize_ = static_cast<int>(total);

    // Every cluster belongs to at most one chain or to the free list.
    CORE::ARRAY<unsigned char> owned;
    owned.Resize(clusterCount);
    if (clusterCount > 0)
        std::memset(owned.data(), 0, static_cast<size_t>(clusterCount));
    // Takes a cluster for one owner and refuses -1 or a second claim. With two owners, a write to
    // one file could change another, or the free list could hand out a cluster in use.
    auto claim = [&](const char* what) {
        const int cluster = in.Index(clusterCount, what);
        if (cluster < 0 || owned[cluster])
            in.Invalid(what);
        owned[cluster] = 1;
        return cluster;
    };

    const int freeCount = in.Count(INT_BYTES, "free count");
    for (int i = 0; i < freeCount; ++i) free_.Add(claim("free cluster"));

    const int stringCount = in.Count(MIN_STRING_BYTES, "string count");
    // AddPoolString, not InternString, because chains refer to strings by position: with "a", "a",
    // "b" stored, "b" must keep index 2, while interning would merge the first two and shift it to
    // 1.
    for (int i = 0; i < stringCount; ++i) AddPoolString(in.String());

    const int chainCount = in.Count(MIN_CHAIN_BYTES, "chain count");
    for (int i = 0; i < chainCount; ++i) {
        CHAIN& chain = chains_.Add(CHAIN());
        chain.deleted = in.Byte() != 0;
        chain.name = in.Index(stringCount, "chain name");
        chain.className = in.Index(stringCount, "chain class");
        chain.className6 = in.Index(stringCount, "chain class");
        chain.size = in.Int();
        chain.slack = in.Int();
        if (chain.size < 0 || chain.slack < 0)
            in.Invalid("chain size");
        const int length = in.Count(INT_BYTES, "chain length");
        std::int64_t allocated = 0;
        for (int k = 0; k < length; ++k) {
            const int cluster = claim("chain cluster");
            // File handles load a cluster into a buffer of maximum_ bytes, which a larger one
            // would overrun. Free clusters are not held to this limit.
            if (sizes_[cluster] > maximum_)
                in.Invalid("chain cluster size");
            chain.clusters.Add(cluster);
            allocated += sizes_[cluster];
        }
        // The slack must lie within the last cluster. Clusters of 512 and 1024 with size 1000 and
        // slack 536 pass; size 336 with slack 1200 has the same sum of 1536 but is refused.
        // Deleted chains are exempt from both tests.
        const bool fits = length == 0 ? chain.slack == 0 : chain.slack <= sizes_[chain.clusters.Last()];
        if (!chain.deleted && (allocated != static_cast<std::int64_t>(chain.size) + chain.slack || !fits))
            in.Invalid("chain size");
        const int poolCount = in.Count(INT_BYTES, "chain pool");
        for (int k = 0; k < poolCount; ++k) chain.pool.Add(in.Index(stringCount, "chain pool string"));
    }
    // What the chains claimed becomes the protected set. Free clusters were claimed too, so they
    // are unmarked in the next step: their bytes belong to no stored file.
    committed_ = std::move(owned);
    for (int cluster : free_) committed_[cluster] = 0;
    RebuildNameIndex();
}

O6_BYTES CLUSTER_TABLE6::SaveTable(const CORE::STRING& streamName) {
    if (filler_ >= 0) {
        MarkFree(filler_);  // the bytes it kept from use are free from now on
        filler_ = -1;
    }
    // Free in the table being written; reused only after it is committed.
    for (int cluster : pending_) MarkFree(cluster);
    pending_.Clear();
    SendProgress(streamName, "optimizing clusters layout");
    // Runs once the filler and the pending clusters are in the free list, so that those at the end
    // of the data area are cut off too, and before any count is written, as it can change them.
    CompactTable();
    dirty_ = 0;

    // The stored fields carry no tags: their order and widths here must match the reads in
    // LoadTable one for one.
    O6_BYTES image;
    O6_IMAGE_WRITER out(image);
    out.Byte(sizeof O6_TABLE_SIGNATURE);
    for (char ch : O6_TABLE_SIGNATURE) out.Byte(ch);
    out.Int32(minimum_);
    out.Int32(maximum_);
    out.Int32(step_);
    out.Int32(sizes_.Count());
    SendProgress(streamName, "updating cluster table");
    for (int size : sizes_) out.Int32(size);
    out.Int32(free_.Count());
    for (int cluster : free_) out.Int32(cluster);
    SendProgress(streamName, "updating string pool");
    out.Int32(strings_.Count());
    for (const CORE::STRING& text : strings_) out.StoredString(text);

    out.Int32(chains_.Count());
    for (int i = 0; i < chains_.Count(); ++i) {
        SendProgress(streamName, FormatMessage("updating cluster chains (%d/%d)", i + 1, chains_.Count()));
        const CHAIN& chain = chains_[i];
        out.Byte(chain.deleted);
        out.Int32(chain.name);
        out.Int32(chain.className);
        out.Int32(chain.className6);
        out.Int32(chain.size);
        out.Int32(chain.slack);
        out.Int32(chain.clusters.Count());
        for (int cluster : chain.clusters) out.Int32(cluster);
        out.Int32(chain.pool.Count());
        for (int index : chain.pool) out.Int32(index);
    }
    return image;
}

}  // namespace VFS
