// The exports of the connection: connect with the login ticket, disconnect,
// application space, driver messages, grants and events, status queries.

#include <arpa/inet.h>

#include <cstring>
#include <string>

#include "qlnknet/channel/address.h"
#include "qlnknet/library/operation.h"
#include "qlnknet/session/login_ticket.h"
#include "qlnknet/session/message_word.h"
#include "qlnknet/session/peer_address.h"

namespace QLNK {
namespace {

enum : std::uint16_t {
    kSysConnect = 1,
    kSysDisconnect = 2,
    kSysInfo = 3,
    kSysEnter = 4,
    kSysExit = 5,
    kSysChangeGrant = 205,
    kSysSyncGrants = 206,
    kSysExecGrant = 208,
    kSysSyncEvents = 210,
};

int Returns(const char* name, int result) {
    Library().log.Category(kLogArguments, "%s returns %d\n", name, result);
    return result;
}

void Called(const char* name) {
    Library().log.Category(kLogCalls, "%s\n", name);
}

// A zero-padded text field of at most `most` characters.
void PutText(std::uint8_t* field, const char* text, std::size_t most) {
    if (text)
        std::memcpy(field, text, strnlen(text, most));
}

// The text of a login record field (terminated within the field or not).
std::string FieldText(const std::uint8_t* field, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(field);
    return std::string(text, strnlen(text, size));
}

void FreeConnectionParts(LIBRARY& lib) {
    FreeInputQueue(lib);
    lib.replySlot.Cancel();
    if (lib.list.buffer)
        lib.channel.GiveBack(lib.list.buffer);
    lib.list = MESSAGE_LIST{};
}

int ConnectWithLogin(LIBRARY& lib, int appType, QLNK_CALLBACK callback) {
    if (lib.inProgress) {
        lib.log.Write("Connect Error:: Network operation already in progress!\n");
        return -111;
    }
    lib.inputQueue.Make();
    lib.replySlot.Cancel();
    int result = 0;
    {
        OPERATION operation(lib, callback);
        const auto hook = [&operation] { return operation.Hook(); };
        sockaddr_in server{};
        result = TranslatePeerAddress(FieldText(lib.loginRecord + 80, 256), &server, hook);
        if (result == 0) {
            lib.log.Category(kLogLogin, "Translated PEER address: '%s:%04u'\n", AddressText(server).c_str(),
                             ntohs(server.sin_port));
            std::uint8_t record[kConnectRecordSize];
            BuildConnectRecord(lib.loginRecord, static_cast<std::uint32_t>(appType), record);
            lib.replySlot.Expect();  // the server answers right after the handshake
            result = lib.channel.Connect(server, record, kConnectRecordSize, hook);
            QUEUED_MESSAGE reply;
            if (result == 0)
                result = operation.AwaitReply(&reply);
            if (result == 0) {
                result = ReplyResult(reply, true);
                if (result == -102)
                    lib.log.Write("Connect Error :: Unexpecteed response from server %d\n",
                                  WordCommand(reply.word));
            }
            if (result == 0)
                result = lib.channel.InitializeTimeSync(lib.timeSyncLevel, hook);
            if (result == 0) {
                operation.Complete();
                lib.state = kSessionConnected;
                lib.callback = callback;
                lib.log.Write("Connect completed successfully.\n");
            } else if (lib.channel.State() == kConnected) {
                lib.channel.Close(nullptr);
            }
        } else {
            lib.log.Write("Failed attempting to translate PEER address\n");
        }
    }
    if (result != 0) {
        FreeConnectionParts(lib);
        lib.log.ReportError("Connect FAILED!", result);
    }
    return result;
}

// A request answered by a reply: 0, the reply's code or the wait's result.
int Request(LIBRARY& lib, std::uint32_t kind, std::uint16_t command, const std::uint8_t* data, int length,
            QUEUED_MESSAGE* reply) {
    if (lib.inProgress)
        return -111;
    OPERATION operation(lib, lib.callback);
    lib.replySlot.Expect();
    int result = SendSystemMessage(lib, kind, command, data, length);
    if (result == 0)
        result = operation.AwaitReply(reply);
    else
        lib.replySlot.Cancel();
    if (result == 0) {
        operation.Complete();
        result = ReplyResult(*reply);
    }
    return result;
}

// A request without a reply: complete once sent.
int Post(LIBRARY& lib, std::uint16_t command, const std::uint8_t* data, int length) {
    if (lib.inProgress)
        return -111;
    OPERATION operation(lib, lib.callback);
    const int result = SendSystemMessage(lib, kKindSystem, command, data, length);
    if (result == 0)
        operation.Complete();
    return result;
}

bool Connected(const LIBRARY& lib) {
    const int state = lib.state;
    return state == kSessionConnected || state == kInAppSpace || state == kLeftAppSpace;
}

}  // namespace
}  // namespace QLNK

using QLNK::Library;

