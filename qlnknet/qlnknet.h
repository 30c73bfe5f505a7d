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
QLNK_API int qlnkDisconnect(void);
QLNK_API int qlnkGetConnectionStatus(QLNK_CONNECTION_STATUS* pCStatus);
QLNK_API int qlnkGetUserName(char* buffer, int cchBufSz);

// Application space.
QLNK_API int qlnkEnterAppSpace(uint16_t appSpace, const char* name, const void* value8, const char* userName,
                               const void* extra, int extraLength);
QLNK_API int qlnkExitAppSpace(int iReason);

// Messages.
QLNK_API int qlnkSendMessage(int iPriority, uint16_t uCmd, const void* pBuffer, int cbLength);
QLNK_API int qlnkUpdate(int nMaxMessages);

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
