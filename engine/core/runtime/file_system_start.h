#pragma once

// The start-up holder of level -1 (WAKEUP<CORE::VFS_INITIALIZER_HELPER,-1>):
// when it wakes it detects the processor's maths acceleration levels, selects
// the first, then starts the file system; when it calms down it stops the
// file system. Holders at level 0 and above can therefore open files.
//
// The file system installs its start and stop from a static initialiser in
// an anonymous namespace:
//     [[maybe_unused]] const bool registered = [] {
//         *CORE::FileSystemInitializeHook() = &VFS::Initialize;
//         *CORE::FileSystemShutdownHook() = &VFS::Shutdown;
//         return true;
//     }();

namespace CORE {

using FILE_SYSTEM_HOOK = void (*)();
FILE_SYSTEM_HOOK* FileSystemInitializeHook();
FILE_SYSTEM_HOOK* FileSystemShutdownHook();

// The held object: creating it does the start, deleting it the stop.
class VFS_INITIALIZER_HELPER {
public:
    VFS_INITIALIZER_HELPER();
    ~VFS_INITIALIZER_HELPER();
    VFS_INITIALIZER_HELPER(const VFS_INITIALIZER_HELPER&) = delete;
    VFS_INITIALIZER_HELPER& operator=(const VFS_INITIALIZER_HELPER&) = delete;
};

}  // namespace CORE
