// The exports of the library frame: open and close, settings, system
// commands, error texts.

#include <unistd.h>

#include <climits>
#include <cstring>

#include "qlnknet/library/library_state.h"
#include "qlnknet/log/config_file.h"
#include "qlnknet/log/result_texts.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/system/memory.h"

namespace QLNK {

// The static is built on the first call and lives until the program ends, so the hooks given to
// the channel can hold a reference to it. C++ makes the first construction thread-safe, but the
// fields themselves get no lock here.
LIBRARY& Library() {
    static LIBRARY library;
    return library;
}

// The channel stops first because its hooks write to the input queue and the reply slot that are
// emptied further down. The values repeat the member initialisers of LIBRARY, so a changed default
// has to be changed in both places. The log is left alone; qlnkOpen closes and opens it itself.
void LIBRARY::Reset() {
    channel.Stop();
    modulePath.clear();
    networkTimeOut = 60000;
    notificationInterval = 50;
    notifications = false;
    backgroundMessaging = true;
    timeSyncLevel = 2;
    callback = nullptr;
    std::memset(filters, 0, sizeof filters);
    filterCount = 0;
    std::memset(loginRecord, 0, sizeof loginRecord);
    loginPresent = false;
    lastSystemError = 0;
    state = kNotConnected;
    inProgress = false;
    infoPending = false;
    appSpaceId = 0xFFFF;
    FreeInputQueue(*this);
    replySlot.Cancel();
    list = MESSAGE_LIST{};
    opened = false;
}

namespace {

std::string ProgramFolder() {
    char path[PATH_MAX] = {};
    // readlink writes no terminator, so the string is built from the returned length. On failure
    // or an empty result the root folder stands in.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "/";
    std::string folder(path, static_cast<std::size_t>(length));
    const std::size_t slash = folder.rfind('/');
    // The slash is kept so that file names can be appended directly: "/opt/app/server" gives
    // "/opt/app/".
    return slash == std::string::npos ? "/" : folder.substr(0, slash + 1);
}

// An empty path becomes "/", and "data" becomes "data/"; a path that already ends in a slash is
// unchanged.
std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// Hands the result through unchanged, so an export can log and return in one statement.
int Returns(const char* name, int result) {
    Library().log.Category(kLogArguments, "%s returns %d\n", name, result);
    return result;
}

}  // namespace

}  // namespace QLNK

using QLNK::Library;

extern "C" {

// Each call starts from nothing: it stops a channel still running and puts all settings back to
// their defaults. Time-outs, callbacks and filters must therefore be set after this call, since
// those set earlier are lost.
int qlnkOpen(const QLNK_API_VERSION* apiVersion, void* hModule, const char* szModulePath,
             const QLNK_OLS* pOLS) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Close();
    lib.Reset();
    // The path of at most 255 characters, the module name "qlnknet".
    std::string path = szModulePath && *szModulePath ? QLNK::WithSlash(szModulePath) : QLNK::ProgramFolder();
    // The length is taken after the slash was added, so 255 characters without a closing slash
    // count as 256 and fall back to the program folder.
    if (path.size() > 255)
        path = QLNK::ProgramFolder();
    lib.modulePath = path;
    // The log opens before the version check so that a refused version is logged.
    lib.log.Open(path, "qlnknet", QLNK::ReadLogSettings(path, "qlnknet"));
    lib.log.Category(QLNK::kLogCalls, "qlnkOpen\n");
    // A null pointer is logged as version 00.000 and refused by the explicit null test below.
    const std::uint32_t version = apiVersion ? apiVersion->version : 0;
    lib.log.Category(QLNK::kLogArguments, "< APIVersion %02d.%03d hModule %lu szModulePath '%s' pOLS %lX >\n",
                     QLNK::VersionMajor(version), QLNK::VersionMinor(version),
                     static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(hModule)),
                     szModulePath ? szModulePath : "",
                     static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pOLS)));
    // Only the major numbers must agree. kLibraryVersion 0x20001 reads as 2.000, because its
    // lowest four bits belong to neither number. A client with 0x20050 (2.005) passes; one with
    // 0x10050 (1.005) gets -45.
    if (!apiVersion || QLNK::VersionMajor(version) != QLNK::VersionMajor(QLNK::kLibraryVersion)) {
        lib.log.Write(
            "CheckDLLAPIVersion Error :: Client requested API version %02u.%03u, DLL supports %02u.%03u.\n",
            QLNK::VersionMajor(version), QLNK::VersionMinor(version),
            QLNK::VersionMajor(QLNK::kLibraryVersion), QLNK::VersionMinor(QLNK::kLibraryVersion));
        lib.log.Category(QLNK::kLogArguments, "qlnkOpen returns %d\n", -45);
        lib.log.Close();
        return -45;
    }
    QLNK::SetMemoryFunctions(pOLS ? pOLS->allocate : nullptr, pOLS ? pOLS->release : nullptr);
    QLNK::StartClock();
    // From a successful start on, the hooks can run on the channel's receive thread, so the fields
    // they use must already hold their fresh values from Reset.
    const int started = lib.channel.Start(
        QLNK::kBasePort, QLNK::kPoolBuffers,
        [&lib](QLNK::PACKET_BUFFER* buffer) { return QLNK::OnPacketRecv(lib, buffer); },
        [&lib](std::uint16_t code, const std::uint8_t* data, int length) {
            QLNK::OnChannelNotify(lib, code, data, length);
        });
    if (started != 0) {
        // The socket error is kept here so that qlnkGetLastSystemError can still report it after
        // the failed open.
        lib.lastSystemError = lib.channel.TakeSocketError();
        return QLNK::Returns("qlnkOpen", started);
    }
    // Received files go only below the module path, in "Downloads/".
    lib.channel.SetDownloadFolder(path + "Downloads/");
    const int most = QLNK::ReadConfigInt(path + "qlnknet.ini", "LIMITS", "MaxLargeSize",
                                         static_cast<int>(QLNK::kDefaultMostLargeBytes));
    // The sign is tested before the cast, as -1 would otherwise turn into a limit of 4294967295
    // bytes. Zero and negative entries mean the default.
    lib.channel.SetMostLargeBytes(most > 0 ? static_cast<std::uint32_t>(most) : QLNK::kDefaultMostLargeBytes);
    lib.opened = true;
    lib.log.Write("Library Opened.\n");
    return QLNK::Returns("qlnkOpen", 0);
}

