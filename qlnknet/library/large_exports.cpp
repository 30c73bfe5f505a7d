// The exports of large messages and files.

#include <sys/stat.h>

#include "qlnknet/library/library_state.h"
#include "qlnknet/system/memory.h"

using QLNK::Library;

namespace {

int Returns(const char* name, int result) {
    Library().log.Category(QLNK::kLogArguments, "%s returns %d\n", name, result);
    return result;
}

}  // namespace

extern "C" {

int qlnkSendLargeMessage(int iPriority, uint16_t transfer, const void* data, uint32_t length) {
    (void)iPriority;
    Library().log.Category(QLNK::kLogCalls, "qlnkSendLargeMessage\n");
    return Returns("qlnkSendLargeMessage", Library().channel.SendLarge(transfer, data, length));
}

int qlnkSendFile(int unused, uint16_t transfer, const char* szFileName) {
    (void)unused;
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkSendFile\n");
    struct stat info {};
    if (!szFileName || ::stat(szFileName, &info) != 0) {
        lib.log.Write("qlnkSendFile\n Error:: File '%s' not found!\n", szFileName ? szFileName : "");
        return Returns("qlnkSendFile", -151);
    }
    return Returns("qlnkSendFile", lib.channel.SendLargeFile(transfer, szFileName));
}

int qlnkFreeLargeMessageBuffer(void* buffer) {
    Library().log.Category(QLNK::kLogCalls, "qlnkFreeLargeMessageBuffer\n");
    QLNK::FreeBlock(buffer);
    return Returns("qlnkFreeLargeMessageBuffer", 0);
}

}  // extern "C"
