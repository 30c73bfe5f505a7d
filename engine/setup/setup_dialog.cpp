/*
 * Keeps the registry of setup pages, and saves or restores those without storage of their own.
 * Pages join through AddPage and are walked by index; a save or restore event gives each matching
 * page its own stream, and the de-initialise event empties the registry.
 */
#include "setup/setup_dialog.h"

#include "core/runtime/events.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "setup/setup_events.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"

namespace SETUP_DIALOG {

namespace {

using DESCRIPTORS = CORE::ARRAY<PROPERTY_PAGE_DESCRIPTOR>;

WAKEUP<DESCRIPTORS, 0> g_pages;

// Stores the pages that keep no storage of their own, and empties the page
// registry at de-initialise.
class SD_SETTINGS_WRAPPER : public subscriber2<SUBSYSTEMS_SETUP::SAVE_RESTORE_SETTINGS_EVENT>,
                            public subscriber2<SUBSYSTEMS_SETUP::DEINITIALIZE_EVENT> {
public:
    void OnEvent(SUBSYSTEMS_SETUP::SAVE_RESTORE_SETTINGS_EVENT* event) override {
        if (!event->restore)
            VFS::FlushFolderCaches();
        for (int i = 0; i < GetPageCount(); ++i) {
            PROPERTY_PAGE* page = GetPage(i);
            const CORE::STRING title = page->GetTitle();
            if (page->KeepsOwnStorage() || !SUBSYSTEMS_SETUP::PageMatches(event->pattern, title.c_str()))
                continue;
            const CORE::STRING path = SUBSYSTEMS_SETUP::SettingsStreamPath(event->folder, title.c_str());
            // The try sits inside the loop, so one page's failure sets the error flag and the
            // remaining pages still get their turn.
            try {
                if (event->restore) {
                    page->LoadState(VFS::OpenInputStream(path));
                } else {
                    GCPTR<VFS::OSTREAM> stream =
                        VFS::OpenOutputStream(path, SUBSYSTEMS_SETUP::kSettingsStreamFlags);
                    page->SaveState(stream);
                    // Closed within the try, so a failure while closing is reported too.
                    stream->Close();
                }
            } catch (const CORE::IOException&) {
                event->error = 1;
            }
        }
        // Reached even after a page raised an IOException, since that was caught in the loop.
        if (!event->restore)
            VFS::FlushFolderCaches();
    }
    void OnEvent(SUBSYSTEMS_SETUP::DEINITIALIZE_EVENT*) override { RemoveAllPages(); }
};

WAKEUP<SD_SETTINGS_WRAPPER, 0> g_settingsWrapper;

}  // namespace

void AddPage(const GCPTR<PROPERTY_PAGE>& page) {
    // Without a registry the page is silently dropped.
    if (g_pages.Get() != nullptr)
        g_pages->Add(PROPERTY_PAGE_DESCRIPTOR{page, nullptr});
}

int GetPageCount() {
    return g_pages.Get() != nullptr ? g_pages->Count() : 0;
}

// The caller must keep index below GetPageCount(), which also proves that the registry exists;
// neither is tested here.
PROPERTY_PAGE* GetPage(int index) {
    return (*g_pages)[index].page.Get();
}

PROPERTY_PAGE* FindPage(const char* title) {
    // With no registry the count is 0 and GetPage is not called. Of pages with equal titles, the
    // one added first is found.
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i)->GetTitle() == title)
            return GetPage(i);
    return nullptr;
}

void RemoveAllPages() {
    if (g_pages.Get() != nullptr)
        g_pages->Clear();
}

}  // namespace SETUP_DIALOG
