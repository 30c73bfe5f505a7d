#pragma once

// VFS6B::VOLUME: one open 6B volume ("Oxlin Volume 6B"): the 128-byte volume
// header at the base offset B, the data file below it (cluster_table.h), the
// master file table (MFT, 32-byte records in the chain of owner 1) and the
// global string pool (GSP, every stored text once, in the chain of owner 2)
// whose nodes are at the same time the folder tree.
//
// The MFT and the GSP are read whole when the volume is constructed; records
// 8 and up are then read and written straight through the MFT chain, while
// records 0-7 and the GSP change in memory until Flush, which runs when the
// last reference goes. Format errors raise VolumeSignatureException or
// ClusterTableSignatureException (volume_exceptions.h) out of the
// constructor.
//
// Flush is a crash-safe commit: everything changed this session (file data,
// MFT and GSP clusters) lies where the stored state does not (the cluster
// table copies committed clusters on write), the new FAT is written and
// synced past them, and one write of the volume header and the data-file
// header switches to the new state. A volume file on disk opened for writing
// holds the sole-writer lock (container_lock.h).
//
// Node indices: -1 is the root folder (it has no node) and the empty text;
// NODE_NOT_FOUND (-666) means "no such text". Tree keys are lower-cased
// paths with '\'; a folder's key ends with '\'.

#include <cstdint>
#include <unordered_map>

#include "core/containers/array.h"
#include "core/containers/function_ref.h"
#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/runtime/uid.h"
#include "core/text/strings.h"
#include "vfs/disk/container_lock.h"
#include "vfs/file_interfaces.h"
#include "vfs_6b/byte_buffer.h"
#include "vfs_6b/mft_record.h"
#include "vfs_6b/str_hash.h"

namespace VFS6B {

class CLUSTER_TABLE;
class CLUSTER_FILE;
class FILE_HELPER;

inline constexpr int NODE_NOT_FOUND = -666;
inline constexpr int ROOT_NODE = -1;
// The packed pair that names no string.
inline constexpr std::uint32_t NO_PAIR = 0xFFFFFFFFu;
// The packed time of new nodes: 1976-09-15 05:01:00.
inline constexpr std::uint32_t DEFAULT_NODE_TIME = 0x0012BA00u;
// Chain owners of the two tables; files own their chains by record number.
inline constexpr int OWNER_MFT = 1;
inline constexpr int OWNER_GSP = 2;
// The record value of a folder node.
inline constexpr int FOLDER_RECORD = 1;

class VOLUME : public REFERENCEABLE, public subscriber2<VFS::DEBUG_ENUMERATION_EVENT> {
public:
    // Where a path's file comes from when the volume is laid over a fallback.
    enum UPGRADE_OPTION : int {
        UPGRADE_FROM_VOLUME = 0,
        UPGRADE_FROM_FALLBACK = 1,
        UPGRADE_REMOVED = 2,
    };

    // One GSP node. A redirect node (parent -2) is a copy of a text made for
    // packing pairs; its record holds minus the index of its base node.
    struct GSP_NODE {
        CORE::STRING text;
        int record = 0;  // 0 string only, 1 folder, >= 8 a file's MFT record
        int parent = -1;
        int next = -1;
        int firstChild = -1;
        std::uint32_t time = DEFAULT_NODE_TIME;
        UPGRADE_OPTION option = UPGRADE_FROM_VOLUME;
    };

    // The tree fields of a node (GetNode / SetNode).
    struct NODE_LINKS {
        int record = 0;
        int parent = -1;
        int next = -1;
        int firstChild = -1;
        std::uint32_t time = DEFAULT_NODE_TIME;
    };

    // An entry of the folder-object cache.
    struct CACHED_FOLDER {
        CORE::STRING key;
        GCPTR<VFS::ENUMERATOR> folder;
    };

    using GSP_HASH_NODE = STRHASH<int>::ENTRY;

    static constexpr int HEADER_SIZE = 128;
    static constexpr int FORMAT_VERSION = 2;
    static constexpr std::uint32_t MAGIC = 0xEBCED1ABu;

    // Opens the volume at baseOffset of file (created first when create is
    // set). The volume is read-only when forceReadOnly is set or the file
    // answers IsReadOnly. nameIsDot: messages and GetName say "." instead of
    // the file's full name.
    VOLUME(const GCPTR<VFS::IFILE>& file, int baseOffset, bool forceReadOnly, bool create, bool nameIsDot);
    // Flush; a failure is reported (it cannot be raised from here).
    ~VOLUME() override;

