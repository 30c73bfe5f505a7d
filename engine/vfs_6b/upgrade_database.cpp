/*
 * Reads and writes the list that tells a volume which paths to take from itself, from its fallback
 * or from nowhere, and applies it to an open volume. Paths travel in the stream's string list and
 * options in its bytes, matched by position. LoadUpgradeDatabase reads the list through
 * ReadUpgradeDatabase, turns paths into node indices and then sets the node options.
 */
#include "vfs_6b/upgrade_database.h"

#include <utility>

#include "core/base/byte_order.h"
#include "core/containers/array.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/open_flags.h"
#include "vfs/streams/streams.h"
#include "vfs_6b/byte_buffer.h"
#include "vfs_6b/folder_6b.h"

namespace VFS6B {

namespace {

// Bytes between the version and the options (not interpreted).
constexpr int UNUSED_BYTES = 16 + 4;

std::int32_t ReadInt(VFS::ISTREAM& stream) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    return CORE::LoadLEInt32(bytes);
}

}  // namespace

UPGRADE_ENTRIES ReadUpgradeDatabase(VFS::ENUMERATOR& folder) {
    const GCPTR<VFS::ISTREAM> stream = folder.OpenInputStream(UPGRADE_DATABASE_NAME, 0);
    const int version = ReadInt(*stream);
    if (version != UPGRADE_DATABASE_VERSION)
        VFS::RaiseIOError("%s: %s: unsupported version of upgrade database (%d)\n",
                          folder.GetNativePath().c_str(), stream->GetName().c_str(), version);
    // The options start at byte 24, after the 4-byte version and these 20 bytes.
    stream->Skip(UNUSED_BYTES);
    VFS::STRING_ARRAY paths;
    stream->GetPoolStrings(paths);
    UPGRADE_ENTRIES entries;
    // The string list sets how many options are read; the bytes hold no count of their own, so too
    // few of them end in a read error.
    for (const CORE::STRING& path : paths)
        entries.Add(UPGRADE_ENTRY{path, static_cast<VOLUME::UPGRADE_OPTION>(ReadInt(*stream))});
    return entries;
}

void WriteUpgradeDatabase(VFS::ENUMERATOR& folder, const UPGRADE_ENTRIES& entries) {
    const GCPTR<VFS::OSTREAM> stream = folder.OpenOutputStream(UPGRADE_DATABASE_NAME, VFS::PLAIN_STREAM);
    VFS::STRING_ARRAY paths;
    BYTE_BUFFER bytes = ZeroBytes(static_cast<int>(4 + UNUSED_BYTES + 4 * entries.Count()));
    CORE::StoreLEInt32(bytes.data(), UPGRADE_DATABASE_VERSION);
    for (int i = 0; i < entries.Count(); ++i) {
        paths.Add(CORE::NormalizePathLower(entries[i].path));
        // Option i goes to byte 24 + 4 * i, so the third one lies at 32, in the same order as its
        // path.
        CORE::StoreLEInt32(bytes.data() + 4 + UNUSED_BYTES + 4 * i, entries[i].option);
    }
    stream->SetPoolStrings(paths);
    stream->Write(bytes.data(), static_cast<int>(bytes.Count()));
    stream->Close();
}

}  // namespace VFS6B

namespace VFS {

void FOLDER_6B::LoadUpgradeDatabase() {
    // Everything is checked before any option is set: a database that fails
    // leaves the volume as it was.
    CORE::ARRAY<std::pair<int, VFS6B::VOLUME::UPGRADE_OPTION>> options;
    try {
        for (const VFS6B::UPGRADE_ENTRY& entry : VFS6B::ReadUpgradeDatabase(*this)) {
            const int node = volume_->FindString(entry.path);
            // A negative node means that the volume does not know the path. Such an entry has
            // nothing to act on and is passed over, unless it asks for the fallback, which is an
            // error.
            if (node >= 0)
                options.Add(std::make_pair(node, entry.option));
            else if (entry.option == VFS6B::VOLUME::UPGRADE_FROM_FALLBACK)
                RaiseIOError(
                    "%s: invalid upgrade database: [%s]: fallback path not found (option=%d, g=%d)\n",
                    GetFullName().c_str(), entry.path.c_str(), entry.option, node);
        }
    } catch (const CORE::IOException& error) {
        // Also catches the error raised in the loop above, so callers see one prefix for each kind
        // of load failure.
        RaiseIOError("vfs: %s: failed to load upgrade database: %s\n", GetFullName().c_str(),
                     error.Message().c_str());
    }
    for (const auto& [node, option] : options) volume_->SetNodeOption(node, option);
}

}  // namespace VFS
