#pragma once

// The recogniser of 6B volumes: files whose extension is in the list of the
// engine setting "o6ext" (default "o6;o6v;o7;", compared upper-cased) and
// whose first 16 bytes are "Oxlin Volume 6B" and a zero byte open as a
// FOLDER_6B; such files are also created as new volumes. The extension list
// is rebuilt whenever the setting changes.

#include "core/containers/array.h"
#include "core/runtime/events.h"
#include "core/runtime/settings.h"
#include "vfs/recognisers.h"

namespace VFS {

class O6B_SNIFFER : public SNIFFER, public subscriber2<CORE::SETTING_CHANGE_EVENT> {
public:
    // Registers itself in the recogniser list; unregisters when destroyed.
    O6B_SNIFFER();
    ~O6B_SNIFFER() override;

    bool AcceptsForOpen(const CORE::STRING& extension) override;
    // Empty for a file shorter than 1,168 bytes, one without the signature,
    // or one the volume cannot be opened from.
    GCPTR<ENUMERATOR> OpenAsFolder(const GCPTR<OFILE>& file) override;
    bool AcceptsForCreate(const CORE::STRING& extension) override { return AcceptsForOpen(extension); }
    // A new volume in the file; empty when it cannot be written.
    GCPTR<ENUMERATOR> CreateFolderFile(const GCPTR<OFILE>& file, int flags) override;

private:
    void OnEvent(CORE::SETTING_CHANGE_EVENT* event) override;

    CORE::ARRAY<CORE::STRING> extensions_;
    bool stale_ = true;
};

}  // namespace VFS
