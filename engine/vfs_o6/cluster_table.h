#pragma once

// The cluster table of one O6 folder file, held in memory from open to
// close: the clusters of the data area (sizes, running offsets), the free
// list (ascending by size), the string pool and one chain per file or
// sub-folder, with the sharing counters of the open files. The folder
// (ENUMERATOR6) reads it when it opens the file and writes it back at close;
// the clustered files read and write their content through it.
//
// Rows are chain indices. Rows stay valid while the folder is open (deleted
// chains keep their record until the table is saved).
//
// Names are found through an index from the case-folded name to the lowest
// live row of that name, and pool strings through an index of the exact
// text, both kept in step with every change of the table (creation,
// deletion, renaming, compaction, loading).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/containers/array.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/file_interfaces.h"
#include "vfs_o6/o6_format.h"

namespace VFS {

class CLUSTER_TABLE : public REFERENCEABLE {};

class CLUSTER_TABLE6 : public CLUSTER_TABLE {
public:
    // One file or sub-folder.
    struct CHAIN {
        int writers = 0;  // open OFILE_CLUSTERED handles (not stored)
        int handles = 0;  // open clustered handles, readers and writers (not stored)
        int opens = 0;    // OpenChain calls not yet closed (not stored)
        int deleted = 0;
        int name = -1;  // string-pool indices, -1 = none
        int className = -1;
        int className6 = -1;
        int size = 0;   // content length
        int slack = 0;  // unused bytes at the end of the last cluster
        CORE::ARRAY<int> clusters;
        CORE::ARRAY<int> pool;  // the file's own string pool (pool indices)
    };

    // OpenChain flags (the low bits of the open flags).
    enum : int { CREATE_CHAIN = 1, RESET_CHAIN = 2 };

    // A place in a chain that a file keeps between reads: the index of a
    // cluster of the chain and the file position where it starts (index -1:
    // none yet).
    struct CHAIN_CURSOR {
        int index = -1;
        int start = 0;
    };

    // base: the file offset of the data area; the three sizes of new clusters.
    CLUSTER_TABLE6(int base, int minimum, int maximum, int step);

    // The container's full name (kept for the record).
    void SetTableName(const CORE::STRING& name) { tableName_ = name; }
    int IsDirty() const { return dirty_; }
    void SetDirty() { dirty_ = 1; }
    int GetMaxClusterSize() const { return maximum_; }
    int GetMinClusterSize() const { return minimum_; }
    int GetClusterSizeStep() const { return step_; }
    // Sum of all cluster sizes.
    int GetDataSize() const { return dataSize_; }
    int GetClusterCount() const { return sizes_.Count(); }
    int GetClusterSize(int cluster) const { return sizes_[cluster]; }
    const CORE::ARRAY<int>& GetFreeList() const { return free_; }
    int GetChainCount() const { return chains_.Count(); }
    const CHAIN& GetChain(int row) const { return chains_[row]; }

    int GetChainSize(int row) const { return chains_[row].size; }
    // Size + slack.
    int GetChainAllocation(int row) const { return chains_[row].size + chains_[row].slack; }
    // The chain's cluster that holds position: its place in the chain, size
    // and first file position. Outputs unchanged at or beyond the allocation.
    void LocateCluster(int row, int position, int& index, int& clusterSize, int& clusterStart) const;
    // Moves the cursor to the chain's cluster that holds position, walking
    // from where it stands (forward, or back when that is shorter than from
    // the start); a cursor past the chain's end starts again at the first
    // cluster. False, with the cursor unchanged, at or beyond the allocation.
    bool SeekCluster(int row, int position, CHAIN_CURSOR& cursor) const;
    // Room for count more bytes at the end (from the slack, a reused free
    // cluster or a new one); reports the cluster that receives the first of
    // them and answers the new slack.
    int ExtendChain(int row, int count, int& index, int& clusterSize, int& clusterStart);
    // Cuts the chain to length; raises "<name>: cant truncate beyond EOF
    // (O6R6)" past the allocation.
    void TruncateChain(int row, int length);
    // base + offset of the chain's index-th cluster.
    int GetClusterPosition(int row, int index) const;

    // The row of the chain named name (ignoring case; deleted chains are
    // skipped) or -1. Changes nothing.
    int FindChain(const CORE::STRING& name) const;
    // Opens the chain named name (see the flags); raises OpeningException
    // "<name>: cant open chain (O6R6)" when it is missing without CREATE_CHAIN.
    int OpenChain(const CORE::STRING& name, int flags);
    void CloseChain(int row) { --chains_[row].opens; }
    // Gives back the caller's open, then deletes the chain unless someone
    // else still has it open.
    void DeleteChain(int row);
    // Raises SharingException "<new name>: file with such name already
    // exists (O6R6)" when a live chain (this one included) has the name.
    void RenameChain(int row, const CORE::STRING& newName);

    CORE::STRING GetChainName(int row) const { return PoolStringAt(chains_[row].name); }
    CORE::STRING GetChainClass(int row) const { return PoolStringAt(chains_[row].className); }
    CORE::STRING GetChainClass6(int row) const { return PoolStringAt(chains_[row].className6); }
    void SetChainClasses(int row, const CORE::STRING& className, const CORE::STRING& className6);
    // Position of text in the chain's pool (appended when missing); -1 for "".
    int AddChainPoolString(int row, const CORE::STRING& text);
    CORE::STRING GetChainPoolString(int row, int index) const;
    void GetChainPoolStrings(int row, STRING_ARRAY& out) const;
    void SetChainPoolStrings(int row, const STRING_ARRAY& strings);
    // Folder files keep no times: all three are 0; setting them does nothing.
    void GetChainTimes(int row, FILETIME& creation, FILETIME& lastAccess, FILETIME& lastWrite) const;
    void SetChainTimes(int, const FILETIME*, const FILETIME*, const FILETIME*) {}

