/*
 * Presents a chain of clusters of differing sizes as one byte stream. The constructor walks the
 * table's links once into an array of cluster numbers and a parallel array of stream positions,
 * and reading, writing and resizing then work from those arrays. The arrays, the length and the
 * tail have to change together with the links in the table. Bytes pass through the table's cached
 * cluster buffers, except that Read first tries to fetch whole clusters directly. Link changes
 * stay in the table's memory until the table is committed.
 */
#include "vfs_6b/cluster_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "vfs/exceptions.h"
#include "vfs_6b/cluster_table.h"
#include "vfs_6b/volume_exceptions.h"

namespace VFS6B {

CLUSTER_FILE::CLUSTER_FILE(const GCPTR<CLUSTER_TABLE>& table, int owner, int firstCluster, bool readOnly,
                           int* cursor)
    : table_(table), owner_(owner), readOnly_(readOnly || table->IsReadOnly()) {
    const int count = table_->GetClusterCount();
    std::int64_t length = 0;
    int cluster = firstCluster;
    // A chain visits each cluster once, so it has fewer links than the table
    // has clusters; anything else is a damaged table.
    while (cluster != 0) {
        // Entry 0 is the sentinel, so a table of 5 entries allows a chain of 4 clusters at most.
        if (cluster < 0 || cluster >= count || static_cast<int>(chain_.Count()) >= count - 1)
            RaiseClusterTable("%s\\{CLUSTAB}: broken cluster chain (owner %d, cluster %d)",
                              table_->GetFileName().c_str(), owner, cluster);
        chain_.Add(cluster);
        start_.Add(static_cast<int>(length));
        length += table_->GetClusterSize(cluster);
        const int link = table_->GetLink(cluster);
        // Two clusters of 128 bytes with links 2 and -28 give starts 0 and 128, tail 28 and length
        // 228. Link 0 means a last cluster that is full.
        if (link <= 0) {
            tail_ = -link;
            break;
        }
        cluster = link;
    }
    length -= tail_;
    if (length > INT_MAX)
        RaiseClusterTable("%s\\{CLUSTAB}: broken cluster chain (owner %d, cluster %d)",
                          table_->GetFileName().c_str(), owner, firstCluster);
    length_ = static_cast<int>(length);
    if (cursor)
        *cursor = 0;
}

CLUSTER_FILE::~CLUSTER_FILE() = default;

void CLUSTER_FILE::Locate(int& cursor, int position) const {
    const int count = static_cast<int>(chain_.Count());
    if (cursor < 0 || cursor >= count)
        cursor = 0;
    if (count == 0)
        return;
    const int start = start_[cursor];
    if (start <= position && position - start < table_->GetClusterSize(chain_[cursor]))
        return;
    // The last cluster whose start is at or before the position.
    const auto after = std::upper_bound(start_.begin(), start_.end(), position);
    // With starts 0, 64 and 192, position 100 makes upper_bound stop at index 2, so index 1 is
    // chosen.
    cursor = after == start_.begin() ? 0 : static_cast<int>(after - start_.begin()) - 1;
}

int CLUSTER_FILE::Read(int& cursor, int position, void* buffer, int count) {
    if (position < 0 || position > length_)
        return -1;
    // A read at the very end returns 0 and one running past it is cut: length 228, position 200
    // and count 100 give 28 bytes.
    count = std::min(std::max(count, 0), length_ - position);
    if (count == 0)
        return 0;
    Locate(cursor, position);
    unsigned char* out = static_cast<unsigned char*>(buffer);
    int done = 0;
    while (done < count) {
        const int cluster = chain_[cursor];
        const int within = position + done - start_[cursor];
        if (within == 0) {
            // Whole clusters the read covers go straight into the caller's buffer.
            int bytes = 0;
            const int taken = table_->ReadWholeClusters(chain_, cursor, count - done, out + done, bytes);
            if (taken > 0) {
                done += bytes;
                // A finished read leaves the cursor on the last cluster it used, so the cursor
                // stays inside the chain.
                cursor += done < count ? taken : taken - 1;
                continue;
            }
        }
        const int piece = std::min(count - done, table_->GetClusterSize(cluster) - within);
        CLUSTER_TABLE::CACHE_SLOT& slot = table_->GetClusterBuffer(owner_, cluster, false);
        std::memcpy(out + done, slot.buffer.get() + within, static_cast<std::size_t>(piece));
        done += piece;
        if (done < count)
            ++cursor;
    }
    return done;
}

void CLUSTER_FILE::Write(int& cursor, int position, const void* buffer, int count) {
    if (count <= 0)
        return;
    if (position < 0 || static_cast<std::int64_t>(position) + count > INT_MAX)
        VFS::RaiseIOError("%s: cant write %d bytes at %d", table_->GetFileName().c_str(), count, position);
    // The chain covers the whole range before a byte is copied, so the loop below can't run off
    // its end.
    if (position + count > length_)
        Extend(position + count - length_);
    Locate(cursor, position);
    const unsigned char* in = static_cast<const unsigned char*>(buffer);
    int done = 0;
    while (done < count) {
        int cluster = chain_[cursor];
        const int size = table_->GetClusterSize(cluster);
        const int within = position + done - start_[cursor];
        const int piece = std::min(count - done, size - within);
        const bool whole = within == 0 && piece == size;
        if (table_->IsCommitted(cluster)) {
            // The stored table still reads this cluster: change a copy.
            const int copy = table_->CopyOnWrite(owner_, cluster, whole);
            // Links live in the table, not in the cluster, so the predecessor is redirected
            // without being copied itself. Replacing the first cluster changes what
            // GetFirstCluster returns. The copy has the same size, so start_ stays valid.
            if (cursor > 0)
                table_->SetLink(chain_[cursor - 1], copy);
            chain_[cursor] = copy;
            cluster = copy;
        }
        CLUSTER_TABLE::CACHE_SLOT& slot = table_->GetClusterBuffer(owner_, cluster, whole);
        std::memcpy(slot.buffer.get() + within, in + done, static_cast<std::size_t>(piece));
        slot.dirty = true;
        done += piece;
        if (done < count)
            ++cursor;
    }
}

void CLUSTER_FILE::Extend(int bytes) {
    if (bytes <= 0)
        return;
    // The unused end of the last cluster goes first. With tail 10, a request for 100 bytes leaves
    // 90; a new cluster of 128 bytes takes them and the tail becomes 38, stored as link -38.
    const int fromTail = std::min(bytes, tail_);
    tail_ -= fromTail;
    length_ += fromTail;
    int remaining = bytes - fromTail;
    while (remaining > 0) {
        const int cluster = table_->AllocateCluster(remaining, owner_);
        const int size = table_->GetClusterSize(cluster);
        if (!chain_.IsEmpty())
            table_->SetLink(chain_.Last(), cluster);
        chain_.Add(cluster);
        start_.Add(length_);  // the tail before is used up here
        const int used = std::min(size, remaining);
        length_ += used;
        remaining -= used;
        tail_ = size - used;
    }
    // Needed even when the old tail was enough, because its smaller value has to reach the table.
    if (!chain_.IsEmpty())
        table_->SetLink(chain_.Last(), -tail_);
}

void CLUSTER_FILE::Shrink(int newLength) {
    newLength = std::max(newLength, 0);
    while (length_ > newLength && !chain_.IsEmpty()) {
        const int last = chain_.Last();
        const int size = table_->GetClusterSize(last);
        const int used = size - tail_;
        const int cut = std::min(used, length_ - newLength);
        length_ -= cut;
        tail_ += cut;
        // Clusters of 128 and 128 with tail 28, cut from 228 to 100: the first pass removes 100
        // bytes and frees the emptied cluster, the second removes 28 and stores link -28.
        if (tail_ == size) {
            table_->FreeCluster(last);
            chain_.Erase(chain_.Count() - 1);
            start_.Erase(start_.Count() - 1);
            tail_ = 0;
            if (!chain_.IsEmpty())
                table_->SetLink(chain_.Last(), 0);
        } else {
            table_->SetLink(last, -tail_);
        }
    }
}

}  // namespace VFS6B
