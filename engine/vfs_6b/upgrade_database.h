#pragma once

// The upgrade database of a 6B volume: the file "(upgrade database)" at the
// volume root that says, for each listed path, where the file of that path
// comes from when the volume is laid over a fallback folder. Its string
// list holds the paths (lower-cased tree keys); its bytes are a version
// (1), 16 and 4 bytes not interpreted, then one 32-bit option per path.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "vfs_6b/volume.h"

namespace VFS {
class ENUMERATOR;
}

namespace VFS6B {

inline constexpr char UPGRADE_DATABASE_NAME[] = "(upgrade database)";
inline constexpr int UPGRADE_DATABASE_VERSION = 1;

struct UPGRADE_ENTRY {
    CORE::STRING path;
    VOLUME::UPGRADE_OPTION option = VOLUME::UPGRADE_FROM_VOLUME;
};
using UPGRADE_ENTRIES = CORE::ARRAY<UPGRADE_ENTRY>;

// Reads the database of the folder (a volume root). Raises CORE::IOException
// when it is missing, short, or of another version ("%s: %s: unsupported
// version of upgrade database (%d)\n").
UPGRADE_ENTRIES ReadUpgradeDatabase(VFS::ENUMERATOR& folder);

// Writes (replaces) the database of the folder; the paths are stored in
// their lower-cased key form.
void WriteUpgradeDatabase(VFS::ENUMERATOR& folder, const UPGRADE_ENTRIES& entries);

}  // namespace VFS6B