int qlnkClose(void) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkClose\n");
    lib.channel.Close(nullptr);
    // The channel is stopped before the queue is freed and the slot cancelled, so its hooks cannot
    // fill them again afterwards. Settings, callback and filters keep their values until the next
    // qlnkOpen resets them.
    lib.channel.Stop();
    QLNK::FreeInputQueue(lib);
    lib.replySlot.Cancel();
    lib.list = QLNK::MESSAGE_LIST{};
    lib.state = QLNK::kNotConnected;
    lib.opened = false;
    // This has to come before the log closes, or the result would not be written.
    QLNK::Returns("qlnkClose", 0);
    lib.log.Close();
    return 0;
}

int qlnkSetNetworkTimeOut(uint32_t uNotifyMs) {
    Library().log.Category(QLNK::kLogCalls, "qlnkSetNetworkTimeOut\n");
    // An OPERATION computes its deadline once, in its constructor, so a new value applies from the
    // next operation on and does not extend a running one.
    Library().networkTimeOut = uNotifyMs;
    return QLNK::Returns("qlnkSetNetworkTimeOut", 0);
}

int qlnkSetNotificationInterval(uint32_t uMsgIntervalMs) {
    Library().log.Category(QLNK::kLogCalls, "qlnkSetNotificationInterval\n");
    // Running waits read this field at every round, so a change takes effect at once. Zero is
    // accepted; AwaitReply then sleeps 1 ms per round.
    Library().notificationInterval = uMsgIntervalMs;
    return QLNK::Returns("qlnkSetNotificationInterval", 0);
}

int qlnkEnableNotification(int fEnable) {
    Library().log.Category(QLNK::kLogCalls, "qlnkEnableNotification\n");
    // The flag is tested at each notification, so clearing it also silences an operation that is
    // already waiting, while its time-out still applies.
    Library().notifications = fEnable != 0;
    return QLNK::Returns("qlnkEnableNotification", 0);
}

int qlnkSetConnectionCallback(QLNK_CALLBACK pfnCallbackProc) {
    Library().log.Category(QLNK::kLogCalls, "qlnkSetConnectionCallback\n");
    Library().callback = pfnCallbackProc;
    return QLNK::Returns("qlnkSetConnectionCallback", 0);
}

