#include "vfs/null_device.h"

#include "core/runtime/wakeup.h"
#include "vfs/exceptions.h"
#include "vfs/mounting_point.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/vfs.h"
#include "vfs/vfs_events.h"

namespace VFS {

namespace {

constexpr const char MOUNT_NAME[] = "!NULL";

}  // namespace

CORE::STRING ENUMERATOR_NULL::GetFileSystemName() const {
    return "NULL";
}

GCPTR<IFILE> ENUMERATOR_NULL::OpenFile(const CORE::STRING& path, int) {
    RaiseOpening("%s: file not found", path.c_str());
}

GCPTR<OFILE> ENUMERATOR_NULL::CreateFile(const CORE::STRING& path, int flags) {
    if (!(flags & CREATE))
        RaiseOpening("%s: file not found", path.c_str());
    const PATH_TARGET target = WalkPath(*this, path, PATH_USE::FILE, IntermediateFlags(flags));
    if (target.folder)
        return target.folder->CreateFile(target.part, flags);
    return new OFILE_NULL(target.part);
}

void ENUMERATOR_NULL::List(FILEINFO_ARRAY& out, const CORE::STRING&, const CORE::STRING&, const CORE::STRING&,
                           int) {
    out.Clear();
}

GCPTR<ENUMERATOR> ENUMERATOR_NULL::OpenFolder(const CORE::STRING& name, int flags) {
    if (flags & CREATE)
        RaiseOpening("%s: cant create folder (NULL)", name.c_str());
    RaiseOpening("%s: folder not found (NULL)", name.c_str());
}

CORE::STRING OFILE_NULL::GetFolderClass() const {
    return "NULL";
}

CORE::STRING OFILE_NULL::GetFolderClass6() const {
    static const CORE::STRING name("NULL");
    return name;
}

// Attaches the null device at "!NULL" when the file system starts and
// removes it when it stops.
class MOUNT_NULL : public subscriber2<PRE_POST_INITIALIZATION_EVENT>,
                   public subscriber2<PRE_DEINITIALIZATION_EVENT> {
public:
    void OnEvent(PRE_POST_INITIALIZATION_EVENT*) override { MountDevice(MOUNT_NAME, new ENUMERATOR_NULL()); }
    void OnEvent(PRE_DEINITIALIZATION_EVENT*) override { UnmountDevice(MOUNT_NAME); }
};

namespace {

WAKEUP<MOUNT_NULL, -3> mountNull;

}  // namespace

}  // namespace VFS
