#pragma once

// Whether the file system can open a file by path (a name counts as taken
// when it can).

#include "core/text/strings.h"

bool CanOpenFile(const CORE::STRING& path);
