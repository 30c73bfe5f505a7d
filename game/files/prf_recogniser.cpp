/*
 * A registered object tests a file's extension and its head separately, and hands an archive on to
 * PRF_FOLDER with the read position back at the start.
 */
#include "files/prf_recogniser.h"

#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "files/prf_archive.h"
#include "files/prf_folder.h"
#include "vfs/exceptions.h"
#include "vfs/file_interfaces.h"

namespace GAME {

namespace {

WAKEUP<PRF_SNIFFER, -3> sniffer;

}  // namespace

PRF_SNIFFER::PRF_SNIFFER() {
    VFS::RegisterSniffer(this);
}

PRF_SNIFFER::~PRF_SNIFFER() {
    VFS::UnregisterSniffer(this);
}

bool PRF_SNIFFER::AcceptsForOpen(const CORE::STRING& extension) {
    return extension.CompareNoCase("ALL") == 0;
}

GCPTR<VFS::ENUMERATOR> PRF_SNIFFER::OpenAsFolder(const GCPTR<VFS::OFILE>& file) {
    try {
        file->Seek(0);
        if (file->GetSize() < kPrfHeadSize)
            return {};
        unsigned char bytes[kPrfHeadSize];
        file->ReadExactly(bytes, kPrfHeadSize);
        file->Seek(0);
        PRF_HEAD head;
        if (!ReadPrfHead(bytes, head))
            return {};
    } catch (const VFS::SharingException&) {
        throw;  // an archive, being written by someone else now
    } catch (const CORE::IOException&) {
        return {};
    }
    // Stands outside the try, so an exception raised for a broken archive reaches the caller
    // instead of turning into the empty answer.
    return PRF_FOLDER::OpenArchive(file);
}

}  // namespace GAME
