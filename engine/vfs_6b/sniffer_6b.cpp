/*
 * Recognises a volume in two steps: the extension is checked against a cached list, then the
 * file's size and first bytes decide whether a FOLDER_6B is built on it. A settings event only
 * marks the list stale; the next extension check rebuilds it. I/O failures while opening or
 * creating become an empty result, except a sharing violation met on opening, which reaches the
 * caller.
 */
#include "vfs_6b/sniffer_6b.h"

#include <cstring>

#include "core/runtime/wakeup.h"
#include "vfs/exceptions.h"
#include "vfs_6b/folder_6b.h"

namespace VFS {

namespace {

// Fifteen characters and the terminator fill the array, so comparing all 16 bytes checks the zero
// byte too.
constexpr char SIGNATURE[16] = "Oxlin Volume 6B";
// Volume header, data-file header, FAT header and more: nothing shorter is a volume.
constexpr int SHORTEST_VOLUME = 1168;
constexpr char EXTENSION_SETTING[] = "o6ext";

WAKEUP<O6B_SNIFFER, -3> sniffer;

}  // namespace

O6B_SNIFFER::O6B_SNIFFER() {
    RegisterSniffer(this);
}

O6B_SNIFFER::~O6B_SNIFFER() {
    UnregisterSniffer(this);
}

void O6B_SNIFFER::OnEvent(CORE::SETTING_CHANGE_EVENT* event) {
    // The event comes before the new value is stored: rebuild on next use.
    if (event->name.CompareNoCase(EXTENSION_SETTING) == 0)
        stale_ = true;
}

bool O6B_SNIFFER::AcceptsForOpen(const CORE::STRING& extension) {
    if (stale_) {
        extensions_.Clear();
        const CORE::STRING list = CORE::GetSetting(EXTENSION_SETTING, "o6;o6v;o7;");
        // The default list has length 10 and start takes 0, 3, 7 and 10, so its trailing semicolon
        // adds no empty entry.
        for (int start = 0; start < list.Length();) {
            int end = list.Find(';', start);
            if (end < 0)
                end = list.Length();
            CORE::STRING part = list.Mid(start, end - start);
            part.MakeUpper();
            extensions_.Add(part);
            start = end + 1;
        }
        // Cleared last, so an exception during the rebuild leaves the list marked for another try.
        stale_ = false;
    }
    CORE::STRING upper = extension;
    upper.MakeUpper();
    for (const CORE::STRING& accepted : extensions_)
        if (accepted == upper)
            return true;
    return false;
}

GCPTR<ENUMERATOR> O6B_SNIFFER::OpenAsFolder(const GCPTR<OFILE>& file) {
    try {
        file->Seek(0);
        if (file->GetSize() < SHORTEST_VOLUME)
            return {};
        char head[sizeof SIGNATURE];
        file->ReadExactly(head, sizeof head);
        // Rewinds after the signature read, so the volume receives the file at its start.
        file->Seek(0);
        if (std::memcmp(head, SIGNATURE, sizeof SIGNATURE) != 0)
            return {};
        return new FOLDER_6B(file, false, MountingFlag() != 0);
    } catch (const SharingException&) {
        throw;  // a volume, written by someone else now
    } catch (const CORE::IOException&) {
        return {};
    }
}

GCPTR<ENUMERATOR> O6B_SNIFFER::CreateFolderFile(const GCPTR<OFILE>& file, int) {
    try {
        return new FOLDER_6B(file, true, false);
    } catch (const CORE::IOException&) {
        return {};
    }
}

}  // namespace VFS
