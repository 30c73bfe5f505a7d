/*
 * Ties the file system's start and stop to the lifetime of one holder at level -1, through hook
 * slots read when that holder is created and destroyed.
 */
#include "core/runtime/file_system_start.h"

#include "core/maths/algebra.h"
#include "core/runtime/wakeup.h"

namespace CORE {

namespace {

constexpr int kFileSystemLevel = -1;

// Constant-initialised slots: safe to set from any static initialiser.
FILE_SYSTEM_HOOK fileSystemInitialize = nullptr;
FILE_SYSTEM_HOOK fileSystemShutdown = nullptr;

WAKEUP<VFS_INITIALIZER_HELPER, kFileSystemLevel> fileSystemInitializer;

}  // namespace

FILE_SYSTEM_HOOK* FileSystemInitializeHook() {
    return &fileSystemInitialize;
}
FILE_SYSTEM_HOOK* FileSystemShutdownHook() {
    return &fileSystemShutdown;
}

VFS_INITIALIZER_HELPER::VFS_INITIALIZER_HELPER() {
    PIII_ALGEBRA::DetectAccelerationLevels();
    PIII_ALGEBRA::SetAccelerationLevel(-1);
    // Read once here: a start hook installed after level -1 woke is not called.
    if (fileSystemInitialize)
        fileSystemInitialize();
}

VFS_INITIALIZER_HELPER::~VFS_INITIALIZER_HELPER() {
    if (fileSystemShutdown)
        fileSystemShutdown();
}

}  // namespace CORE
