#pragma once

#include "vfs/file_interfaces.h"

namespace VFS {

// A folder without content of its own: it shows the folders mounted into it,
// searched in mount order, and keeps sub-mounting-points of its own. The
// root of the tree is one, named "."; "!NULL", "!MEM" and "!UNC" are its
// sub-points, each with one folder mounted. Names beginning with '!' at the
// top are devices: never passed to the mounted folders (the disk).
class ENUMERATOR_MOUNTING_POINT : public ENUMERATOR {
public:
    ENUMERATOR_MOUNTING_POINT(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name);
    // Flushes and unmounts everything and drops the sub-points.
    ~ENUMERATOR_MOUNTING_POINT() override;

    GCPTR<ENUMERATOR> GetParent() const override { return parent_; }
    CORE::STRING GetFileSystemName() const override;
    int GetCapabilities() const override { return 0x440; }
    // Flushes every mounted folder, then every sub-point; removes nothing.
    void FlushCache() override;
    // A sub-point of that name is forgotten; otherwise the first mounted
    // folder that deletes the name ends it.
    void Delete(const CORE::STRING& path) override;
    // The first mounted folder that renames the entry ends it.
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override;
    // The first mounted folder (in mount order) that gives the file wins;
    // sub-points are not searched for files.
    GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    void Mount(const GCPTR<ENUMERATOR>& folder, int flags) override;
    ENUMERATOR_ARRAY GetMounts() const override { return mounted_; }
    void Unmount(const GCPTR<ENUMERATOR>& folder) override;
    // The entries of every mounted folder one after the other (a name held
    // by two folders is listed twice; sub-points are not listed).
    void List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override;
    // ".", "..", a sub-point, the first mounted folder that opens the name
    // (unless MOUNT_POINT_ONLY), else with CREATE a new sub-point.
    GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;
    bool WalksPathByComponent() const override { return true; }

    // Unmounts everything and drops every sub-point, taking sub-points apart
    // the same way, so that the links of sub-points to their parents keep
    // nothing alive. Objects held elsewhere go on living.
    void Dismantle();

private:
    template <class FILE>
    using FILE_OPERATION = GCPTR<FILE> (ENUMERATOR::*)(const CORE::STRING&, int);
    // OpenFile or CreateFile: the path walked, a single name asked of the
    // mounted folders in mount order.
    template <class FILE>
    GCPTR<FILE> FileFromMounted(const CORE::STRING& path, int flags, FILE_OPERATION<FILE> operation);
    void FlushMounted();
    // A name beginning with '!' at the top of a tree ("!MEM", "!NULL",
    // "!UNC"): only a sub-point answers it, made by a device's mount with
    // MOUNT_POINT_ONLY; the mounted folders never receive it.
    bool IsDeviceName(const CORE::STRING& name) const;
    // Index of the sub-point of that name (ignoring case), or -1.
    int FindSubPoint(const CORE::STRING& name) const;

    CORE::ARRAY<GCPTR<ENUMERATOR_MOUNTING_POINT>> subPoints_;
    ENUMERATOR_ARRAY mounted_;
    GCPTR<ENUMERATOR> parent_;
};

// What the mounts of the devices do from their event handlers, which let no
// exception escape (a failure is traced for the debugger).
// Makes the device `name` ("!NULL", "!UNC", "!MEM") a sub-point of the root
// with folder mounted into it.
void MountDevice(const char* name, const GCPTR<ENUMERATOR>& folder);
// Removes the device from the root; one already gone is no error.
void UnmountDevice(const char* name);

}  // namespace VFS
