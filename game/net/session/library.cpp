/*
 * Forwards the session's library interface to the qlnk exports and returns their results
 * unchanged. It keeps no state; the one conversion of data is the status record, which is copied
 * field by field into the session's own type.
 */
#include "net/session/library.h"

#include "qlnknet/qlnknet.h"

namespace NET {

int QLNK_LIBRARY::Open(const std::string& folder) {
    const QLNK_API_VERSION api{14, 0x20001};
    // An empty folder goes to the library as a null pointer, not as an empty string.
    return qlnkOpen(&api, nullptr, folder.empty() ? nullptr : folder.c_str(), nullptr);
}

int QLNK_LIBRARY::Close() {
    return qlnkClose();
}

int QLNK_LIBRARY::System(int command, void* buffer, int length) {
    return qlnkSystem(command, buffer, length);
}

int QLNK_LIBRARY::EnableNotification(bool enable) {
    return qlnkEnableNotification(enable ? 1 : 0);
}

int QLNK_LIBRARY::Connect(int appType, LIBRARY_CALLBACK callback) {
    return qlnkConnect(appType, callback);
}

int QLNK_LIBRARY::Disconnect() {
    return qlnkDisconnect();
}

int QLNK_LIBRARY::EnterAppSpace(std::uint16_t space, const void* value8, const char* userName) {
    // The interface has no parameters for the second argument and the last two, so they are fixed
    // at null, null and 0.
    return qlnkEnterAppSpace(space, nullptr, value8, userName, nullptr, 0);
}

int QLNK_LIBRARY::ExitAppSpace(int reason) {
    return qlnkExitAppSpace(reason);
}

int QLNK_LIBRARY::GetUserName(char* buffer, int size) {
    return qlnkGetUserName(buffer, size);
}

int QLNK_LIBRARY::SendMessage(int priority, std::uint16_t command, const void* bytes, int length) {
    return qlnkSendMessage(priority, command, bytes, length);
}

int QLNK_LIBRARY::Update(int maxMessages) {
    return qlnkUpdate(maxMessages);
}

std::uint32_t QLNK_LIBRARY::GetTime() {
    return qlnkGetTime();
}

int QLNK_LIBRARY::GetNetworkTime(std::uint64_t* time) {
    return qlnkGetNetworkTime(time);
}

int QLNK_LIBRARY::GetTimeState() {
    return qlnkGetTimeState();
}

int QLNK_LIBRARY::GetConnectionStatus(CONNECTION_STATUS* status) {
    QLNK_CONNECTION_STATUS record{};
    // A null status is passed on as null, which leaves the result for that case to the library.
    const int result = qlnkGetConnectionStatus(status != nullptr ? &record : nullptr);
    // On a non-zero result the caller's record keeps its earlier values, so the result must be
    // checked before the record is used.
    if (result == 0 && status != nullptr)
        *status = CONNECTION_STATUS{record.periodLoss, record.totalLoss, record.roundTrip,
                                    record.averageRoundTrip, record.connectedTime};
    return result;
}

}  // namespace NET
