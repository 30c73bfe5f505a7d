// Building and tearing down the tree at start-up level -1.

#include "core/base/debug_output.h"
#include "core/base/fatal_error.h"
#include "core/runtime/file_system_start.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "vfs/mounting_point.h"
#include "vfs/root.h"
#include "vfs/vfs.h"
#include "vfs/vfs_events.h"

namespace VFS {

namespace {

WAKEUP<GCPTR<ENUMERATOR>, -666> rootHolder;
int logFlags = 0;

// The core's level -1 holder starts and stops the file system through these.
[[maybe_unused]] const bool registered = [] {
    *CORE::FileSystemInitializeHook() = &Initialize;
    *CORE::FileSystemShutdownHook() = &Shutdown;
    return true;
}();

void SendDebugEnumeration() {
    DEBUG_ENUMERATION_EVENT event;
    subscriber2<DEBUG_ENUMERATION_EVENT>::Send(event);
}

}  // namespace

GCPTR<ENUMERATOR>* RootHolder() {
    return rootHolder.Get();
}

int GetLogFlags() {
    return logFlags;
}

CURRENT_DIRECTORY_MAKER* CurrentDirectoryMaker() {
    static CURRENT_DIRECTORY_MAKER maker = nullptr;
    return &maker;
}

void Initialize() {
    GCPTR<ENUMERATOR>* root = rootHolder.Get();
    if (!root)
        CORE::FatalError("VFS::Initialize: the root holder is not awake\n");
    logFlags = CORE::GetIntSetting("vfslog", 0);
    *root = new ENUMERATOR_MOUNTING_POINT(GCPTR<ENUMERATOR>(), ".");

    GCPTR<ENUMERATOR> currentDirectory;
    if (CURRENT_DIRECTORY_MAKER maker = *CurrentDirectoryMaker())
        currentDirectory = maker();

    PRE_POST_INITIALIZATION_EVENT prePost{&currentDirectory};
    subscriber2<PRE_POST_INITIALIZATION_EVENT>::Send(prePost);
    POST_INITIALIZATION_EVENT post{&currentDirectory};
    subscriber2<POST_INITIALIZATION_EVENT>::Send(post);

    // After whatever the events mounted, so that the main folder file is
    // searched before the disk.
    if (currentDirectory)
        MountIntoRoot(currentDirectory, 0);
    currentDirectory.Release();

    JUST_INITIALIZED_EVENT done;
    subscriber2<JUST_INITIALIZED_EVENT>::Send(done);
}

void Shutdown() {
    GCPTR<ENUMERATOR>* root = rootHolder.Get();
    if (!root || !*root)
        return;
    PRE_DEINITIALIZATION_EVENT event;
    subscriber2<PRE_DEINITIALIZATION_EVENT>::Send(event);

    if ((*root)->GetRefCount() != 1)
        SendDebugEnumeration();  // something still holds the root

    // Sub-points hold their parent, so the root is taken apart before it is
    // released; whatever is held elsewhere goes on living.
    // This runs from a destructor: a folder that fails to flush is traced,
    // never let out.
    try {
        static_cast<ENUMERATOR_MOUNTING_POINT*>(root->Get())->Dismantle();
    } catch (const std::exception& error) {
        CORE::DebugTrace("VFS::Shutdown: %s\n", error.what());
    }
    root->Release();

    LiveObjectCounter() = 0;
    SendDebugEnumeration();
}

}  // namespace VFS
