#pragma once

// Picture names that come from data (materials, texture descriptions, the
// logo): only names inside the search folders are accepted. A normalised
// name with a ".." part, a leading separator, a drive letter or a "!" device
// prefix is refused as a missing file.

#include "core/text/strings.h"

namespace PICTURE_NAMES {

// True for a normalised name that stays inside the folders it is joined to.
bool IsSafe(const CORE::STRING& name);
// Raises VFS::FileNotFoundException "<colour> or <alpha>: cant open file"
// when either normalised name is unsafe.
void CheckNames(const CORE::STRING& colorName, const CORE::STRING& alphaName);
// Raises VFS::FileNotFoundException with the message, source
// "EngineDLL\TextureAnimation" at the line.
[[noreturn]] void RaiseNotFound(const CORE::STRING& message, int line);

}  // namespace PICTURE_NAMES
