/*
 * Chooses the container format for a file from its name's extension and lets that format open or
 * create the file as a folder. The search functions work on a copy of the registered pointers. The
 * registry owns none of them, so a sniffer must stay alive until searches already under way have
 * ended, even after it is unregistered.
 */
#include "vfs/recognisers.h"

#include "core/runtime/wakeup.h"
#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"

namespace VFS {

namespace {

WAKEUP<SNIFFER_LIST, -666> sniffers;

// A copy of the registry, so that a sniffer may (un)register while it is asked.
SNIFFER_LIST Snapshot() {
    SNIFFER_LIST* list = sniffers.Get();
    return list ? *list : SNIFFER_LIST();
}

}  // namespace

int& MountingFlag() {
    static int flag = 0;
    return flag;
}

SNIFFER_LIST* GetSnifferList() {
    return sniffers.Get();
}

void RegisterSniffer(SNIFFER* sniffer) {
    // While the list is still null the registration is dropped without an error, so a sniffer must
    // wake after the registry does.
    if (SNIFFER_LIST* list = sniffers.Get())
        list->Add(sniffer);
}

void UnregisterSniffer(SNIFFER* sniffer) {
    SNIFFER_LIST* list = sniffers.Get();
    if (!list)
        return;
    // Runs backwards because Erase moves later entries down; a sniffer added twice loses both
    // entries.
    for (int i = list->Count() - 1; i >= 0; --i) {
        if ((*list)[i] == sniffer)
            list->Erase(i);
    }
}

bool IsFolderFileName(const CORE::STRING& name, int forOpening) {
    const CORE::STRING extension = CORE::GetPathExtension(name);
    if (extension.IsEmpty())
        return false;
    for (SNIFFER* sniffer : Snapshot()) {
        if (forOpening ? sniffer->AcceptsForOpen(extension) : sniffer->AcceptsForCreate(extension))
            return true;
    }
    return false;
}

GCPTR<ENUMERATOR> OpenFileAsFolder(const GCPTR<OFILE>& file) {
    const CORE::STRING extension = CORE::GetPathExtension(file->GetName());
    if (extension.IsEmpty())
        return {};
    for (SNIFFER* sniffer : Snapshot()) {
        if (!sniffer->AcceptsForOpen(extension))
            continue;
        GCPTR<ENUMERATOR> folder = sniffer->OpenAsFolder(file);
        // An empty answer means the content did not match, so another format sharing the extension
        // still gets its turn.
        if (folder)
            return folder;
    }
    return {};
}

GCPTR<ENUMERATOR> CreateFolderFile(const GCPTR<OFILE>& file, int flags) {
    const CORE::STRING extension = CORE::GetPathExtension(file->GetName());
    if (!extension.IsEmpty()) {
        for (SNIFFER* sniffer : Snapshot()) {
            // Unlike opening, the first sniffer that accepts is final: an empty result is returned
            // and no other is tried.
            if (sniffer->AcceptsForCreate(extension))
                return sniffer->CreateFolderFile(file, flags);
        }
    }
    RaiseOpening("%s: dont know how to create folder", file->GetFullName().c_str());
}

}  // namespace VFS