extern "C" {

int qlnkConnect(int appType, QLNK_CALLBACK pfnCallbackProc) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkConnect");
    if (!lib.loginPresent) {
        const int read =
            QLNK::ReadLoginTicket(lib.modulePath, lib.loginRecord, lib.log, &lib.lastSystemError);
        if (read != 0)
            return QLNK::Returns("qlnkConnect", read);
        lib.loginPresent = true;
    }
    return QLNK::Returns("qlnkConnect", QLNK::ConnectWithLogin(lib, appType, pfnCallbackProc));
}

int qlnkLocalConnect(const char* szServerName, const char* szUserName, int appType,
                     QLNK_CALLBACK pfnCallbackProc) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkLocalConnect");
    if (lib.inProgress)
        return QLNK::Returns("qlnkLocalConnect", -111);
    std::memset(lib.loginRecord, 0, sizeof lib.loginRecord);
    QLNK::PutText(lib.loginRecord + 48, szUserName, 31);
    QLNK::PutText(lib.loginRecord + 80, szServerName, 32);
    return QLNK::Returns("qlnkLocalConnect", QLNK::ConnectWithLogin(lib, appType, pfnCallbackProc));
}

int qlnkDisconnect(void) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkDisconnect");
    int result = -102;
    if (QLNK::Connected(lib)) {
        lib.inProgress = false;
        QLNK::OPERATION operation(lib, lib.callback, false);
        lib.replySlot.Expect();
        result = QLNK::SendSystemMessage(lib, QLNK::kKindSystem, QLNK::kSysDisconnect, nullptr, 0);
        QLNK::QUEUED_MESSAGE reply;
        if (result == 0)
            result = operation.AwaitReply(&reply);
        if (result == 0)
            result = QLNK::ReplyResult(reply);
        lib.channel.Close([&operation] { return operation.Hook(); });
        QLNK::FreeConnectionParts(lib);
        operation.Complete();
    }
    lib.state = QLNK::kNotConnected;
    lib.log.Category(QLNK::kLogCalls, "qlnkDisconnect return %d\n", result);
    return QLNK::Returns("qlnkDisconnect", result);
}

int qlnkIsNetworkOperationInProgress(void) {
    QLNK::Called("qlnkIsNetworkOperationInProgress");
    return Library().inProgress ? 1 : 0;
}

int qlnkGetConnectionStatus(QLNK_CONNECTION_STATUS* pCStatus) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkGetConnectionStatus");
    const int state = lib.state;
    int result = -110;
    if (QLNK::Connected(lib)) {
        if (pCStatus) {
            const QLNK::CONNECTION_STATUS status = lib.channel.Status();
            pCStatus->periodLoss = status.periodLoss;
            pCStatus->totalLoss = status.totalLoss;
            pCStatus->roundTrip = status.roundTrip;
            pCStatus->averageRoundTrip = status.averageRoundTrip;
            pCStatus->connectedTime = status.connectedTime;
        }
        result = 0;
    } else if (state == QLNK::kConnectionLost) {
        result = -109;
    } else if (state == QLNK::kServerShutDown) {
        result = -30;
    }
    return QLNK::Returns("qlnkGetConnectionStatus", result);
}

int qlnkGetUserName(char* buffer, int cchBufSz) {
    QLNK::Called("qlnkGetUserName");
    if (buffer && cchBufSz > 0) {
        const std::string name = QLNK::FieldText(Library().loginRecord + 48, 32);
        const std::size_t length = std::min(name.size(), static_cast<std::size_t>(cchBufSz - 1));
        std::memcpy(buffer, name.data(), length);
        buffer[length] = '\0';
    }
    return QLNK::Returns("qlnkGetUserName", 0);
}

int qlnkRequestAppSpaceInfo(void) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkRequestAppSpaceInfo");
    if (lib.infoPending) {
        lib.log.Write(
            "qlnkRequestAppSpaceInfo Error:: Attempted to initiate an info request before the previous "
            "request "
            "was completed!\n");
        return QLNK::Returns("qlnkRequestAppSpaceInfo", -111);
    }
    lib.infoPending = true;
    std::uint8_t data[4] = {0, 0, 0xFF, 0xFF};
    const int result = QLNK::Post(lib, QLNK::kSysInfo, data, sizeof data);
    if (result != 0)
        lib.infoPending = false;
    return QLNK::Returns("qlnkRequestAppSpaceInfo", result);
}

int qlnkEnterAppSpace(uint16_t appSpace, const char* name, const void* value8, const char* userName,
                      const void* extra, int extraLength) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkEnterAppSpace");
    constexpr int kFixed = 4 + 32 + 8 + 32;
    if (extraLength < 0 || extraLength > QLNK::kMostMessageData - kFixed || (extraLength > 0 && !extra))
        return QLNK::Returns("qlnkEnterAppSpace", -3);
    if (!QLNK::Connected(lib))
        return QLNK::Returns("qlnkEnterAppSpace", -110);
    std::uint8_t data[QLNK::kMostMessageData] = {};
    QLNK::Store16(data, appSpace);
    QLNK::PutText(data + 4, name, 31);
    if (value8) {
        std::uint32_t words[2];
        std::memcpy(words, value8, 8);
        QLNK::Store32(data + 36, words[0]);
        QLNK::Store32(data + 40, words[1]);
    }
    if (userName && *userName)
        QLNK::PutText(data + 44, userName, 31);
    else
        std::memcpy(data + 44, lib.loginRecord + 48, 32);
    if (extraLength > 0)
        std::memcpy(data + kFixed, extra, static_cast<std::size_t>(extraLength));
    QLNK::QUEUED_MESSAGE reply;
    const int result =
        QLNK::Request(lib, QLNK::kKindSystem, QLNK::kSysEnter, data, kFixed + extraLength, &reply);
    if (result == 0) {
        lib.state = QLNK::kInAppSpace;
        lib.appSpaceId = reply.data.size() >= 2 ? QLNK::Load16(reply.data.data()) : appSpace;
    }
    return QLNK::Returns("qlnkEnterAppSpace", result);
}

