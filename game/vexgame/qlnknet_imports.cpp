// The exports of the network client library that the game binds when it is
// loaded: the program does not start without libqlnknet.so beside it.

#include "qlnknet/qlnknet.h"

extern void* const g_qlnknetImports[];
[[gnu::used]] void* const g_qlnknetImports[] = {
    reinterpret_cast<void*>(&qlnkOpen),          reinterpret_cast<void*>(&qlnkClose),
    reinterpret_cast<void*>(&qlnkSystem),        reinterpret_cast<void*>(&qlnkEnableNotification),
    reinterpret_cast<void*>(&qlnkConnect),       reinterpret_cast<void*>(&qlnkDisconnect),
    reinterpret_cast<void*>(&qlnkEnterAppSpace), reinterpret_cast<void*>(&qlnkExitAppSpace),
    reinterpret_cast<void*>(&qlnkGetUserName),   reinterpret_cast<void*>(&qlnkSendMessage),
    reinterpret_cast<void*>(&qlnkUpdate),        reinterpret_cast<void*>(&qlnkGetConnectionStatus),
    reinterpret_cast<void*>(&qlnkGetTime),       reinterpret_cast<void*>(&qlnkGetNetworkTime),
    reinterpret_cast<void*>(&qlnkGetTimeState),
};
