#pragma once

// The exported interface of the network client library libqlnknet.so: flat
// functions answering 0 or a negative result code whose text
// qlnkGetErrorString gives. Only these names leave the shared object.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QLNK_API __attribute__((visibility("default")))

// The caller's API record: the API level (not checked) and the version word
// (major number in bits 16-23, minor in bits 4-15).
typedef struct QLNK_API_VERSION {
    uint32_t apiLevel;
    uint32_t version;
} QLNK_API_VERSION;

// Optional memory functions: when given they serve every allocation of the
// library (blocks are zero-filled).
typedef struct QLNK_OLS {
    void* reserved0;
    void* reserved1;
    void* (*allocate)(size_t bytes);
    void (*release)(void* block);
} QLNK_OLS;

// The connection callback: (command, data or none, length) -> non-zero to go on.
typedef int (*QLNK_CALLBACK)(int command, void* data, int32_t length);

// The message list of a connection (opaque).
typedef struct QLNK_MESSAGE_LIST_RECORD* QLNK_MESSAGE_LIST;

// The 16-byte connection status record.
typedef struct QLNK_CONNECTION_STATUS {
    uint16_t periodLoss;  // hundredths of a percent
    uint16_t totalLoss;
    uint32_t roundTrip;         // ms
    uint32_t averageRoundTrip;  // ms
    uint32_t connectedTime;     // ms
} QLNK_CONNECTION_STATUS;

// Library.
QLNK_API int qlnkOpen(const QLNK_API_VERSION* apiVersion, void* hModule, const char* szModulePath,
                      const QLNK_OLS* pOLS);
QLNK_API int qlnkClose(void);

// Settings.
QLNK_API int qlnkSetNetworkTimeOut(uint32_t uNotifyMs);
QLNK_API int qlnkSetNotificationInterval(uint32_t uMsgIntervalMs);
QLNK_API int qlnkEnableNotification(int fEnable);
QLNK_API int qlnkSetConnectionCallback(QLNK_CALLBACK pfnCallbackProc);
QLNK_API int qlnkSystem(int nCmd, void* pBuffer, int cbLength);

// Connection.
QLNK_API int qlnkConnect(int appType, QLNK_CALLBACK pfnCallbackProc);
QLNK_API int qlnkLocalConnect(const char* szServerName, const char* szUserName, int appType,
                              QLNK_CALLBACK pfnCallbackProc);
QLNK_API int qlnkDisconnect(void);
QLNK_API int qlnkGetConnectionStatus(QLNK_CONNECTION_STATUS* pCStatus);
QLNK_API int qlnkIsNetworkOperationInProgress(void);
QLNK_API int qlnkGetUserName(char* buffer, int cchBufSz);

// Application space.
QLNK_API int qlnkEnterAppSpace(uint16_t appSpace, const char* name, const void* value8, const char* userName,
                               const void* extra, int extraLength);
QLNK_API int qlnkExitAppSpace(int iReason);
QLNK_API int qlnkRequestAppSpaceInfo(void);
QLNK_API int qlnkIsInAppSpace(void);
QLNK_API int qlnkGetAppSpaceID(uint16_t* pnAppSpaceID);

// Messages.
QLNK_API int qlnkSendMessage(int iPriority, uint16_t uCmd, const void* pBuffer, int cbLength);
QLNK_API int qlnkGetMessageBuffer(void** ppBuffer);
QLNK_API int qlnkSendMessageBuffer(int iPriority, uint16_t uCmd, void* pBuffer, int cbLength);
QLNK_API int qlnkBeginMessageList(int iPriority, QLNK_MESSAGE_LIST* pMList);
QLNK_API int qlnkAddMessageToList(QLNK_MESSAGE_LIST MList, uint16_t uCmd, const void* pBuffer, int cbLength);
QLNK_API int qlnkSendMessageList(QLNK_MESSAGE_LIST MList);
QLNK_API int qlnkSendDriverMessage(uint16_t Cmd, const void* pData, int cbLength);
// Delivers up to that many queued messages (1-256; other values 256) to the
// filters or the connection callback, on the calling thread.
QLNK_API int qlnkUpdate(int nMaxMessages);

// Large messages and files.
QLNK_API int qlnkSendLargeMessage(int iPriority, uint16_t transfer, const void* data, uint32_t length);
QLNK_API int qlnkSendFile(int unused, uint16_t transfer, const char* szFileName);
QLNK_API int qlnkFreeLargeMessageBuffer(void* buffer);

// Grants and events.
QLNK_API int qlnkChangeGrant(uint16_t grant, const char* name, uint32_t first, uint32_t second,
                             uint32_t third);
QLNK_API int qlnkSyncGrants(uint32_t first, uint32_t second);
QLNK_API int qlnkExecuteGrantCommand(uint16_t grant, uint32_t first, uint32_t second, const char* s1,
                                     const char* s2, const char* s3, const char* s4, const char* s5);
QLNK_API int qlnkSyncEvents(uint32_t first, uint32_t second);

// Time.
QLNK_API uint32_t qlnkGetTime(void);
QLNK_API int qlnkGetNetworkTime(uint64_t* pTime);
QLNK_API int qlnkGetTimeState(void);

// Errors.
QLNK_API int qlnkGetErrorString(int iRCode, char* buffer, int cchBufSz);
QLNK_API int qlnkGetLastSystemError(void);

#ifdef __cplusplus
}
#endif