int qlnkExitAppSpace(int iReason) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkExitAppSpace");
    if (lib.state != QLNK::kInAppSpace)
        return QLNK::Returns("qlnkExitAppSpace", -110);
    std::uint8_t data[4];
    QLNK::Store32(data, static_cast<std::uint32_t>(iReason));
    QLNK::QUEUED_MESSAGE reply;
    const int result = QLNK::Request(lib, QLNK::kKindSystem, QLNK::kSysExit, data, sizeof data, &reply);
    if (result == 0)
        lib.state = QLNK::kLeftAppSpace;
    return QLNK::Returns("qlnkExitAppSpace", result);
}

int qlnkIsInAppSpace(void) {
    QLNK::Called("qlnkIsInAppSpace");
    return Library().state == QLNK::kInAppSpace ? 1 : 0;
}

int qlnkGetAppSpaceID(uint16_t* pnAppSpaceID) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkGetAppSpaceID");
    if (pnAppSpaceID)
        *pnAppSpaceID = 0xFFFF;
    static const int kByState[] = {-110, -35, 0, -31, -109, -30};
    const int state = lib.state;
    const int result = state >= 0 && state <= 5 ? kByState[state] : -110;
    if (result == 0 && pnAppSpaceID)
        *pnAppSpaceID = lib.appSpaceId;
    return QLNK::Returns("qlnkGetAppSpaceID", result);
}

int qlnkSendDriverMessage(uint16_t Cmd, const void* pData, int cbLength) {
    QLNK::LIBRARY& lib = Library();
    QLNK::Called("qlnkSendDriverMessage");
    if (cbLength < 0 || cbLength > QLNK::kMostMessageData || (cbLength > 0 && !pData))
        return QLNK::Returns("qlnkSendDriverMessage", -3);
    QLNK::QUEUED_MESSAGE reply;
    const int result =
        QLNK::Request(lib, QLNK::kKindDriver, Cmd, static_cast<const std::uint8_t*>(pData), cbLength, &reply);
    return QLNK::Returns("qlnkSendDriverMessage", result);
}

int qlnkChangeGrant(uint16_t grant, const char* name, uint32_t first, uint32_t second, uint32_t third) {
    QLNK::Called("qlnkChangeGrant");
    std::uint8_t data[32 + 4 + 4 + 4 + 4] = {};
    QLNK::PutText(data, name, 30);
    QLNK::Store32(data + 32, third);
    QLNK::Store16(data + 36, grant);
    QLNK::Store32(data + 40, first);
    QLNK::Store32(data + 44, second);
    return QLNK::Returns("qlnkChangeGrant", QLNK::Post(Library(), QLNK::kSysChangeGrant, data, sizeof data));
}

int qlnkSyncGrants(uint32_t first, uint32_t second) {
    QLNK::Called("qlnkSyncGrants");
    std::uint8_t data[8];
    QLNK::Store32(data, first);
    QLNK::Store32(data + 4, second);
    return QLNK::Returns("qlnkSyncGrants", QLNK::Post(Library(), QLNK::kSysSyncGrants, data, sizeof data));
}

int qlnkExecuteGrantCommand(uint16_t grant, uint32_t first, uint32_t second, const char* s1, const char* s2,
                            const char* s3, const char* s4, const char* s5) {
    QLNK::Called("qlnkExecuteGrantCommand");
    std::uint8_t data[12 + 5 * 32] = {};
    QLNK::Store16(data, grant);
    QLNK::Store32(data + 4, first);
    QLNK::Store32(data + 8, second);
    const char* texts[5] = {s1, s2, s3, s4, s5};
    for (int n = 0; n < 5; ++n) QLNK::PutText(data + 12 + 32 * n, texts[n], 30);
    return QLNK::Returns("qlnkExecuteGrantCommand",
                         QLNK::Post(Library(), QLNK::kSysExecGrant, data, sizeof data));
}

int qlnkSyncEvents(uint32_t first, uint32_t second) {
    QLNK::Called("qlnkSyncEvents");
    std::uint8_t data[8];
    QLNK::Store32(data, first);
    QLNK::Store32(data + 4, second);
    return QLNK::Returns("qlnkSyncEvents", QLNK::Post(Library(), QLNK::kSysSyncEvents, data, sizeof data));
}

}  // extern "C"
