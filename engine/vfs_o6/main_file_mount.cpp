#include "vfs_o6/main_file_mount.h"

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/recognisers.h"
#include "vfs/vfs.h"
#include "vfs/vfs_events.h"

namespace VFS {

namespace {

int MaxUpgradeGap() {
    static const int gap = CORE::GetIntSetting("vfs_maxupgradegap", 10);
    return gap;
}

// The file name opened read-only in dir and asked of the recognisers as the
// mounted folder; empty when no recogniser knows it.
GCPTR<ENUMERATOR> OpenCandidate(const GCPTR<ENUMERATOR>& dir, const CORE::STRING& name) {
    GCPTR<IFILE> file = dir->OpenFile(name, 0);
    MountingFlag() = 1;
    GCPTR<ENUMERATOR> folder;
    try {
        folder = OpenFileAsFolder(new OFILE_ADAPTOR_FOR_IFILE(file));
    } catch (...) {
        MountingFlag() = 0;
        throw;
    }
    MountingFlag() = 0;
    return folder;
}

// Mounts the main file on POST_INITIALIZATION_EVENT.
class MOUNT_TpuPa3aO6 : public subscriber2<POST_INITIALIZATION_EVENT> {
public:
    void OnEvent(POST_INITIALIZATION_EVENT* event) override { MountMainFolderFile(*event->currentDirectory); }
};

WAKEUP<MOUNT_TpuPa3aO6, -3> mainFileMount;

}  // namespace

void MountWithUpgrades(const GCPTR<ENUMERATOR>& dir, const GCPTR<ENUMERATOR>& current,
                       const CORE::STRING& base, const CORE::STRING& extension, int first) {
    const int gap = MaxUpgradeGap();
    for (int i = first; i <= first + gap; ++i) {
        // A candidate is checked in full, its fallback taken included, before
        // the search goes on above it: one that fails leaves nothing mounted.
        GCPTR<ENUMERATOR> top;
        try {
            const GCPTR<ENUMERATOR> upgrade =
                OpenCandidate(dir, base + FormatMessage("_%04d.", i) + extension);
            if (!upgrade)
                continue;
            if (upgrade->GetVolumeTime() < current->GetVolumeTime()) {
                top = current;  // older than the folder below it: skipped
            } else {
                upgrade->Mount(current, 0);
                top = upgrade;
            }
        } catch (const CORE::IOException&) {
            continue;  // this number is unusable: go on with the next one
        }
        MountWithUpgrades(dir, top, base, extension, i + 1);
        return;
    }
    MountIntoRoot(current, 0);
}

void MountMainFolderFile(const GCPTR<ENUMERATOR>& currentDirectory) {
    MountingFlag() = 0;
    const CORE::STRING path = GetPackedFilePath();
    if (!currentDirectory)
        return;
    if (IsFolderFileName(path, 1)) {
        SetPackedFileMounted(0);
        try {
            const GCPTR<ENUMERATOR> folder = OpenCandidate(currentDirectory, path);
            if (folder) {
                MountWithUpgrades(currentDirectory, folder, CORE::GetPathBaseName(path),
                                  CORE::GetPathExtension(path), 1);
                SetPackedFileMounted(1);
                return;
            }
        } catch (const CORE::IOException&) {
            // not usable as a folder file: mounted as a plain path below
        }
    }
    if (path.IsEmpty())
        return;
    try {
        MountIntoRoot(currentDirectory->ResolvePath(path, 0), 0);
        SetPackedFileMounted(1);
    } catch (const CORE::IOException&) {
        // nothing of that name: nothing mounted
    }
}

}  // namespace VFS
