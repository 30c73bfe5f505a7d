#pragma once

// Program-wide event channels of the file system (subscriber2<E>, core/events.h).

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {

class ENUMERATOR;

// Sent by VFS::Initialize after the root exists: the "!NULL" and "!UNC"
// mounts attach themselves. currentDirectory points at the counted pointer
// of the current-directory folder (empty until a disk back-end makes one).
struct PRE_POST_INITIALIZATION_EVENT {
    GCPTR<ENUMERATOR>* currentDirectory;
};

// Sent right after: the "!MEM" mount and the mount of the game's main folder file.
struct POST_INITIALIZATION_EVENT {
    GCPTR<ENUMERATOR>* currentDirectory;
};

// Sent last by VFS::Initialize, when the tree is complete.
struct JUST_INITIALIZED_EVENT {};

// Sent first by VFS::Shutdown: the mounts remove themselves.
struct PRE_DEINITIALIZATION_EVENT {};

// Sent by folder files while they rewrite themselves.
struct ENUMERATOR_FINALIZING_EVENT {
    CORE::STRING progress;
    CORE::STRING fileName;
};

}  // namespace VFS
