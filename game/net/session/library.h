#pragma once

// The exports of the network client library the session calls, behind an
// interface so that tests and fuzz targets run the session over a fake.
// QLNK_LIBRARY is the real one over libqlnknet.so.

#include <cstdint>
#include <string>

namespace NET {

// The library's 16-byte connection status record: the period's and the
// whole connection's loss (hundredths of a percent), the round trip and its
// average, and the time connected (ms).
struct CONNECTION_STATUS {
    std::uint16_t periodLoss = 0;
    std::uint16_t totalLoss = 0;
    std::uint32_t roundTrip = 0;
    std::uint32_t averageRoundTrip = 0;
    std::uint32_t connectedTime = 0;
};

// (command, data or null, length) -> non-zero to go on.
using LIBRARY_CALLBACK = int (*)(int command, void* data, std::int32_t length);

class LIBRARY {
public:
    virtual ~LIBRARY() = default;
    // folder: where the library keeps its files and finds the login ticket.
    virtual int Open(const std::string& folder) = 0;
    virtual int Close() = 0;
    virtual int System(int command, void* buffer, int length) = 0;
    virtual int EnableNotification(bool enable) = 0;
    virtual int Connect(int appType, LIBRARY_CALLBACK callback) = 0;
    virtual int Disconnect() = 0;
    virtual int EnterAppSpace(std::uint16_t space, const void* value8, const char* userName) = 0;
    virtual int ExitAppSpace(int reason) = 0;
    virtual int GetUserName(char* buffer, int size) = 0;
    virtual int SendMessage(int priority, std::uint16_t command, const void* bytes, int length) = 0;
    virtual int Update(int maxMessages) = 0;
    virtual std::uint32_t GetTime() = 0;
    virtual int GetNetworkTime(std::uint64_t* time) = 0;
    virtual int GetTimeState() = 0;
    // 0 with the record filled while connected; a negative result otherwise.
    virtual int GetConnectionStatus(CONNECTION_STATUS* status) = 0;
};

// The library's results the session acts on.
inline constexpr int kQueueFull = -103;
inline constexpr int kConnectionLost = -109;

class QLNK_LIBRARY : public LIBRARY {
public:
    int Open(const std::string& folder) override;
    int Close() override;
    int System(int command, void* buffer, int length) override;
    int EnableNotification(bool enable) override;
    int Connect(int appType, LIBRARY_CALLBACK callback) override;
    int Disconnect() override;
    int EnterAppSpace(std::uint16_t space, const void* value8, const char* userName) override;
    int ExitAppSpace(int reason) override;
    int GetUserName(char* buffer, int size) override;
    int SendMessage(int priority, std::uint16_t command, const void* bytes, int length) override;
    int Update(int maxMessages) override;
    std::uint32_t GetTime() override;
    int GetNetworkTime(std::uint64_t* time) override;
    int GetTimeState() override;
    int GetConnectionStatus(CONNECTION_STATUS* status) override;
};

}  // namespace NET