    // Writes the GSP (when dirty), the MFT and the header (when needed), then
    // releases the MFT chain and the cluster table, which writes its cache
    // and the FAT. The volume cannot be used afterwards except to be
    // destroyed.
    void Flush();

    // ---- identity ----
    // "." with the name-is-dot flag, else the file's full name.
    CORE::STRING GetName() const;
    // The container file's full name (used in format messages).
    const CORE::STRING& GetFileName() const { return fileName_; }
    const GCPTR<VFS::IFILE>& GetFile() const { return file_; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsNameDot() const { return nameIsDot_; }
    int GetVersion() const { return version_; }
    const CORE::UID& GetVolumeId() const { return identifier_; }
    int GetUpdateCount() const { return updateCount_; }
    int GetLastRewriteTime() const { return lastRewrite_; }

    // ---- folder objects (kept here for the folder layer) ----
    VFS::ENUMERATOR* GetRootFolder() const { return rootFolder_; }
    void SetRootFolder(VFS::ENUMERATOR* root) { rootFolder_ = root; }
    const GCPTR<VFS::ENUMERATOR>& GetFallback() const { return fallback_; }
    void SetFallback(const GCPTR<VFS::ENUMERATOR>& folder) { fallback_ = folder; }

    // The cached folder object of a folder key, or null. The pointer returned
    // adds a reference: an object that only the cache holds then counts 2.
    GCPTR<VFS::ENUMERATOR> FindCachedFolder(const CORE::STRING& key);
    // Enters a folder object (the key must not be cached yet).
    void CacheFolder(const CORE::STRING& key, const GCPTR<VFS::ENUMERATOR>& folder);
    // Calls f for every cached folder (the cache keeps its references).
    void ForEachCachedFolder(CORE::FUNCTION_REF<void(CACHED_FOLDER&)> f);
    // Empties the folder cache (releasing its objects).
    void ClearFolderCache();

    // ---- chains ----
    // A new chain on the volume's cluster table; *cursor (when given) is set to 0.
    GCPTR<CLUSTER_FILE> OpenChain(int owner, int firstCluster, bool readOnly, int* cursor = nullptr);
    CLUSTER_TABLE& GetClusterTable() const { return *table_; }

    // ---- MFT ----
    int GetRecordCount() const { return recordCount_; }
    int GetAppendStep() const { return appendStep_; }
    int GetCreationSize() const { return creationSize_; }
    // Fills record and answers its in-use bit; 0 (record emptied) when the
    // number is out of range.
    int ReadRecord(int number, MFT_RECORD& record);
    // Stores the record in use (changed bit cleared). Records 0-7 are kept
    // in memory and written by Flush.
    void WriteRecord(int number, const MFT_RECORD& record);
    // Stores the record in the first free number from 8 up (the table grows
    // by the append step when full) and answers the number.
    int AllocateRecord(const MFT_RECORD& record);
    // Frees the record, its extension records (slots of kind 2) and its
    // chains (slots of kind 3).
    void FreeRecord(int number);

    // ---- open-file registry (state objects of open files by record) ----
    FILE_HELPER* GetOpenFile(int record) const;
    void SetOpenFile(int record, FILE_HELPER* helper);

    // ---- strings ----
    int GetNodeCount() const { return static_cast<int>(nodes_.Count()); }
    // -1 for the empty text, NODE_NOT_FOUND when absent.
    int FindString(const CORE::STRING& text) const;
    // The text's node, appended when absent; -1 for the empty text.
    int InternString(const CORE::STRING& text);
    // The node's text; empty for -1 (and for indices out of range).
    CORE::STRING GetString(int index) const;

    // ---- packed pairs ----
    // The pair word of two texts (strings are added as needed); raises
    // CORE::IOException when the pool has no room left.
    std::uint32_t EncodePair(const CORE::STRING& first, const CORE::STRING& second);
    // The pair word of two node indices; false when they cannot be expressed.
    static bool PackPair(int first, int second, std::uint32_t& word);
    static void DecodePair(std::uint32_t word, int& first, int& second);
    // The first (which = 0) or second (1) text of a pair word.
    CORE::STRING GetPairString(std::uint32_t word, int which) const;

    // ---- folder tree ----
    // Fields of the node (a redirect resolved to its base). For -1, the root:
    // record 0, parent -1, next -1, first child from record 3 slot 1.
    NODE_LINKS GetNode(int index) const;
    // Sets the fields of the node (resolved); for -1 the root's first child.
    void SetNode(int index, const NODE_LINKS& links);
    // The base node of a redirect; other indices unchanged.
    int ResolveNode(int index) const;
    UPGRADE_OPTION GetNodeOption(int index) const;
    void SetNodeOption(int index, UPGRADE_OPTION option);
    // Makes the node a folder and links it, with its missing ancestors, into the tree.
    void MakeFolderNode(int index);
    // Unlinks a file or empty folder node and resets it; a file's record is freed.
    void RemoveNode(int index);
    // Null when removed, else the refusal ("file not found", "file is open -
    // sharing violation"; "folder not found", "folder is not empty - sharing
    // violation").
    const char* RemoveFile(const CORE::STRING& key, const CORE::STRING& displayPath);
    const char* RemoveFolder(const CORE::STRING& key, const CORE::STRING& displayPath);
    // The children of a folder node (or of the root, -1) in list order.
    // Raises VolumeSignatureException when the list is broken (a loop).
    CORE::ARRAY<int> GetChildren(int folder) const;

    // ---- packed times (1976-2039, UTC) ----
    static std::uint32_t PackTime(VFS::FILETIME time);
    static VFS::FILETIME UnpackTime(std::uint32_t packed);
    static std::uint32_t PackNow();

    // The GSP node array (read-only view, for the folder layer and tests).
    const CORE::ARRAY<GSP_NODE>& GetNodes() const { return nodes_; }

private:
    void OnEvent(VFS::DEBUG_ENUMERATION_EVENT*) override;

    // header and data file (volume.cpp)
    // Whether the count bytes (a reserved area of a header) are all zero.
    static bool AllZero(const unsigned char* bytes, int count);
    void CreateHeader();
    void ReadHeader();
    // The header to write at the next commit, when it must change (false
    // leaves the stored one).
    bool BuildHeader(unsigned char* header);
    VFS::OFILE& Writable() const;

    // MFT (volume_mft.cpp)
    void CreateMft();
    void ReadMft();
    void WriteMft();
    void ReadStoredRecord(int number, MFT_RECORD& record);
    void StoreRecord(int number, const MFT_RECORD& record);
    void GrowRegistry(int size);

    // GSP (volume_gsp.cpp)
    void ReadGsp();
    void WriteGsp();
    void ParseGspBody(const unsigned char* body, int length, int timeFormat);
    void CheckGspNodes() const;
    void BuildGspHash();
    int AppendNode(const CORE::STRING& text);
    int AppendRedirect(int base);
    bool FindNearPair(int& first, int& second) const;
    void CompressGsp(const BYTE_BUFFER& body, BYTE_BUFFER& out);
    [[noreturn]] void RaiseCorruptGsp(int node) const;

    // tree (volume_tree.cpp)
    GSP_NODE& Node(int index);
    const GSP_NODE& Node(int index) const;
    void Unlink(int index, const NODE_LINKS& links);

    VFS::ENUMERATOR* rootFolder_ = nullptr;
    GCPTR<VFS::ENUMERATOR> fallback_;
    CORE::ARRAY<GSP_NODE> nodes_;
    std::unordered_map<int, CORE::ARRAY<int>> copies_;  // redirect copies by base node
    CORE::ARRAY<MFT_RECORD> cached_;                    // records 0-7, or all when preloaded
    int recordCount_ = 0;
    int appendStep_ = 256;
    int creationSize_ = 256;
    int version_ = FORMAT_VERSION;
    bool headerDirty_ = false;
    int updateCount_ = 0;
    CORE::UID identifier_;
    int lastRewrite_ = 0;
    bool nameIsDot_;
    bool gspDirty_ = false;
    GCPTR<VFS::IFILE> file_;
    CORE::STRING fileName_;
    bool readOnly_;
    int base_;
    VFS::CONTAINER_LOCK lock_;  // one writer of the volume file at a time
    GCPTR<CLUSTER_TABLE> table_;
    GCPTR<CLUSTER_FILE> mft_;
    int mftCursor_ = -1;
    int allocationHint_ = FIRST_FILE_RECORD;
    STRHASH<int> gspHash_;
    STRHASH<CACHED_FOLDER> folderCache_;
    CORE::ARRAY<FILE_HELPER*> openFiles_;
    bool hashReady_ = false;
};

}  // namespace VFS6B
