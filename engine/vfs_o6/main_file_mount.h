#pragma once

// The mount of the game's main folder file (the packed-file path, normally
// "Data.o6") into the root when the file system starts: the file is opened
// in the current-directory folder and mounted with its numbered upgrade
// volumes (Data_0001.o6, Data_0002.o6 ...) before VFS::Initialize mounts the
// current directory, so that its files are found before those on disk.
// When it is no folder file, a folder of that name is mounted instead.

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"

namespace VFS {

class ENUMERATOR;

// The whole mount, from the current-directory folder (nothing without one).
// Never raises: a failure falls back, or leaves nothing mounted and
// VFS::IsPackedFileMounted 0.
void MountMainFolderFile(const GCPTR<ENUMERATOR>& currentDirectory);

// Looks for base + "_%04d." + extension from index first on in dir, allowing
// "vfs_maxupgradegap" (default 10) missing numbers after the last one found;
// mounts the newest folder into the root, each found upgrade getting the
// folder below it as its fallback (VFS::ENUMERATOR::Mount). An upgrade with an
// older volume time than the folder below it is skipped, and so is one that
// fails to open or to take its fallback; a skipped one is never mounted.
void MountWithUpgrades(const GCPTR<ENUMERATOR>& dir, const GCPTR<ENUMERATOR>& current,
                       const CORE::STRING& base, const CORE::STRING& extension, int first);

}  // namespace VFS
