#pragma once

// The recogniser of the game's "PRF" archives: files named "*.all" (any
// case) that begin with the archive signature open as a read-only
// PRF_FOLDER, so that "Data00.all\SYS\buttons.str" names an entry through
// the file system. Archives are made by the data tool, never created here.

#include "vfs/recognisers.h"

namespace GAME {

class PRF_SNIFFER : public VFS::SNIFFER {
public:
    // Registers itself in the recogniser list; unregisters when destroyed.
    PRF_SNIFFER();
    ~PRF_SNIFFER() override;

    bool AcceptsForOpen(const CORE::STRING& extension) override;
    // Empty for a file shorter than the archive head or one without the
    // signature; a broken archive raises (see PRF_FOLDER::OpenArchive).
    GCPTR<VFS::ENUMERATOR> OpenAsFolder(const GCPTR<VFS::OFILE>& file) override;
    bool AcceptsForCreate(const CORE::STRING&) override { return false; }
    GCPTR<VFS::ENUMERATOR> CreateFolderFile(const GCPTR<VFS::OFILE>&, int) override { return {}; }
};

}  // namespace GAME