// One buffer serves both directions, depending on the command. The result is -3 for a missing
// buffer or wrong size, -103 for a full filter table, -100 when no callback is set and -163 for an
// unknown command.
int qlnkSystem(int nCmd, void* pBuffer, int cbLength) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkSystem\n");
    lib.log.Category(QLNK::kLogArguments, "< nCmd %d pBuffer %p cbLength %d >\n", nCmd, pBuffer, cbLength);
    // Gives the buffer as a 32-bit word, or null unless the length matches exactly; a larger
    // buffer is refused too.
    auto word = [&](int expected) -> std::int32_t* {
        return pBuffer && cbLength == expected ? static_cast<std::int32_t*>(pBuffer) : nullptr;
    };
    int result = 0;
    switch (nCmd) {
        case 1001:
        case 1023:
        case 1024:
        case 1025:
        case 1026:
        case 1027:
        case 2000:
        case 9000:
        case 9001: {
            std::int32_t* value = word(4);
            if (!value) {
                result = -3;
                break;
            }
            // Commands 1001 and 9001 write to the caller's word, the others read it. The last else
            // serves both 2000 and 9000, so a case label added above without its own branch would
            // change backgroundMessaging. For 1023 and 1026 a negative word becomes a large
            // unsigned time: -1 is 4294967295 ms.
            if (nCmd == 1001)
                *value = 1;
            else if (nCmd == 1023)
                lib.networkTimeOut = static_cast<std::uint32_t>(*value);
            else if (nCmd == 1024)
                lib.channel.SetOrderCheck(*value != 0);
            else if (nCmd == 1025)
                lib.notifications = *value != 0;
            else if (nCmd == 1026)
                lib.notificationInterval = static_cast<std::uint32_t>(*value);
            else if (nCmd == 1027)
                lib.timeSyncLevel = *value;
            else if (nCmd == 9001)
                *value = lib.inputQueue.Count();
            else
                lib.backgroundMessaging = *value != 0;
            break;
        }
        case 9010:
            if (!pBuffer || cbLength != QLNK::kLoginRecordBytes) {
                result = -3;
                break;
            }
            // The record is copied, so the caller's buffer is not needed after the call.
            std::memcpy(lib.loginRecord, pBuffer, QLNK::kLoginRecordBytes);
            lib.loginPresent = true;
            break;
        case 9020:
            // The buffer pointer itself is the filter function.
            if (!pBuffer || cbLength != static_cast<int>(sizeof(void*))) {
                result = -3;
            } else if (lib.filterCount >= QLNK::kMostFilters) {
                result = -103;
            } else {
                // Filters are appended, so entry 0 is the oldest, which is the one command 9021
                // removes.
                lib.filters[lib.filterCount++] = reinterpret_cast<QLNK_CALLBACK>(pBuffer);
            }
            break;
        case 9021:
            if (!pBuffer || cbLength != static_cast<int>(sizeof(void*))) {
                result = -3;
            } else if (lib.filterCount > 0) {
                // The oldest goes, whatever pointer is given.
                std::memmove(lib.filters, lib.filters + 1, sizeof(QLNK_CALLBACK) * (QLNK::kMostFilters - 1));
                // With all eight slots in use, the move leaves the last filter in slots 6 and 7;
                // the count drops to 7 and slot 7 is cleared. An empty table is left as it is, and
                // the result is 0.
                lib.filters[--lib.filterCount] = nullptr;
            }
            break;
        case 9022:
            if (!pBuffer || cbLength != static_cast<int>(sizeof(void*))) {
                result = -3;
            } else if (!lib.callback) {
                result = -100;
            } else {
                // The callback pointer itself is copied out, which is why the length must be that
                // of a pointer.
                std::memcpy(pBuffer, &lib.callback, sizeof lib.callback);
            }
            break;
        default:
            result = -163;
            break;
    }
    return QLNK::Returns("qlnkSystem", result);
}

int qlnkGetErrorString(int iRCode, char* buffer, int cchBufSz) {
    Library().log.Category(QLNK::kLogCalls, "qlnkGetErrorString\n");
    const char* text = QLNK::ResultText(iRCode);
    if (!text)
        text = QLNK::kNoResultText;
    if (buffer && cchBufSz > 0) {
        // One byte is kept for the terminator: a buffer of 8 takes at most 7 characters of the
        // text, and a buffer of 1 receives just the terminator.
        const std::size_t room = static_cast<std::size_t>(cchBufSz - 1);
        const std::size_t length = std::min(room, std::strlen(text));
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    return QLNK::Returns("qlnkGetErrorString", 0);
}

int qlnkGetLastSystemError(void) {
    QLNK::LIBRARY& lib = Library();
    int error = lib.lastSystemError;
    // Reading clears the stored error, so it is reported once. With none stored, the channel's
    // socket error is taken instead.
    lib.lastSystemError = 0;
    if (error == 0)
        error = lib.channel.TakeSocketError();
    return error;
}

}  // extern "C"
