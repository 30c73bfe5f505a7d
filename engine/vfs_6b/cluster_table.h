#pragma once

// The data file of a 6B volume: a 128-byte data-file header at D, the data
// area of variable-size clusters back to back, then the cluster table (FAT):
// a 128-byte header, the size, link and owner arrays (signed 32-bit, one
// entry per cluster) and the close marker "Oxlin FAT Close". Cluster 0 is a
// sentinel; link[0] heads the free list, kept in ascending order of size.
//
// The table is read and validated when it is constructed and written back
// by Commit (the file is truncated after the close marker). Four cache slots
// of up to one maximum cluster each hold cluster contents: slots 0-1 serve
// the MFT and GSP chains (owners below 8), slots 2-3 everything else.
//
// Commits survive a crash at any point: nothing the stored (committed) table
// describes is written over during a session. A chain that changes a
// committed cluster gets a fresh copy of it (CopyOnWrite); committed clusters
// freed, and filler clusters laid over the stored table's bytes so that the
// data area can grow past them, join the free list only when the next table
// is written. The new table goes where it overlaps neither the clusters nor
// the stored table; it is synced, then one write of the headers switches to
// it, then the file is cut after it.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {
class IFILE;
class OFILE;
}  // namespace VFS

namespace VFS6B {

class CLUSTER_TABLE : public REFERENCEABLE {
public:
    struct CACHE_SLOT {
        std::unique_ptr<unsigned char[]> buffer;  // maximum-cluster-size bytes
        int size = 0;                             // size of the cluster held
        int cluster = 0;                          // 0 = none
        int owner = -1;                           // owner of the chain that last used the slot
        bool dirty = false;
    };

    static constexpr int HEADER_SIZE = 128;
    static constexpr int MARKER_SIZE = 16;

    // file: the volume's file; dataFileOffset: D. With create set, Create and
    // Flush run first; then Read (raising ClusterTableSignatureException on
    // any damage).
    CLUSTER_TABLE(const GCPTR<VFS::IFILE>& file, std::int64_t dataFileOffset, bool forceReadOnly,
                  bool create);
    // Close, with any failure reported instead of raised.
    ~CLUSTER_TABLE() override;

    // An empty table (sentinel only).
    void Create();
    // Reads and checks the data-file header, the FAT and its arrays.
    void Read();
    // Writes the cached clusters, then, when anything changed, the new table
    // (after trimming free clusters at the end), syncs, switches to it with
    // one write of the data-file header (and of the volume header before it,
    // when given: its 128 bytes at volumeHeaderAt, which must lie right
    // before the data-file header), syncs and cuts the file after the marker.
    void Commit(const unsigned char* volumeHeader = nullptr, std::int64_t volumeHeaderAt = 0);
    // Commit without a volume header.
    void Flush() { Commit(); }
    // Commit, then frees the cache buffers.
    void Close();

    // A cluster for `wanted` bytes (rounded to the granularity, clamped to
    // the minimum and maximum). A free cluster is never larger than the
    // rounded size but may be smaller: callers allocate again for the rest.
    int AllocateCluster(int wanted, int owner);
    // Frees the cluster now, or at the next commit when the stored table uses it.
    void FreeCluster(int index);
    // Whether the stored table has the cluster in use: its bytes stay as they are.
    bool IsCommitted(int index) const {
        return index < static_cast<int>(committed_.Count()) && committed_[index] != 0;
    }
    // A fresh cluster of the committed cluster's size and owner, taking its
    // link and its content (read first unless noLoad), held dirty in a cache
    // slot; the committed one is freed at the next commit. The caller links
    // the chain to the answer.
    int CopyOnWrite(int owner, int cluster, bool noLoad);
    // The cache slot holding the cluster (loaded from the file unless noLoad
    // or the cluster lies beyond the written extent). The reference is valid
    // until the next call.
    CACHE_SLOT& GetClusterBuffer(int owner, int cluster, bool noLoad);
    // Reads whole clusters of chain from its first-th on straight into out,
    // as many as fit in limit bytes, lie one after the other in the file, are
    // held by no cache slot and are present in the file (with one read);
    // answers how many clusters, and bytes the bytes read.
    int ReadWholeClusters(const CORE::ARRAY<int>& chain, int first, int limit, unsigned char* out,
                          int& bytes);

    int GetClusterCount() const { return static_cast<int>(size_.Count()); }
    int GetClusterSize(int index) const { return size_[index]; }
    int GetLink(int index) const { return link_[index]; }
    void SetLink(int index, int link);
    int GetOwner(int index) const { return owner_[index]; }
    // Offset of the cluster in the data area.
    std::int64_t GetClusterOffset(int index) const { return offset_[index]; }
    int GetTotalSize() const { return total_; }
    int GetMinimumClusterSize() const { return minimum_; }
    int GetMaximumClusterSize() const { return maximum_; }
    // The free clusters in free-list order.
    const CORE::ARRAY<int>& GetFreeList() const { return free_; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsDirty() const { return dirty_; }
    // The full name of the volume's file (for messages).
    const CORE::STRING& GetFileName() const { return fileName_; }

private:
    void ReadArrays(std::int64_t fatOffset, int count);
    void CheckArrays() const;
    void RebuildFreeList();
    void RemoveFromFreeList(int position);
    void InsertIntoFreeList(int index);
    // Appends a cluster of size bytes (past the stored table's bytes).
    int AppendCluster(int size, int owner);
    // Appends free clusters until the data area reaches end (bytes from the data start).
    void FillTo(std::int64_t end, CORE::ARRAY<int>& fillers);
    void TrimFreeTail();
    void WriteCache();
    void NoteCommitted();
    void Sync();
    void WriteBack(CACHE_SLOT& slot);
    bool IsCached(int cluster) const;
    void WriteAt(std::int64_t position, const void* data, int count);
    int ReadAt(std::int64_t position, void* data, int count);
    VFS::OFILE& Writable();
    [[noreturn]] void RaiseDamaged(const char* what) const;

    CORE::ARRAY<int> size_;
    CORE::ARRAY<int> link_;
    CORE::ARRAY<int> owner_;
    CORE::ARRAY<std::int64_t> offset_;
    CORE::ARRAY<int> free_;
    int total_ = 0;
    std::int64_t written_ = 0;  // bytes of the data area present in the file
    int minimum_ = 64;
    int maximum_ = 0x10000;
    int shift_ = 6;
    int mask_ = 63;
    std::int64_t dataFileOffset_;  // D
    std::int64_t dataStart_;       // D + 128
    std::int64_t fatOffset_;
    bool readOnly_;
    GCPTR<VFS::IFILE> file_;
    CORE::STRING fileName_;
    bool dirty_ = false;
    CACHE_SLOT cache_[4];
    // The clusters the stored table has in use (by index; missing = 0), the
    // clusters to free at the next commit, and where the stored table lies.
    CORE::ARRAY<unsigned char> committed_;
    CORE::ARRAY<int> pending_;
    std::int64_t storedTableStart_ = 0;
    std::int64_t storedTableEnd_ = 0;
};

}  // namespace VFS6B
