#pragma once

// Entry names taken from records (render-object entries, intention
// controller entries) are relative to the folder of the entry that names
// them and must stay inside it.

#include "core/text/strings.h"

// folder + the name with '/' and '$' turned into '\'. A name that is empty,
// begins with a separator, has a drive letter, begins with the "!" of a
// device or has a ".." component raises VFS::OpeningException
// "<name>: entry name outside the object file (<folder>)".
CORE::STRING ResolveRecordName(const CORE::STRING& folder, const CORE::STRING& name);
