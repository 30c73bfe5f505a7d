#pragma once

// A session server for tests and benchmarks: real UDP on 127.0.0.1 (a main
// and an alternate address), scripted SYN replies, acknowledgements with its
// own receive windows, FIN answers, and packets sent on request (FIN,
// STATUS requests, CONTROL commands, ADDR sections, raw bytes). Loss,
// duplication and reordering are injected inside the server, on what it
// receives and what it sends.

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "qlnknet/channel/packet.h"

namespace QLNK_TESTING {

struct SERVER_PACKET {
    QLNK::HEADER header;
    std::vector<std::uint8_t> bytes;
    bool toAlternate = false;  // arrived at the alternate address
};

struct FAULTS {
    double loss = 0;         // share of datagrams dropped, each way
    double duplication = 0;  // share of sent datagrams sent twice
    double reordering = 0;   // share of sent datagrams held back behind the next
    std::uint32_t seed = 1;
};

// Channel parameters a test can run quickly with: resend times of 20-200 ms.
void FastParameters(std::uint32_t (&words)[QLNK::kSynParameters]);

class SESSION_SERVER {
public:
    SESSION_SERVER();
    ~SESSION_SERVER();
    SESSION_SERVER(const SESSION_SERVER&) = delete;
    SESSION_SERVER& operator=(const SESSION_SERVER&) = delete;

    sockaddr_in Address() const { return main_.address; }
    sockaddr_in AlternateAddress() const { return alternate_.address; }

    // The script.
    std::uint32_t parameters[QLNK::kSynParameters];
    std::atomic<bool> answerSyn{true};
    std::atomic<bool> refuseProtocol{false};
    std::atomic<bool> answerFin{true};
    std::atomic<bool> acknowledge{true};
    std::atomic<std::uint16_t> connection{7};
    void SetFaults(const FAULTS& faults);
    // Called for every packet the server takes (after injected loss), on its thread.
    void SetPacketHook(std::function<void(const SERVER_PACKET&)> hook);
    // Where server-initiated packets go (otherwise the source of the last client packet).
    void SetClient(const sockaddr_in& client);
    sockaddr_in Client() const;

    // Sends: a header (its connection number set by the caller) and the bytes after it.
    void Send(const QLNK::HEADER& header, const std::vector<std::uint8_t>& after, bool fromAlternate = false);
    void SendRaw(const std::vector<std::uint8_t>& datagram, bool fromAlternate = false);
    void SendFin();
    void SendStatusRequest(std::uint16_t sequence, std::uint32_t step, std::uint16_t sent,
                           std::uint16_t received);
    // CONTROL command records; SUSPEND and RESUME with their layouts.
    void SendControl(std::uint16_t sequence, std::uint32_t command, const std::vector<std::uint8_t>& record,
                     bool fromAlternate = false, std::uint16_t connectionNumber = 0);
    std::vector<std::uint8_t> SuspendRecord(const std::vector<std::uint8_t>& data) const;
    std::vector<std::uint8_t> ResumeRecord(const sockaddr_in& address, std::uint16_t newConnection,
                                           const std::vector<std::uint8_t>& data) const;
    void SendAddr(const sockaddr_in& address);

    // What arrived.
    std::vector<SERVER_PACKET> Packets() const;
    // Payloads of RELIABLE (or URGENT) data put in order by the server's window.
    std::vector<std::vector<std::uint8_t>> Delivered(int cls) const;
    // Waits (real time) until the condition over the packets holds; false after the bound.
    bool WaitFor(const std::function<bool(const std::vector<SERVER_PACKET>&)>& condition,
                 std::chrono::milliseconds bound = std::chrono::seconds(20)) const;
    std::size_t Count(const std::function<bool(const SERVER_PACKET&)>& which) const;

private:
    struct ENDPOINT {
        int fd = -1;
        sockaddr_in address{};
    };
    struct WINDOW {
        std::uint16_t expected = 0;
        std::vector<std::vector<std::uint8_t>> held = std::vector<std::vector<std::uint8_t>>(512);
        std::vector<bool> present = std::vector<bool>(512, false);
    };

    void Run();
    void Take(const std::vector<std::uint8_t>& datagram, const sockaddr_in& from, bool toAlternate);
    void Answer(const SERVER_PACKET& packet);
    void Transmit(const std::vector<std::uint8_t>& datagram, bool fromAlternate);
    bool Chance(double share);

    ENDPOINT main_, alternate_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<SERVER_PACKET> packets_;
    std::vector<std::vector<std::uint8_t>> delivered_[8];
    WINDOW windows_[8];
    sockaddr_in client_{};
    bool clientKnown_ = false;
    FAULTS faults_;
    std::mt19937 random_{1};
    std::vector<std::uint8_t> heldBack_;
    bool heldBackAlternate_ = false;
    std::function<void(const SERVER_PACKET&)> hook_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace QLNK_TESTING
