/*
 * Runs a page's save or restore callback on the stream picked by the event's folder and the page
 * name.
 */
#include "setup/settings_streams.h"

#include "core/runtime/exception.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace SUBSYSTEMS_SETUP {

void SaveRestorePageStream(SAVE_RESTORE_SETTINGS_EVENT& event, const char* page, const char* className,
                           CORE::FUNCTION_REF<void(VFS::OSTREAM&)> save,
                           CORE::FUNCTION_REF<void(VFS::ISTREAM&)> restore) {
    if (!PageMatches(event.pattern, page))
        return;
    const CORE::STRING path = SettingsStreamPath(event.folder, page);
    try {
        if (event.restore) {
            GCPTR<VFS::ISTREAM> stream = VFS::OpenInputStream(path);
            restore(*stream);
        } else {
            GCPTR<VFS::OSTREAM> stream = VFS::OpenOutputStream(path, kSettingsStreamFlags);
            stream->SetFolderClasses(kSettingsClass, className);
            save(*stream);
            // Closing inside the try lets an IOException from the close count as a failed save.
            stream->Close();
        }
    } catch (const CORE::IOException&) {
        // Only ever set here, not cleared, so an earlier page's failure survives later successes
        // on the same event.
        event.error = 1;
    }
}

}  // namespace SUBSYSTEMS_SETUP