    void AddChainHandle(int row) { ++chains_[row].handles; }
    void RemoveChainHandle(int row) { --chains_[row].handles; }
    void AddChainWriter(int row) { ++chains_[row].writers; }
    void RemoveChainWriter(int row) { --chains_[row].writers; }
    int ChainHasNoWriters(int row) const { return chains_[row].writers == 0; }
    int ChainHasNoHandles(int row) const { return chains_[row].handles == 0; }

    // Removes deleted chains, then the free clusters at the end of the data area.
    void CompactTable();
    // Returns the clusters from the chain's k-th on to the free list (the
    // caller shortens the list); raises "<name>: cant truncate: sharing
    // violation (O6R6)" while any handle is open on the chain.
    void FreeClustersFrom(int row, int k);

    // Reads or writes the chain's index-th cluster whole at its place in the
    // data stream. A cluster the stored table uses is never overwritten: the
    // chain gets a fresh cluster of the same size in its place, and the old
    // one is freed at the next save.
    void ReadCluster(IFILE& data, int row, int index, void* buffer) const;
    // Reads count clusters of the chain whole, from its index-th on, one
    // after the other into buffer; clusters that follow each other in the
    // data area are read in one piece.
    void ReadClusters(IFILE& data, int row, int index, int count, void* buffer) const;
    void WriteCluster(OFILE& data, int row, int index, const void* buffer);

    // Pool index of text (appended when new; exact match); -1 for "".
    int InternString(const CORE::STRING& text);
    // "" for -1.
    CORE::STRING PoolStringAt(int index) const;

    // The data area may not grow into its first end bytes this session: the
    // first cluster appended below end is preceded by a filler cluster that
    // reaches it. The folder reserves the old table's bytes this way, so that
    // the table stays intact until the header points to its successor. The
    // filler becomes a free cluster when the table is saved.
    void ReserveDataArea(int end) { reservedEnd_ = end; }

    // The table just saved is the one the header now points to: its clusters
    // are protected from here on, and those freed before become reusable.
    void CommitTable();
    // Whether the stored table uses the cluster (its bytes must stay as they are).
    bool IsCommitted(int cluster) const { return cluster < committed_.Count() && committed_[cluster] != 0; }

    // Reads the stored table at the stream's position (clean afterwards).
    // Every count, index and size is checked against the table and the
    // file; a bad one raises InvalidSignatureException "<stream>: invalid
    // cluster table (<what>)", a short file the short-read CORE::IOException.
    void LoadTable(IFILE& data);
    // The stored form of the table after compaction, for the folder to
    // write; sends the progress events with the stream's name. Clears the
    // dirty flag.
    O6_BYTES SaveTable(const CORE::STRING& streamName);

private:
    // The first free-list entry whose size is not below size (the count when none).
    int FreeListPosition(int size) const;
    // Into the free list before the first entry whose size is not below its own.
    void MarkFree(int cluster);
    // Frees the cluster now, or at the next save when the stored table uses it.
    void ReleaseCluster(int cluster);
    int TakeFreeCluster(int wanted);
    // A free cluster of exactly size bytes, or a new one.
    int ClusterOfSize(int size);
    int AppendCluster(int size);
    [[noreturn]] void RaiseChain(int row, const char* text) const;

    // The name index: the live row answers to its folded name unless a
    // lower live row has the same one (possible only in a loaded table).
    void IndexChain(int row);
    // After the row was deleted or before it is renamed: its name answers
    // to the next live row of that name, if any, or to none.
    void UnindexChain(int row);
    void RebuildNameIndex();
    // Adds the text to the pool and its index.
    int AddPoolString(const CORE::STRING& text);

    // Hashes std::string and std::string_view alike, so that lookups need no copy.
    struct TEXT_HASH {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using TEXT_INDEX = std::unordered_map<std::string, int, TEXT_HASH, std::equal_to<>>;

    CORE::STRING tableName_;
    int dataSize_ = 0;
    int minimum_;
    int step_;
    int maximum_;
    CORE::ARRAY<int> sizes_;
    CORE::ARRAY<int> offsets_;
    CORE::ARRAY<int> free_;
    STRING_ARRAY strings_;
    CORE::ARRAY<CHAIN> chains_;
    TEXT_INDEX names_;             // folded chain name -> lowest live row
    TEXT_INDEX stringIndex_;       // pool text -> first pool index
    bool duplicateNames_ = false;  // live rows share a folded name (loaded so)
    int base_;
    int dirty_ = 0;
    int reservedEnd_ = 0;
    int filler_ = -1;
    // Clusters the stored table uses (by index; missing entries are 0), and
    // those of them freed this session: they join the free list when the
    // next table is saved, so that a crash before its commit finds the old
    // table's files intact.
    CORE::ARRAY<unsigned char> committed_;
    CORE::ARRAY<int> pending_;
    // The data stream is known to be at least this long (0: unknown).
    int coveredEnd_ = 0;
};

}  // namespace VFS
