/*
 * Keeps a volume's allocation table in memory and saves it so that the last committed state stays
 * readable until a new one replaces it. Clusters lie back to back from dataStart_ in index order,
 * and the table follows them. CopyOnWrite moves a change to a committed cluster into another one,
 * and the old cluster waits in pending_ until the next commit. Commit writes cached data and a new
 * table clear of the stored one, syncs, and then switches the header. free_ mirrors the linked
 * free list that starts at entry 0, in ascending size.
 */
#include "vfs_6b/cluster_table.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "core/containers/array.h"
#include "vfs/disk/file_sync.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"
#include "vfs_6b/byte_buffer.h"
#include "vfs_6b/volume_exceptions.h"

namespace VFS6B {

namespace {

// Each text is 15 characters plus its terminating zero, and all 16 bytes are compared.
constexpr char DATA_SIGNATURE[16] = "Oxlin Data File";
constexpr char FAT_SIGNATURE[16] = "Oxlin FAT Table";
constexpr char CLOSE_MARKER[16] = "Oxlin FAT Close";

constexpr int MIN_CLUSTER = 64;
constexpr int MAX_CLUSTER = 0x10000;
// Wanted sizes are rounded up to multiples of 1 << 6 = 64 bytes.
constexpr int GRANULARITY_SHIFT = 6;
// Limits of what a stored table may declare: the cache holds clusters of
// the maximum size in memory.
constexpr int LARGEST_MAXIMUM = 1 << 24;
// Also keeps the shift that builds mask_ within an int.
constexpr int LARGEST_SHIFT = 24;

// Owners below this number (the MFT and the GSP) use cache slots 0 and 1.
constexpr int FIRST_FILE_OWNER = 8;

}  // namespace

CLUSTER_TABLE::CLUSTER_TABLE(const GCPTR<VFS::IFILE>& file, std::int64_t dataFileOffset, bool forceReadOnly,
                             bool create)
    : dataFileOffset_(dataFileOffset),
      dataStart_(dataFileOffset + HEADER_SIZE),
      fatOffset_(dataFileOffset + HEADER_SIZE),
      readOnly_(forceReadOnly || file->IsReadOnly() != 0),
      file_(file),
      fileName_(file->GetFullName()) {
    // A new volume is written out and read back, so creating and opening pass the same checks and
    // end in the same state.
    if (create) {
        Create();
        Flush();
    }
    Read();
    if (create)
        storedTableEnd_ = storedTableStart_ = dataStart_;  // nothing to keep yet: the volume is being made
}

// An exception may not leave a destructor, so a failed commit is only reported here. A caller that
// has to know about the failure must call Close or Commit beforehand.
CLUSTER_TABLE::~CLUSTER_TABLE() {
    try {
        Close();
    } catch (const CORE::Exception& error) {
        CORE::ReportPanic("%s: cluster table not written: %s\n", fileName_.c_str(), error.Message().c_str());
    }
}

// Index 0 is no real cluster: its link heads the free list, and the value 0 ends lists and chains.
// dirty_ must be set, or Commit would return without writing a table.
void CLUSTER_TABLE::Create() {
    dirty_ = true;
    size_.Clear();
    link_.Clear();
    owner_.Clear();
    offset_.Clear();
    size_.Add(0);  // the sentinel
    link_.Add(0);
    owner_.Add(0);
    offset_.Add(0);
    free_.Clear();
    total_ = 0;
    written_ = 0;
    minimum_ = MIN_CLUSTER;
    maximum_ = MAX_CLUSTER;
    shift_ = GRANULARITY_SHIFT;
    mask_ = (1 << shift_) - 1;
    dataStart_ = dataFileOffset_ + HEADER_SIZE;
    fatOffset_ = dataStart_;
    committed_.Clear();
    pending_.Clear();
    storedTableStart_ = storedTableEnd_ = dataStart_;
}

void CLUSTER_TABLE::RaiseDamaged(const char* what) const {
    RaiseClusterTable("%s\\{CLUSTAB}: %s", fileName_.c_str(), what);
}

void CLUSTER_TABLE::Read() {
    unsigned char header[HEADER_SIZE];
    if (ReadAt(dataFileOffset_, header, HEADER_SIZE) < HEADER_SIZE)
        RaiseClusterTable("%s\\{CLUSHDR}: file too short", fileName_.c_str());
    if (std::memcmp(header, DATA_SIGNATURE, sizeof DATA_SIGNATURE) != 0)
        RaiseClusterTable("%s\\{CLUSHDR}: invalid signature", fileName_.c_str());
    dataStart_ = dataFileOffset_ + HEADER_SIZE;
    // The stored offset counts from the data header, not from the start of the file.
    const std::int64_t fatOffset = dataFileOffset_ + CORE::LoadLEInt32(header + 0x10);
    if (fatOffset < dataStart_)
        RaiseDamaged("invalid table offset");

    if (ReadAt(fatOffset, header, HEADER_SIZE) < HEADER_SIZE)
        RaiseClusterTable("%s\\{CLUSTAB}: file too short", fileName_.c_str());
    if (std::memcmp(header, FAT_SIGNATURE, sizeof FAT_SIGNATURE) != 0)
        RaiseClusterTable("%s\\{CLUSTAB}: invalid signature", fileName_.c_str());
    const int count = CORE::LoadLEInt32(header + 0x20);
    if (count < 1)  // not even the sentinel
        RaiseClusterTable("%s\\{CLUSTAB}: too few clusters", fileName_.c_str());
    total_ = CORE::LoadLEInt32(header + 0x10);
    written_ = total_;
    minimum_ = CORE::LoadLEInt32(header + 0x14);
    maximum_ = CORE::LoadLEInt32(header + 0x18);
    shift_ = CORE::LoadLEInt32(header + 0x1C);
    if (shift_ < 0 || shift_ > LARGEST_SHIFT || minimum_ < 1 || maximum_ < minimum_ ||
        maximum_ > LARGEST_MAXIMUM || total_ < 0)
        RaiseDamaged("invalid cluster sizes");
    mask_ = (1 << shift_) - 1;
    // Each cluster takes 12 bytes, three 32-bit values. A count the file can't hold is refused
    // here, before ReadArrays allocates memory for it.
    if (file_->GetSize() < fatOffset + 12 * static_cast<std::int64_t>(count) + HEADER_SIZE + MARKER_SIZE)
        RaiseClusterTable("%s\\{CLUSTAB}: table too short", fileName_.c_str());
    fatOffset_ = fatOffset;
    ReadArrays(fatOffset + HEADER_SIZE, count);
    // Must come before RebuildFreeList, which follows the links without checking them.
    CheckArrays();
    RebuildFreeList();
    NoteCommitted();
    storedTableStart_ = fatOffset;
    storedTableEnd_ = fatOffset + HEADER_SIZE + 12 * static_cast<std::int64_t>(count) + MARKER_SIZE;
    pending_.Clear();
    dirty_ = false;
}

// Marks the clusters that the stored table has in use. Clusters it lists as free stay unmarked, so
// they may be overwritten before the next commit.
void CLUSTER_TABLE::NoteCommitted() {
    committed_.Resize(owner_.Count());
    for (int i = 0; i < owner_.Count(); ++i) committed_[i] = i > 0 && owner_[i] != 0;
}

void CLUSTER_TABLE::ReadArrays(std::int64_t position, int count) {
    BYTE_BUFFER bytes = ZeroBytes(count * 12 + MARKER_SIZE);
    if (position > INT_MAX)
        RaiseDamaged("table too short");
    file_->Seek(static_cast<int>(position));
    file_->ReadExactly(bytes.data(), static_cast<int>(bytes.Count()));
    if (std::memcmp(bytes.data() + 12 * static_cast<std::size_t>(count), CLOSE_MARKER, MARKER_SIZE) != 0)
        RaiseClusterTable("%s\\{CLUSTAB}: unclosed file", fileName_.c_str());
    size_.Resize(count);
    link_.Resize(count);
    owner_.Resize(count);
    offset_.Resize(count);
    std::int64_t offset = 0;
    // The sizes come first, then the links, then the owners: for 3 entries they begin at bytes 0,
    // 12 and 24. Offsets aren't stored but summed up, so sizes 0, 64, 128 give offsets 0, 0, 64.
    for (int i = 0; i < count; ++i) {
        size_[i] = CORE::LoadLEInt32(bytes.data() + 4 * i);
        link_[i] = CORE::LoadLEInt32(bytes.data() + 4 * (count + i));
        owner_[i] = CORE::LoadLEInt32(bytes.data() + 4 * (2 * count + i));
        offset_[i] = offset;
        offset += size_[i];
    }
}

// Every index, size and link must be usable as it stands: chains and the
// free list are walked and clusters are read into buffers of the maximum size.
void CLUSTER_TABLE::CheckArrays() const {
    const int count = GetClusterCount();
    if (size_[0] != 0 || owner_[0] != 0)
        RaiseDamaged("invalid sentinel cluster");
    std::int64_t sum = 0;
    for (int i = 1; i < count; ++i) {
        const int size = size_[i];
        const int link = link_[i];
        const int owner = owner_[i];
        if (size < 1 || size > maximum_ || owner < 0)
            RaiseDamaged("invalid cluster entry");
        // A free cluster's link is an index or 0. An owned one's may also be minus its unused
        // bytes, which can't exceed its size; the wider type lets the smallest int be negated.
        const bool linkOk =
            owner == 0 ? link >= 0 && link < count : link < count && -static_cast<std::int64_t>(link) <= size;
        if (!linkOk)
            RaiseDamaged("invalid cluster link");
        sum += size;
    }
    if (sum != total_ || dataStart_ + total_ > fatOffset_)
        RaiseDamaged("cluster sizes do not match the data size");
    // The free list: free clusters only, no loop, ascending sizes.
    int steps = 0;
    int previousSize = 0;
    // The loop above skips entry 0, so the head of the list gets its range check here. Counting
    // steps stops a loop in the list, and ascending sizes are what the binary searches rely on.
    for (int i = link_[0]; i != 0; i = link_[i]) {
        if (i < 0 || i >= count || owner_[i] != 0 || ++steps >= count || size_[i] < previousSize)
            RaiseDamaged("broken free list");
        previousSize = size_[i];
    }
}

void CLUSTER_TABLE::RebuildFreeList() {
    free_.Clear();
    for (int i = link_[0]; i != 0; i = link_[i]) free_.Add(i);
}

void CLUSTER_TABLE::SetLink(int index, int link) {
    link_[index] = link;
    dirty_ = true;
}

// For the first position the predecessor is entry 0, so the list head moves on. The removed
// cluster keeps its old link, which the caller has to replace.
void CLUSTER_TABLE::RemoveFromFreeList(int position) {
    const int successor = position + 1 < static_cast<int>(free_.Count()) ? free_[position + 1] : 0;
    const int predecessor = position > 0 ? free_[position - 1] : 0;
    link_[predecessor] = successor;
    free_.Erase(position);
    dirty_ = true;
}

// Only clusters at the end can go, since removing one from the middle would shift the offsets of
// those after it. A cluster freed since the last commit is still committed here and can go at a
// later one.
void CLUSTER_TABLE::TrimFreeTail() {
    while (GetClusterCount() > 1) {
        const int last = GetClusterCount() - 1;
        if (IsCommitted(last))
            break;  // the stored table still reads its bytes: freed, but kept in the data area
        const auto found = std::find(free_.begin(), free_.end(), last);
        if (found == free_.end())
            break;
        RemoveFromFreeList(static_cast<int>(found - free_.begin()));
        total_ -= size_.Last();
        size_.Erase(size_.Count() - 1);
        link_.Erase(link_.Count() - 1);
        owner_.Erase(owner_.Count() - 1);
        offset_.Erase(offset_.Count() - 1);
        // A cached copy of a vanished cluster must never be written back.
        for (CACHE_SLOT& slot : cache_) {
            // The index may soon be given to a new cluster, perhaps of another size, and a stale
            // slot would then pass for its content.
            if (slot.cluster == last) {
                slot.cluster = 0;
                slot.dirty = false;
            }
        }
    }
}

void CLUSTER_TABLE::WriteCache() {
    for (CACHE_SLOT& slot : cache_) {
        if (slot.dirty)
            WriteBack(slot);
    }
}

void CLUSTER_TABLE::Sync() {
    VFS::SyncToDevice(Writable());
}

// Data and table reach the device before the header names the new table, so an interruption before
// the switch leaves the old header pointing at an intact old table.
void CLUSTER_TABLE::Commit(const unsigned char* volumeHeader, std::int64_t volumeHeaderAt) {
    WriteCache();
    // With no table change there is at most a volume header to write. This return also lets Close
    // run on an unchanged read-only volume, as Writable isn't reached.
    if (!dirty_) {
        if (volumeHeader) {
            WriteAt(volumeHeaderAt, volumeHeader, HEADER_SIZE);
            Sync();
        }
        return;
    }
    VFS::OFILE& file = Writable();
    // The new table must list these as free. Nothing allocates before the switch, so their old
    // bytes stay intact until then.
    for (int cluster : pending_) InsertIntoFreeList(cluster);
    pending_.Clear();
    TrimFreeTail();
    // The new table may not overlap the stored one: free clusters carry the
    // data area past it when it would.
    const auto tableBytes = [this] {
        return HEADER_SIZE + 12 * static_cast<std::int64_t>(size_.Count()) + MARKER_SIZE;
    };
    const std::int64_t start = dataStart_ + total_;
    // Take a table at 1024 to 1324, counted from dataStart_, and data that still ends at 1024. A
    // filler of 320 bytes moves the new table to 1344. At the next commit TrimFreeTail drops the
    // filler, and a table of 300 bytes fits at 1024 again, in front of the stored one.
    if (start < storedTableEnd_ && start + tableBytes() > storedTableStart_) {
        CORE::ARRAY<int> fillers;
        FillTo(storedTableEnd_ - dataStart_, fillers);
        for (int filler : fillers) InsertIntoFreeList(filler);
    }
    // Clusters that were allocated but not written count as present from here on: writing the
    // table behind them makes the file long enough to read them.
    written_ = total_;
    fatOffset_ = dataStart_ + total_;

    const int count = size_.Count();
    // The size is computed anew because fillers have added entries.
    BYTE_BUFFER table = ZeroBytes(static_cast<int>(tableBytes()));
    std::memcpy(table.data(), FAT_SIGNATURE, sizeof FAT_SIGNATURE);
    CORE::StoreLEInt32(table.data() + 0x10, total_);
    CORE::StoreLEInt32(table.data() + 0x14, minimum_);
    CORE::StoreLEInt32(table.data() + 0x18, maximum_);
    CORE::StoreLEInt32(table.data() + 0x1C, shift_);
    CORE::StoreLEInt32(table.data() + 0x20, static_cast<std::int32_t>(count));
    unsigned char* arrays = table.data() + HEADER_SIZE;
    for (int i = 0; i < count; ++i) {
        CORE::StoreLEInt32(arrays + 4 * i, size_[i]);
        CORE::StoreLEInt32(arrays + 4 * (count + i), link_[i]);
        CORE::StoreLEInt32(arrays + 4 * (2 * count + i), owner_[i]);
    }
    std::memcpy(arrays + 12 * count, CLOSE_MARKER, MARKER_SIZE);
    WriteAt(fatOffset_, table.data(), static_cast<int>(table.Count()));
    // Without this sync the header could reach the device before the table it points to.
    Sync();

    // The switch: the headers in one write (the volume header, when given,
    // lies right before the data-file header).
    unsigned char headers[2 * HEADER_SIZE] = {};
    unsigned char* dataHeader = headers + HEADER_SIZE;
    std::memcpy(dataHeader, DATA_SIGNATURE, sizeof DATA_SIGNATURE);
    CORE::StoreLEInt32(dataHeader + 0x10, static_cast<std::int32_t>(fatOffset_ - dataFileOffset_));
    // Adjacent headers go out together, so the volume header and the table it belongs to change in
    // the same write.
    if (volumeHeader && volumeHeaderAt + HEADER_SIZE == dataFileOffset_) {
        std::memcpy(headers, volumeHeader, HEADER_SIZE);
        WriteAt(volumeHeaderAt, headers, 2 * HEADER_SIZE);
    } else {
        WriteAt(dataFileOffset_, dataHeader, HEADER_SIZE);
        if (volumeHeader)
            WriteAt(volumeHeaderAt, volumeHeader, HEADER_SIZE);
    }
    Sync();
    dirty_ = false;
    // From here the new table is the protected one, and the clusters released above can be reused.
    NoteCommitted();
    storedTableStart_ = fatOffset_;
    storedTableEnd_ = fatOffset_ + static_cast<std::int64_t>(table.Count());
    // Cutting the file has to wait for the switch, because the old table may lie beyond the new
    // one.
    file.Seek(static_cast<int>(storedTableEnd_));
    file.Truncate();
}

void CLUSTER_TABLE::Close() {
    Commit();
    for (CACHE_SLOT& slot : cache_) {
        slot.buffer.reset();
        slot.cluster = 0;
        slot.owner = -1;
        slot.dirty = false;
    }
}

// The result can be smaller than wanted, so callers loop as CLUSTER_FILE::Extend does. With the
// sizes set by Create, 100 becomes 128, 1 becomes 64, and 100000 rounds to 100032 and is capped at
// 65536.
int CLUSTER_TABLE::AllocateCluster(int wanted, int owner) {
    std::int64_t rounded =
        (static_cast<std::int64_t>(std::max(wanted, 0)) + mask_) & ~static_cast<std::int64_t>(mask_);
    const int d = static_cast<int>(std::clamp<std::int64_t>(rounded, minimum_, maximum_));
    dirty_ = true;
    if (!free_.IsEmpty() && GetClusterSize(free_[0]) <= d && d <= GetClusterSize(free_.Last())) {
        int found = 0;
        if (free_.Count() > 1) {
            int lo = 0;
            int hi = static_cast<int>(free_.Count()) - 1;
            for (;;) {
                // The size at lo is at most d and the size at hi at least d, so mid + 1 stays in
                // range and the search ends. The pick is never larger than d: sizes 64, 128, 256
                // with d = 192 give the 128 one.
                const int mid = (lo + hi) / 2;
                if (GetClusterSize(free_[mid]) > d) {
                    hi = mid;
                } else if (d <= GetClusterSize(free_[mid + 1])) {
                    found = mid;
                    break;
                } else {
                    lo = mid;
                }
            }
        }
        const int index = free_[found];
        RemoveFromFreeList(found);
        link_[index] = 0;
        owner_[index] = owner;
        return index;
    }
    return AppendCluster(d, owner);
}

// Appends ownerless clusters until the data area reaches end, or passes it through rounding. The
// caller chooses when they become usable: AppendCluster passes pending_, as they cover the stored
// table, while Commit lists them as free at once.
void CLUSTER_TABLE::FillTo(std::int64_t end, CORE::ARRAY<int>& fillers) {
    while (total_ < end) {
        const std::int64_t rounded = (end - total_ + mask_) & ~static_cast<std::int64_t>(mask_);
        const int size = static_cast<int>(std::clamp<std::int64_t>(rounded, minimum_, maximum_));
        if (static_cast<std::int64_t>(total_) + size > INT_MAX - dataStart_ - HEADER_SIZE)
            VFS::RaiseIOError("%s: volume is full", fileName_.c_str());
        size_.Add(size);
        link_.Add(0);
        owner_.Add(0);
        offset_.Add(total_);
        total_ += size;
        fillers.Add(GetClusterCount() - 1);
    }
    dirty_ = true;
}

int CLUSTER_TABLE::AppendCluster(int size, int owner) {
    // The stored table's bytes are out of reach until the next commit.
    if (dataStart_ + total_ < storedTableEnd_)
        FillTo(storedTableEnd_ - dataStart_, pending_);
    // File positions are ints, so the data area has to end early enough to leave room for a table
    // header below INT_MAX.
    if (static_cast<std::int64_t>(total_) + size > INT_MAX - dataStart_ - HEADER_SIZE)
        VFS::RaiseIOError("%s: volume is full", fileName_.c_str());
    size_.Add(size);
    link_.Add(0);
    owner_.Add(owner);
    offset_.Add(total_);
    total_ += size;
    dirty_ = true;
    return GetClusterCount() - 1;
}

int CLUSTER_TABLE::CopyOnWrite(int owner, int cluster, bool noLoad) {
    const int size = GetClusterSize(cluster);
    const auto place = std::lower_bound(free_.begin(), free_.end(), size, [this](int index, int wanted) {
        return GetClusterSize(index) < wanted;
    });
    int fresh;
    // Only an equal size will do, because the chain's stream positions and its tail depend on it.
    if (place != free_.end() && GetClusterSize(*place) == size) {
        fresh = *place;
        RemoveFromFreeList(static_cast<int>(place - free_.begin()));
    } else {
        fresh = AppendCluster(size, owner);
    }
    for (CACHE_SLOT& slot : cache_) {
        if (slot.cluster == fresh) {  // an old copy of a free cluster
            slot.cluster = 0;
            slot.dirty = false;
        }
    }
    // The old cluster is loaded, or just given a buffer when noLoad is set, and the slot is then
    // renamed. Its content will be written to the new place while the old bytes in the file stay
    // as they are.
    CACHE_SLOT& slot = GetClusterBuffer(owner, cluster, noLoad);
    slot.cluster = fresh;
    slot.dirty = true;
    // The copy takes over the successor or tail. The link that leads to the old cluster is left
    // for the caller to change.
    link_[fresh] = link_[cluster];
    owner_[fresh] = owner;
    owner_[cluster] = 0;
    pending_.Add(cluster);
    dirty_ = true;
    return fresh;
}

void CLUSTER_TABLE::FreeCluster(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    owner_[i] = 0;
    dirty_ = true;
    for (CACHE_SLOT& slot : cache_) {
        if (slot.cluster == index)
            slot.dirty = false;  // its content no longer matters
    }
    // A committed cluster can't be handed out yet, since the stored table still refers to its
    // bytes.
    if (IsCommitted(index))
        pending_.Add(index);
    else
        InsertIntoFreeList(index);
}

void CLUSTER_TABLE::InsertIntoFreeList(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    owner_[i] = 0;
    // Inserting 128 between 64 and 256 gives position 1, and the links then run 64, 128, 256.
    // Among equal sizes the new cluster goes first.
    const auto place = std::find_if(free_.begin(), free_.end(),
                                    [&](int other) { return GetClusterSize(other) >= size_[i]; });
    const int position = static_cast<int>(place - free_.begin());
    const int predecessor = position > 0 ? free_[position - 1] : 0;
    const int successor = place != free_.end() ? *place : 0;
    link_[predecessor] = index;
    link_[i] = successor;
    free_.Insert(position, index);
    dirty_ = true;
}

// The slot returned is valid only until the next call, which may swap or refill it. With noLoad
// the buffer's content is undefined, so the caller must overwrite all of it.
CLUSTER_TABLE::CACHE_SLOT& CLUSTER_TABLE::GetClusterBuffer(int owner, int cluster, bool noLoad) {
    if (cluster < 1 || cluster >= GetClusterCount())
        VFS::RaiseIOError("%s: cluster %d out of range", fileName_.c_str(), cluster);
    // Each group has two slots, with the most recently used one kept in high. Reading files
    // therefore can't push out the buffers of the low owners.
    const int low = owner < FIRST_FILE_OWNER ? 0 : 2;
    const int high = low + 1;
    int chosen = -1;
    for (int s = high; s >= low && chosen < 0; --s)
        if (cache_[s].cluster == cluster)
            chosen = s;
    // On a miss an owner reuses its own slot first, so one file read from end to end leaves
    // another file's buffer alone. Otherwise the older slot is taken.
    for (int s = low; s <= high && chosen < 0; ++s)
        if (cache_[s].owner == owner)
            chosen = s;
    if (chosen < 0)
        chosen = low;
    if (chosen == low)
        std::swap(cache_[low], cache_[high]);
    CACHE_SLOT& slot = cache_[high];
    if (slot.cluster != cluster) {
        if (slot.dirty)
            WriteBack(slot);
        slot.cluster = 0;  // nothing valid until the load below succeeds
        const int size = GetClusterSize(cluster);
        if (!slot.buffer)
            slot.buffer = std::make_unique<unsigned char[]>(static_cast<std::size_t>(maximum_));
        const std::int64_t offset = GetClusterOffset(cluster);
        // A cluster beyond written_ has no bytes in the file yet, so there is nothing to load.
        if (!noLoad && offset + size <= written_) {
            file_->Seek(static_cast<int>(dataStart_ + offset));
            file_->ReadExactly(slot.buffer.get(), size);
        }
        slot.cluster = cluster;
        slot.size = size;
        slot.owner = owner;
    }
    return slot;
}

bool CLUSTER_TABLE::IsCached(int cluster) const {
    for (const CACHE_SLOT& slot : cache_)
        if (slot.cluster == cluster)
            return true;
    return false;
}

// Joins clusters that are neighbours in both chain and file into one read. Returning 0 sends the
// caller to the cached path.
int CLUSTER_TABLE::ReadWholeClusters(const CORE::ARRAY<int>& chain, int first, int limit, unsigned char* out,
                                     int& bytes) {
    bytes = 0;
    int taken = 0;
    for (int i = first; i < static_cast<int>(chain.Count()); ++i) {
        const int cluster = chain[i];
        if (cluster < 1 || cluster >= GetClusterCount())
            break;
        const int size = GetClusterSize(cluster);
        const std::int64_t offset = GetClusterOffset(cluster);
        // A cached cluster ends the run because its buffer may be newer than the file. Neighbours
        // of 64, 64 and 128 bytes with limit 200 give two clusters and 128 bytes, as the third
        // exceeds the remaining 72.
        if (size > limit - bytes || offset + size > written_ || IsCached(cluster) ||
            (taken > 0 && offset != GetClusterOffset(chain[first]) + bytes))
            break;
        bytes += size;
        ++taken;
    }
    if (taken > 0) {
        file_->Seek(static_cast<int>(dataStart_ + GetClusterOffset(chain[first])));
        file_->ReadExactly(out, bytes);
    }
    return taken;
}

void CLUSTER_TABLE::WriteBack(CACHE_SLOT& slot) {
    const std::int64_t offset = GetClusterOffset(slot.cluster);
    WriteAt(dataStart_ + offset, slot.buffer.get(), slot.size);
    // written_ only grows here; clusters skipped below it now count as present and read as the
    // zero bytes that WriteAt put there.
    written_ = std::max(written_, offset + slot.size);
    slot.dirty = false;
}

// file_ is held as an input file, so writing needs both a table that isn't read-only and an object
// that really is an OFILE.
VFS::OFILE& CLUSTER_TABLE::Writable() {
    VFS::OFILE* file = readOnly_ ? nullptr : dynamic_cast<VFS::OFILE*>(file_.Get());
    if (!file)
        VFS::RaiseIOError("%s: volume is read-only", fileName_.c_str());
    return *file;
}

void CLUSTER_TABLE::WriteAt(std::int64_t position, const void* data, int count) {
    VFS::OFILE& file = Writable();
    if (position + count > INT_MAX)
        VFS::RaiseIOError("%s: volume is full", fileName_.c_str());
    if (position > file.GetSize())
        file.SetSize(static_cast<int>(position));  // the gap reads as zero bytes
    file.Seek(static_cast<int>(position));
    file.Write(data, count);
}

// A range not wholly inside the file gives 0 rather than a partial read, which Read reports as a
// file too short.
int CLUSTER_TABLE::ReadAt(std::int64_t position, void* data, int count) {
    if (position < 0 || position + count > file_->GetSize())
        return 0;
    file_->Seek(static_cast<int>(position));
    return file_->Read(data, count);
}

}  // namespace VFS6B
