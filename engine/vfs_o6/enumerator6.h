#pragma once

// An O6 folder file seen as a folder: it reads (or, for a new sub-folder,
// writes) the folder-file header, owns the file's cluster table, opens its
// files as clustered files and its sub-folders (chains of class "FOLDER"
// holding folder files of their own), and writes the table back when it
// closes, if anything changed.
//
// Saving is crash-safe: nothing the stored table describes is written over
// while the folder is open. New clusters go past the old table; a cluster the
// stored table uses is copied when it changes, and clusters it used that the
// session frees are reused only after the next commit (cluster_table.h). At
// close the new table is written where it overlaps neither the clusters nor
// the old table, synced with the data, and only then is the header's table
// position switched to it (and synced); a session that ends early leaves the
// previous state readable. A sub-folder's container is a chain of its
// parent, so its new state becomes visible only through the parent's commit:
// whichever of the two tables survives, the sub-folder reads whole.
//
// A folder file on disk opened for writing holds the sole-writer lock
// (container_lock.h): a second writer, in this process or another, gets the
// sharing violation.
//
// A cached sub-folder holds its parent (through the clustered file under its
// container); FlushCache drops the sub-folders nobody else holds, so a
// top-level folder is closed by flushing it and releasing it.

#include "vfs/disk/container_lock.h"
#include "vfs/file_interfaces.h"

namespace VFS {

class CLUSTER_TABLE6;

class ENUMERATOR6 : public ENUMERATOR {
public:
    // container: the folder file's bytes. flags: TRUNCATE writes a new,
    // plain folder file (refused in a read-only container); COMPRESSED is
    // refused. mounted: the folder is the main file mounted at the root
    // (full name ".", file-system name "O6R6M").
    ENUMERATOR6(const GCPTR<OFILE>& container, int flags, int mounted);
    // Closes the sub-folders nobody else holds, then saves the table when it
    // changed (an error there is reported to the debug output only).
    ~ENUMERATOR6() override;

    CORE::STRING GetFullName() const override;
    GCPTR<ENUMERATOR> GetParent() const override;
    CORE::STRING GetFileSystemName() const override;
    int GetCapabilities() const override { return 0x60C; }
    bool WalksPathByComponent() const override { return true; }
    void FlushCache() override;
    // Deletes the chain (a missing name is no error); a file another handle
    // holds is refused with the table's sharing violation.
    void Delete(const CORE::STRING& path) override;
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override;
    GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    // The live chains in table order; attributes 5 for "FOLDER", else 4.
    void List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override;
    // ".", "..", a cached sub-folder, or the chain opened as a folder file;
    // with CREATE a missing or empty chain gets a new plain folder file.
    GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;

    const GCPTR<CLUSTER_TABLE6>& GetTable() const { return table_; }
    const GCPTR<OFILE>& GetDataStream() const { return data_; }
    // Container position where the data area begins.
    int GetDataStart() const { return dataStart_; }

private:
    void Create();
    void Open();
    // Writes the table when it changed: right after the clusters unless
    // that overlaps the table the header points to, then the header.
    void Save();
    void RefuseReadOnly(const char* text) const;
    // The sub-folder container over the chain name: a read-only or a
    // writable clustered file (created when missing) in an output adaptor.
    GCPTR<OFILE> SubFolderContainer(const CORE::STRING& name) const;

    GCPTR<OFILE> container_;
    CONTAINER_LOCK lock_;  // one writer of a folder file on disk at a time
    GCPTR<OFILE> data_;
    // What files read their clusters from: the container itself, or the
    // decrypting filter over it.
    GCPTR<OFILE> readSource_;
    GCPTR<CLUSTER_TABLE6> table_;
    ENUMERATOR_ARRAY subFolders_;
    int mounted_;
    int readOnly_;
    int dataStart_ = 0;
    int positionField_ = 0;
    // Where the table last stored in the file lies (the bytes saving must
    // not overwrite before the header points elsewhere).
    int oldTableStart_ = 0;
    int oldTableEnd_ = 0;
};

}  // namespace VFS
