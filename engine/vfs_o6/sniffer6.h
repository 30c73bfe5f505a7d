#pragma once

// The recogniser of O6 folder files: files named "*.o6" (any case) whose
// first 24 bytes begin with one of the three folder-file signatures open as
// an ENUMERATOR6. The engine setting "prohibitoldo6" (read once) turns it
// off. New folder files are never created at the top level: they arise only
// as sub-folders inside an existing one.

#include "vfs/recognisers.h"

namespace VFS {

class SNIFFER6 : public SNIFFER {
public:
    // Registers itself at the end of the recogniser list; unregisters when destroyed.
    SNIFFER6();
    ~SNIFFER6() override;

    bool AcceptsForOpen(const CORE::STRING& extension) override;
    // Empty for a file shorter than 24 bytes, one without a signature, or
    // one that raises CORE::IOException while it is opened (the file is
    // sought back to 0 then).
    GCPTR<ENUMERATOR> OpenAsFolder(const GCPTR<OFILE>& file) override;
    bool AcceptsForCreate(const CORE::STRING&) override { return false; }
    GCPTR<ENUMERATOR> CreateFolderFile(const GCPTR<OFILE>&, int) override { return {}; }

private:
    int prohibited_ = -1;  // "prohibitoldo6", read on first use
};

}  // namespace VFS
