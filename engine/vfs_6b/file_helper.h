#pragma once

// VFS6B::FILE_HELPER: the in-memory state of one open file of a 6B volume,
// shared by every handle of that file through the volume's open-file
// registry (one state per MFT record).
//
// A file is an MFT record of type 8 plus the GSP node of its path:
//   slot 0 pair (name as given, lower-cased key = the file's tree node)
//   slot 1 pair (lower-cased parent key ending with '\', display path)
//   slot 2 pair (folder class, folder class 6), -1 when none
//   slot 4 data size
//   slot 5 the data: up to 4 bytes inline (kind 0), a data extension
//          record of 28 bytes (kind 2), or a cluster chain (kind 3)
//   slot 6 the string list: one node (kind 1), a pair (kind 4), a
//          string-list extension record (kind 2) or a chain of node
//          indices (kind 3)
// Record changes stay in memory until Close (run by the destructor when the
// last handle goes), and reach the volume file at the volume's Flush.

#include <cstdint>

#include "core/containers/array.h"
#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/file_interfaces.h"
#include "vfs_6b/mft_record.h"

namespace VFS6B {

class VOLUME;
class CLUSTER_FILE;

class FILE_HELPER : public REFERENCEABLE, public subscriber2<VFS::DEBUG_ENUMERATION_EVENT> {
public:
    // Data up to this size lives in slot 5, up to EXTENSION_BYTES in a data
    // extension record, anything longer in a chain.
    static constexpr int INLINE_BYTES = 4;
    static constexpr int EXTENSION_BYTES = 28;

    // The slots of a file record.
    enum FILE_SLOT : int {
        NAME_SLOT = 0,
        PARENT_SLOT = 1,
        CLASS_SLOT = 2,
        SIZE_SLOT = 4,
        DATA_SLOT = 5,
        LIST_SLOT = 6,
    };

    // Makes a new file at path (relative to the volume root, folder part in
    // lower case). An existing closed file of that path is replaced; an open
    // one raises VFS::SharingException "%s\%s: sharing violation".
    FILE_HELPER(const GCPTR<VOLUME>& volume, const CORE::STRING& path);
    // Loads the existing file of MFT record number record.
    FILE_HELPER(const GCPTR<VOLUME>& volume, int record, bool readOnly);
    // Close; a failure is reported (it cannot be raised from here).
    ~FILE_HELPER() override;

    const CORE::STRING& GetName() const { return name_; }
    const CORE::STRING& GetDisplayPath() const { return displayPath_; }
    int GetRecordNumber() const { return recordNumber_; }
    bool IsReadOnly() const { return readOnly_; }
    VFS::FILETIME GetFileTime() const { return fileTime_; }
    VOLUME& GetVolume() const { return *volume_; }

    // Bytes copied from position; -1 when position is negative or beyond
    // the size. cursor is the caller's chain cursor.
    int Read(int& cursor, int position, void* buffer, int count);
    // Writes count bytes at position, moving the data to a larger storage
    // form as needed. A position beyond the size fills the gap with zeros.
    void Write(int& cursor, int position, const void* buffer, int count);
    // Cuts the data to size (a chain stays a chain; 4 bytes or less leave a
    // data extension for slot 5). A larger size extends with zeros.
    void SetSize(int size);
    int GetDataSize() const;

    CORE::STRING GetFolderClass() const;
    CORE::STRING GetFolderClass6() const;
    void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6);

    // The text of a list position; empty for -1. Raises CORE::IOException
    // for a position outside the list.
    CORE::STRING GetListString(int index);
    void GetListStrings(VFS::STRING_ARRAY& out);
    // The position of an equal entry, or of the text appended; -1 for the empty text.
    int AddListString(const CORE::STRING& text);
    void SetListStrings(const VFS::STRING_ARRAY& texts);

    // The file time and the packed time of the file's node.
    void SetTimes(VFS::FILETIME time);

    // Writes everything back and leaves the open-file registry. Runs once.
    void Close();

private:
    void OnEvent(VFS::DEBUG_ENUMERATION_EVENT*) override;

    void CreateRecord(const CORE::STRING& path);
    void OpenData();
    int DataKind() const;
    void WriteBytes(int& cursor, int position, const unsigned char* bytes, int count);
    void MoveToChain();
    void MoveToExtension();
    void CopyIn(int position, const unsigned char* bytes, int count);
    void CopyOut(int position, unsigned char* bytes, int count) const;

    // string list (file_helper_list.cpp)
    void LoadList();
    void SaveList();
    void FreeListStorage(int keepKind);
    void SaveListToChain();
    void SaveListToExtension(const CORE::ARRAY<std::uint32_t>& words, const CORE::ARRAY<bool>& pairs);

    CORE::STRING name_;
    CORE::STRING displayPath_;
    GCPTR<VOLUME> volume_;
    GCPTR<CLUSTER_FILE> chain_;
    bool readOnly_ = false;
    MFT_RECORD record_;
    MFT_RECORD extension_;
    int recordNumber_ = -1;
    int node_ = -1;
    VFS::FILETIME fileTime_ = 0;
    CORE::ARRAY<int> list_;
    bool listLoaded_ = false;
    bool listChanged_ = false;
    bool closed_ = false;
};

}  // namespace VFS6B
