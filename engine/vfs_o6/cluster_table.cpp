#include "vfs_o6/cluster_table.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/text/text.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"

namespace VFS {

namespace {

// The key of the name index: the name with the case rules of SameName applied.
std::string FoldedName(const CORE::STRING& name) {
    std::string folded(name.c_str(), static_cast<std::size_t>(name.Length()));
    for (char& ch : folded) ch = CORE::ToLowerChar(ch);
    return folded;
}

std::string_view View(const CORE::STRING& text) {
    return {text.c_str(), static_cast<std::size_t>(text.Length())};
}

}  // namespace

CLUSTER_TABLE6::CLUSTER_TABLE6(int base, int minimum, int maximum, int step)
    : minimum_(minimum), step_(step), maximum_(maximum), base_(base) {}

void CLUSTER_TABLE6::RaiseChain(int row, const char* text) const {
    RaiseSharing("%s%s", GetChainName(row).c_str(), text);
}

// ---- clusters ----

void CLUSTER_TABLE6::LocateCluster(int row, int position, int& index, int& clusterSize,
                                   int& clusterStart) const {
    CHAIN_CURSOR cursor;
    if (!SeekCluster(row, position, cursor))
        return;
    index = cursor.index;
    clusterSize = sizes_[chains_[row].clusters[cursor.index]];
    clusterStart = cursor.start;
}

bool CLUSTER_TABLE6::SeekCluster(int row, int position, CHAIN_CURSOR& cursor) const {
    const CHAIN& chain = chains_[row];
    const int count = chain.clusters.Count();
    if (position < 0)
        return false;
    int i = cursor.index;
    int start = cursor.start;
    if (i < 0 || i >= count || position < start / 2) {
        i = 0;
        start = 0;
    }
    while (i > 0 && position < start) {
        --i;
        start -= sizes_[chain.clusters[i]];
    }
    if (position < start) {
        i = 0;
        start = 0;
    }
    for (; i < count; ++i) {
        const int size = sizes_[chain.clusters[i]];
        if (position - start < size) {
            cursor.index = i;
            cursor.start = start;
            return true;
        }
        start += size;
    }
    return false;
}

int CLUSTER_TABLE6::GetClusterPosition(int row, int index) const {
    return base_ + offsets_[chains_[row].clusters[index]];
}

int CLUSTER_TABLE6::FreeListPosition(int size) const {
    int lo = 0;
    int hi = free_.Count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (sizes_[free_[mid]] < size)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void CLUSTER_TABLE6::MarkFree(int cluster) {
    free_.Insert(FreeListPosition(sizes_[cluster]), cluster);
}

void CLUSTER_TABLE6::ReleaseCluster(int cluster) {
    if (IsCommitted(cluster))
        pending_.Add(cluster);
    else
        MarkFree(cluster);
}

int CLUSTER_TABLE6::ClusterOfSize(int size) {
    const int lo = FreeListPosition(size);
    if (lo < free_.Count() && sizes_[free_[lo]] == size) {
        const int cluster = free_[lo];
        free_.Erase(lo);
        return cluster;
    }
    return AppendCluster(size);
}

void CLUSTER_TABLE6::CommitTable() {
    committed_.Clear();
    committed_.Resize(sizes_.Count());
    for (unsigned char& flag : committed_) flag = 0;
    for (const CHAIN& chain : chains_) {
        for (int cluster : chain.clusters) committed_[cluster] = 1;
    }
    pending_.Clear();
    coveredEnd_ = 0;  // the stream was cut after the table just saved
}

int CLUSTER_TABLE6::TakeFreeCluster(int wanted) {
    if (free_.IsEmpty())
        return -1;
    const int last = free_.Count() - 1;
    if (sizes_[free_[0]] > wanted || wanted > sizes_[free_[last]])
        return -1;
    // An adjacent pair around the wanted size; the smaller of the two is taken.
    int mid = 0;
    if (last > 0) {
        int lo = 0;
        int hi = last;
        for (;;) {
            mid = (lo + hi) / 2;
            if (sizes_[free_[mid]] > wanted)
                hi = mid;
            else if (sizes_[free_[mid + 1]] >= wanted)
                break;
            else
                lo = mid;
        }
    }
    const int cluster = free_[mid];
    free_.Erase(mid);
    return cluster;
}

int CLUSTER_TABLE6::AppendCluster(int size) {
    if (dataSize_ < reservedEnd_) {
        // Keep the reserved bytes out of reach: a filler cluster covers them.
        filler_ = sizes_.Count();
        sizes_.Add(reservedEnd_ - dataSize_);
        offsets_.Add(dataSize_);
        dataSize_ = reservedEnd_;
    }
    if (dataSize_ > INT_MAX - base_ - size)
        RaiseIOError("%s: folder file too large (O6R6)", tableName_.c_str());
    sizes_.Add(size);
    offsets_.Add(dataSize_);
    dataSize_ += size;
    return sizes_.Count() - 1;
}

int CLUSTER_TABLE6::ExtendChain(int row, int count, int& index, int& clusterSize, int& clusterStart) {
    CHAIN& chain = chains_[row];
    if (chain.slack != 0) {
        index = chain.clusters.Count() - 1;
        clusterSize = sizes_[chain.clusters.Last()];
        clusterStart = chain.size + chain.slack - clusterSize;
        const int taken = count < chain.slack ? count : chain.slack;
        chain.size += taken;
        chain.slack -= taken;
        dirty_ = 1;
        return chain.slack;
    }
    std::int64_t wanted = (static_cast<std::int64_t>(count) + step_ - 1) / step_ * step_;
    if (wanted > maximum_)
        wanted = maximum_;
    if (wanted < minimum_)
        wanted = minimum_;
    if (chain.size > INT_MAX - static_cast<int>(wanted))
        RaiseIOError("%s: file too large (O6R6)", GetChainName(row).c_str());
    int cluster = TakeFreeCluster(static_cast<int>(wanted));
    if (cluster < 0)
        cluster = AppendCluster(static_cast<int>(wanted));
    chain.clusters.Add(cluster);
    index = chain.clusters.Count() - 1;
    clusterSize = sizes_[cluster];
    clusterStart = chain.size;
    chain.size += count < clusterSize ? count : clusterSize;
    chain.slack = clusterSize > count ? clusterSize - count : 0;
    dirty_ = 1;
    return chain.slack;
}

void CLUSTER_TABLE6::FreeClustersFrom(int row, int k) {
    CHAIN& chain = chains_[row];
    if (chain.handles != 0)
        RaiseChain(row, ": cant truncate: sharing violation (O6R6)");
    if (k == 0)
        chain.pool.Clear();
    for (int i = k; i < chain.clusters.Count(); ++i) ReleaseCluster(chain.clusters[i]);
    dirty_ = 1;
}

void CLUSTER_TABLE6::TruncateChain(int row, int length) {
    CHAIN& chain = chains_[row];
    if (length <= 0) {
        FreeClustersFrom(row, 0);
        chain.clusters.Clear();
        chain.size = 0;
        chain.slack = 0;
        return;
    }
    std::int64_t end = 0;
    for (int i = 0; i < chain.clusters.Count(); ++i) {
        end += sizes_[chain.clusters[i]];
        if (end >= length) {
            FreeClustersFrom(row, i + 1);
            chain.clusters.EraseRange(i + 1, chain.clusters.Count());
            chain.size = length;
            chain.slack = static_cast<int>(end - length);
            return;
        }
    }
    RaiseIOError("%s: cant truncate beyond EOF (O6R6)", GetChainName(row).c_str());
}

void CLUSTER_TABLE6::CompactTable() {
    for (int i = 0; i < chains_.Count();) {
        if (!chains_[i].deleted) {
            ++i;
            continue;
        }
        if (i != chains_.Count() - 1)
            chains_[i] = std::move(chains_.Last());
        chains_.Erase(chains_.Count() - 1);
    }
    for (bool changed = true; changed;) {
        changed = false;
        const int last = sizes_.Count() - 1;
        for (int j = 0; j < free_.Count(); ++j) {
            if (free_[j] != last)
                continue;
            free_.Erase(j);
            dataSize_ -= sizes_[last];
            sizes_.Erase(last);
            offsets_.Erase(last);
            changed = true;
            break;
        }
    }
    RebuildNameIndex();
    dirty_ = 1;
}

void CLUSTER_TABLE6::ReadCluster(IFILE& data, int row, int index, void* buffer) const {
    data.Seek(GetClusterPosition(row, index));
    data.ReadExactly(buffer, sizes_[chains_[row].clusters[index]]);
}

void CLUSTER_TABLE6::ReadClusters(IFILE& data, int row, int index, int count, void* buffer) const {
    const CORE::ARRAY<int>& clusters = chains_[row].clusters;
    auto* out = static_cast<unsigned char*>(buffer);
    for (int i = index; i < index + count;) {
        // A run of clusters that lie one after the other in the data area.
        const int offset = offsets_[clusters[i]];
        int bytes = sizes_[clusters[i]];
        for (++i; i < index + count && offsets_[clusters[i]] == offset + bytes; ++i)
            bytes += sizes_[clusters[i]];
        data.Seek(base_ + offset);
        data.ReadExactly(out, bytes);
        out += bytes;
    }
}

void CLUSTER_TABLE6::WriteCluster(OFILE& data, int row, int index, const void* buffer) {
    const int cluster = chains_[row].clusters[index];
    if (IsCommitted(cluster)) {
        const int fresh = ClusterOfSize(sizes_[cluster]);
        chains_[row].clusters[index] = fresh;
        pending_.Add(cluster);
        dirty_ = 1;
    }
    const int position = GetClusterPosition(row, index);
    // A cluster may lie past clusters not written yet: the stream covers them
    // first. The stream's size is asked only beyond what is known covered.
    const int end = position <= coveredEnd_ ? coveredEnd_ : data.GetSize();
    if (end < position) {
        static const unsigned char zeros[4096] = {};
        data.Seek(end);
        for (int left = position - end; left > 0; left -= static_cast<int>(sizeof zeros))
            data.Write(zeros, left < static_cast<int>(sizeof zeros) ? left : static_cast<int>(sizeof zeros));
    }
    data.Seek(position);
    data.Write(buffer, sizes_[chains_[row].clusters[index]]);
    coveredEnd_ = std::max({coveredEnd_, end, position + sizes_[chains_[row].clusters[index]]});
}

// ---- chains ----

int CLUSTER_TABLE6::FindChain(const CORE::STRING& name) const {
    if (name.IsEmpty())
        return -1;
    const auto found = names_.find(FoldedName(name));
    return found == names_.end() ? -1 : found->second;
}

void CLUSTER_TABLE6::IndexChain(int row) {
    const CHAIN& chain = chains_[row];
    if (chain.deleted || chain.name < 0 || strings_[chain.name].IsEmpty())
        return;
    const auto [entry, added] = names_.try_emplace(FoldedName(strings_[chain.name]), row);
    if (added || entry->second == row)
        return;
    duplicateNames_ = true;
    if (row < entry->second)
        entry->second = row;
}

void CLUSTER_TABLE6::UnindexChain(int row) {
    const CHAIN& chain = chains_[row];
    if (chain.name < 0)
        return;
    const std::string key = FoldedName(strings_[chain.name]);
    const auto entry = names_.find(key);
    if (entry == names_.end() || entry->second != row)
        return;
    names_.erase(entry);
    if (!duplicateNames_)
        return;
    for (int other = 0; other < chains_.Count(); ++other) {
        const CHAIN& next = chains_[other];
        if (other != row && !next.deleted && next.name >= 0 && FoldedName(strings_[next.name]) == key) {
            names_.emplace(key, other);
            return;
        }
    }
}

void CLUSTER_TABLE6::RebuildNameIndex() {
    names_.clear();
    duplicateNames_ = false;
    for (int row = 0; row < chains_.Count(); ++row) IndexChain(row);
}

int CLUSTER_TABLE6::OpenChain(const CORE::STRING& name, int flags) {
    int row = FindChain(name);
    if (row >= 0) {
        if (flags & RESET_CHAIN)
            TruncateChain(row, 0);
        ++chains_[row].opens;
        return row;
    }
    if (!(flags & CREATE_CHAIN) || name.IsEmpty())
        RaiseOpening("%s: cant open chain (O6R6)", name.c_str());
    const int nameIndex = InternString(name);
    CHAIN& chain = chains_.Add(CHAIN());
    chain.name = nameIndex;
    chain.opens = 1;
    dirty_ = 1;
    IndexChain(chains_.Count() - 1);
    return chains_.Count() - 1;
}

void CLUSTER_TABLE6::DeleteChain(int row) {
    CloseChain(row);
    if (chains_[row].opens != 0)
        RaiseChain(row, ": cant delete: sharing violation (O6R6)");
    FreeClustersFrom(row, 0);
    CHAIN& chain = chains_[row];
    chain.clusters.Clear();
    chain.deleted = 1;
    chain.className = -1;
    chain.className6 = -1;
    dirty_ = 1;
    UnindexChain(row);
}

void CLUSTER_TABLE6::RenameChain(int row, const CORE::STRING& newName) {
    if (newName.IsEmpty())
        RaiseInvalidPath(newName);
    if (FindChain(newName) >= 0)
        RaiseSharing("%s: file with such name already exists (O6R6)", newName.c_str());
    const int nameIndex = InternString(newName);
    UnindexChain(row);
    chains_[row].name = nameIndex;
    dirty_ = 1;
    IndexChain(row);
}

void CLUSTER_TABLE6::SetChainClasses(int row, const CORE::STRING& className, const CORE::STRING& className6) {
    const int first = InternString(className);
    const int second = InternString(className6);
    chains_[row].className = first;
    chains_[row].className6 = second;
}

int CLUSTER_TABLE6::AddChainPoolString(int row, const CORE::STRING& text) {
    if (text.IsEmpty())
        return -1;
    CORE::ARRAY<int>& pool = chains_[row].pool;
    for (int i = 0; i < pool.Count(); ++i) {
        if (PoolStringAt(pool[i]) == text)
            return i;
    }
    pool.Add(InternString(text));
    return pool.Count() - 1;
}

CORE::STRING CLUSTER_TABLE6::GetChainPoolString(int row, int index) const {
    if (index == -1)
        return {};
    const CORE::ARRAY<int>& pool = chains_[row].pool;
    if (index < 0 || index >= pool.Count()) {
        RaiseIOError("%s: string pool index %d out of range (O6R6)", GetChainName(row).c_str(), index);
    }
    return PoolStringAt(pool[index]);
}

void CLUSTER_TABLE6::GetChainPoolStrings(int row, STRING_ARRAY& out) const {
    for (int index : chains_[row].pool) out.Add(PoolStringAt(index));
}

void CLUSTER_TABLE6::SetChainPoolStrings(int row, const STRING_ARRAY& strings) {
    CORE::ARRAY<int> pool;
    for (const CORE::STRING& text : strings) pool.Add(InternString(text));
    chains_[row].pool = std::move(pool);
    dirty_ = 1;
}

void CLUSTER_TABLE6::GetChainTimes(int, FILETIME& creation, FILETIME& lastAccess, FILETIME& lastWrite) const {
    creation = 0;
    lastAccess = 0;
    lastWrite = 0;
}

// ---- string pool ----

int CLUSTER_TABLE6::InternString(const CORE::STRING& text) {
    dirty_ = 1;
    if (text.IsEmpty())
        return -1;
    if (text.Length() > O6_MAX_STORED_STRING)
        RaiseIOError("%s: string too long for a folder file (O6R6)", text.c_str());
    const auto found = stringIndex_.find(View(text));
    return found != stringIndex_.end() ? found->second : AddPoolString(text);
}

int CLUSTER_TABLE6::AddPoolString(const CORE::STRING& text) {
    strings_.Add(text);
    stringIndex_.try_emplace(std::string(View(text)), strings_.Count() - 1);
    return strings_.Count() - 1;
}

CORE::STRING CLUSTER_TABLE6::PoolStringAt(int index) const {
    return index < 0 ? CORE::STRING() : strings_[index];
}

}  // namespace VFS
