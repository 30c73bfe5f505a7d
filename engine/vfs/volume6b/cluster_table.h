#pragma once

// The data file of a 6B volume: a 128-byte data-file header at D, the data
// area of variable-size clusters back to back, then the cluster table (FAT):
// a 128-byte header, the size, link and owner arrays (signed 32-bit, one
// entry per cluster) and the close marker "Oxlin FAT Close". Cluster 0 is a
// sentinel; link[0] heads the free list, kept in ascending order of size.
//
// The table is read and validated when it is constructed and written back
// by Flush (the file is truncated after the close marker). Four cache slots
// of up to one maximum cluster each hold cluster contents: slots 0-1 serve
// the MFT and GSP chains (owners below 8), slots 2-3 everything else.

#include <cstdint>
#include <memory>
#include <vector>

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
    // Writes the headers, arrays and marker when dirty (after trimming free
    // clusters at the end) and truncates the file after the marker.
    void Flush();
    // Writes every dirty cache slot back, frees the buffers, then Flush.
    void Close();

    // A cluster for `wanted` bytes (rounded to the granularity, clamped to
    // the minimum and maximum). A free cluster is never larger than the
    // rounded size but may be smaller: callers allocate again for the rest.
    int AllocateCluster(int wanted, int owner);
    void FreeCluster(int index);
    // The cache slot holding the cluster (loaded from the file unless noLoad
    // or the cluster lies beyond the written extent). The reference is valid
    // until the next call.
    CACHE_SLOT& GetClusterBuffer(int owner, int cluster, bool noLoad);

    int GetClusterCount() const { return static_cast<int>(size_.size()); }
    int GetClusterSize(int index) const { return size_[static_cast<std::size_t>(index)]; }
    int GetLink(int index) const { return link_[static_cast<std::size_t>(index)]; }
    void SetLink(int index, int link);
    int GetOwner(int index) const { return owner_[static_cast<std::size_t>(index)]; }
    // Offset of the cluster in the data area.
    std::int64_t GetClusterOffset(int index) const { return offset_[static_cast<std::size_t>(index)]; }
    int GetTotalSize() const { return total_; }
    int GetMinimumClusterSize() const { return minimum_; }
    int GetMaximumClusterSize() const { return maximum_; }
    // The free clusters in free-list order.
    const std::vector<int>& GetFreeList() const { return free_; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsDirty() const { return dirty_; }
    // The full name of the volume's file (for messages).
    const CORE::STRING& GetFileName() const { return fileName_; }

private:
    void ReadArrays(std::int64_t fatOffset, int count);
    void CheckArrays() const;
    void RebuildFreeList();
    void RemoveFromFreeList(int position);
    void TrimFreeTail();
    void WriteBack(CACHE_SLOT& slot);
    void WriteAt(std::int64_t position, const void* data, int count);
    int ReadAt(std::int64_t position, void* data, int count);
    VFS::OFILE& Writable();
    [[noreturn]] void RaiseDamaged(const char* what) const;

    std::vector<int> size_;
    std::vector<int> link_;
    std::vector<int> owner_;
    std::vector<std::int64_t> offset_;
    std::vector<int> free_;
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
};

}  // namespace VFS6B
