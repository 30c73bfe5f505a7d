#pragma once

// A session server for tests and benchmarks: real UDP on 127.0.0.1 (a main
// and an alternate address), scripted SYN replies, acknowledgements with its
// own receive windows, FIN answers, and packets sent on request (FIN,
// STATUS requests, CONTROL commands, ADDR sections, raw bytes). Loss,
// duplication and reordering are injected inside the server, on what it
// receives and what it sends. Above the channel it answers the client's
// system messages (connect, disconnect, information, enter and exit,
// driver messages), stamps TIME replies from a clock the test controls, and
// takes and sends LARGE transfers.

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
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

    // Messages to the client over RELIABLE, numbered by the server (from 0 at each SYN).
    void SendReliable(const std::vector<std::uint8_t>& payload);
    // A message: the word (kind, command, length) and the data.
    void SendMessage(std::uint32_t kind, std::uint16_t command, const std::vector<std::uint8_t>& data);
    static std::vector<std::uint8_t> MessagePayload(std::uint32_t kind, std::uint16_t command,
                                                    const std::vector<std::uint8_t>& data);

    // System replies: the reply to the connect record (100, 102, 101 with
    // connectRefusal, or 0 for none), and whether requests are answered.
    std::atomic<int> connectReply{100};
    std::atomic<int> connectRefusal{-65};
    std::atomic<bool> answerRequests{true};
    // Replaces the answer to the client's system and driver messages (word, data);
    // true when it answered.
    void SetRequestHook(std::function<bool(std::uint32_t, const std::vector<std::uint8_t>&)> hook);
    // Payloads of system and driver messages the client sent, in order.
    std::vector<std::vector<std::uint8_t>> Requests() const;

    // The game side: application-space messages (command, data) the client
    // sent, in order, and a hook called for each on the server's thread (it
    // may answer with SendApplication).
    void SetApplicationHook(std::function<void(std::uint16_t, const std::vector<std::uint8_t>&)> hook);
    std::vector<std::vector<std::uint8_t>> Applications() const;
    // Application-space messages the client sent unacknowledged (the
    // STANDARD class: its frame states), in arrival order.
    std::vector<std::vector<std::uint8_t>> Unacknowledged() const;
    void SendApplication(std::uint16_t command, const std::vector<std::uint8_t>& data) {
        SendMessage(2, command, data);
    }

    // TIME: the SYN reply's base seconds, the server clock (milliseconds after
    // the base; by default real time since the SYN), the milliseconds a request
    // is held, the status index stamped, and whether requests are answered.
    std::atomic<std::uint32_t> baseSeconds{3900000000u};
    std::atomic<std::uint32_t> heldMs{0};
    std::atomic<std::uint16_t> statusIndex{511};
    std::atomic<bool> answerTime{true};
    void SetClock(std::function<std::uint32_t()> clockMs);
    std::size_t TimeRequests() const;

    // LARGE: transfers from the client are accepted (OK) or refused (ERROR
    // with largeRefusal); the bytes of the last completed or running one.
    std::atomic<bool> acceptLarge{true};
    std::atomic<bool> answerLargeEnd{true};  // END once a transfer is whole
    std::atomic<int> largeRefusal{-152};
    std::vector<std::uint8_t> LargeReceived() const;
    std::string LargeName() const;
    bool LargeComplete() const;
    // A LARGE packet to the client: numbered by the server, or with the given sequence.
    void SendLarge(const std::vector<std::uint8_t>& payload, int sequence = -1);

    // RELIABLE and LARGE packets of the server sent again (every 60 ms)
    // until the client acknowledges them; off by default.
    std::atomic<bool> resendUnacknowledged{false};

    // What arrived.
    std::vector<SERVER_PACKET> Packets() const;
    // Payloads of RELIABLE (or URGENT) data put in order by the server's window.
    std::vector<std::vector<std::uint8_t>> Delivered(int cls) const;
    std::size_t DeliveredCount(int cls) const;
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
    // Sends what the server's thread queued while it took a batch.
    void FlushBatch();
    void Acknowledged(const QLNK::HEADER& header);
    void ResendDue();
    void AnswerTime(const SERVER_PACKET& packet);
    void TakeUnacknowledged(const QLNK::HEADER& h, const SERVER_PACKET& packet);
    void AnswerMessage(int cls, const std::vector<std::uint8_t>& payload);
    void TakeLarge(const std::vector<std::uint8_t>& payload);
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
    std::function<bool(std::uint32_t, const std::vector<std::uint8_t>&)> requestHook_;
    std::function<std::uint32_t()> clock_;
    std::chrono::steady_clock::time_point synAt_ = std::chrono::steady_clock::now();
    std::vector<std::vector<std::uint8_t>> requests_;
    std::vector<std::vector<std::uint8_t>> applications_;
    std::vector<std::vector<std::uint8_t>> standard_;
    std::function<void(std::uint16_t, const std::vector<std::uint8_t>&)> applicationHook_;
    std::size_t timeRequests_ = 0;
    std::uint16_t reliableNext_ = 0;
    std::uint16_t largeNext_ = 0;
    std::vector<std::uint8_t> largeBytes_;
    std::string largeName_;
    std::uint32_t largeTotal_ = 0;
    std::uint64_t largeGot_ = 0;
    bool largeDone_ = false;
    struct OUTGOING {
        std::vector<std::uint8_t> bytes;
        sockaddr_in to;
        bool alternate;
    };
    std::vector<OUTGOING> batch_;  // the server's thread only
    struct UNACKNOWLEDGED {
        std::vector<std::uint8_t> datagram;
        bool alternate;
        std::chrono::steady_clock::time_point sentAt;
    };
    std::map<int, UNACKNOWLEDGED> unacknowledged_;  // by class * 512 + sequence
    std::atomic<bool> batching_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace QLNK_TESTING
