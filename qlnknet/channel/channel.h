#pragma once

// The reliable UDP channel to the session server: one socket, the server's
// address and connection number, the channel state, the packet pool, the
// receive thread and the delivery classes (send queues, receive windows,
// acknowledgements, resending, CONTROL and STATUS). Everything that changes
// the channel happens under its CHANNEL_LOCK.

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "qlnknet/channel/large_transfer.h"
#include "qlnknet/channel/packet.h"
#include "qlnknet/channel/packet_pool.h"
#include "qlnknet/channel/receive_window.h"
#include "qlnknet/channel/rtt_estimator.h"
#include "qlnknet/channel/send_queue.h"
#include "qlnknet/channel/time_sync.h"
#include "qlnknet/system/channel_lock.h"
#include "qlnknet/system/event.h"
#include "qlnknet/system/worker_thread.h"

namespace QLNK {

class LOG;

enum CHANNEL_STATE : int {
    kNeverConnected = 0,
    kConnecting = 1,
    kConnected = 2,
    kClosing = 4,
    kClosed = 8,
    kSuspended = 16,
};

// Notifications the channel queues for the caller.
inline constexpr std::uint16_t kFatalCantSend = 0x802A;
inline constexpr std::uint16_t kFatalLostConnection = 0x802C;
inline constexpr std::uint16_t kNotifySuspend = 0x8046;
inline constexpr std::uint16_t kNotifyResume = 0x8047;

inline constexpr std::uint16_t kBasePort = 50000;
inline constexpr int kPoolBuffers = 720;
inline constexpr std::uint32_t kSynResendMs = 1500;
inline constexpr std::uint32_t kSuspendLimitMs = 20000;
inline constexpr std::uint32_t kCloseLimitMs = 10000;
inline constexpr int kCloseResends = 4;

// Complete incoming messages (payload from buffer->header to buffer->total);
// true when the receiver keeps the buffer (it gives it back to the pool later).
using DELIVER = std::function<bool(PACKET_BUFFER*)>;
// The channel's own notifications for the caller (code, data, length).
using NOTIFY = std::function<void(std::uint16_t, const std::uint8_t*, int)>;
// Called while a handshake waits; non-zero ends the wait with that result.
using WAIT_HOOK = std::function<int()>;

struct CHANNEL_STATS {
    std::uint32_t packetsSent = 0;
    std::uint32_t packetsReceived = 0;
    std::uint32_t bytesSent = 0;
    std::uint32_t bytesReceived = 0;
};

struct CONNECTION_STATUS {
    std::uint16_t periodLoss = 0;
    std::uint16_t totalLoss = 0;
    std::uint32_t roundTrip = 0;
    std::uint32_t averageRoundTrip = 0;
    std::uint32_t connectedTime = 0;
};

// The local port after an address switch: the next one, back to the base
// port once it would pass the base port plus 256.
std::uint16_t NextLocalPort(std::uint16_t current, std::uint16_t basePort);

class CHANNEL {
public:
    explicit CHANNEL(LOG& log);
    ~CHANNEL();
    CHANNEL(const CHANNEL&) = delete;
    CHANNEL& operator=(const CHANNEL&) = delete;

    // The network layer: the pool, the lock and the queues. 0, -144 (no pool).
    int Start(std::uint16_t basePort, int bufferCount, DELIVER deliver, NOTIFY notify);
    // -100 when not started.
    int Stop();

    // Local port, socket, receive thread and the SYN handshake. 0 or a negative result.
    int Connect(const sockaddr_in& server, const void* connectRecord, int length, const WAIT_HOOK& hook);
    // The FIN exchange, the receive thread stopped, the socket closed. Always 0.
    int Close(const WAIT_HOOK& hook);

    // A buffer for one outgoing message, its header length set: 0, -162, -109, -144.
    int PrepareToSend(PACKET_BUFFER** buffer);
    // Sends a prepared message in class 0, 1 or 2: 0, -162, -110, -103; any
    // other failure stops the channel with kFatalCantSend. The buffer is the
    // channel's from then on.
    int Send(int cls, PACKET_BUFFER* buffer);
    // A CONTROL command of the client: 0, -109, -162, -144.
    int SendControl(std::uint32_t command, const std::uint8_t* data, int length);
    // Gives back a prepared buffer that is not sent.
    void GiveBack(PACKET_BUFFER* buffer) { pool_.Give(buffer); }

    // From the channel's hooks: lets the channel lock go (when the caller holds
    // it) for that long and takes it again; false when the receive thread is
    // asked to stop, so that a hook waiting for room gives up.
    bool PauseUnlocked(std::uint32_t ms);

    int State() const { return state_.load(); }
    std::uint16_t LocalPort() const { return localPort_.load(); }
    std::uint16_t Connection() const { return connection_; }
    int TakeSocketError();
    void SetUniquePorts(bool on) { uniquePorts_ = on; }
    void SetOrderCheck(bool on) { orderCheck_ = on; }
    CONNECTION_STATUS Status();
    PACKET_POOL& Pool() { return pool_; }
    RTT_ESTIMATOR Estimator();

    // The network clock. The first synchronisation (during connect): 0 or a
    // negative result (the hook's, or -109 when requests overflow).
    int InitializeTimeSync(int level, const WAIT_HOOK& hook);
    // The network time (32.32 since 1900) and its millisecond count; the state.
    std::uint64_t NetworkTime();
    std::uint32_t NetworkMilliseconds();
    int TimeState();
    // Large transfers. Where received files go, and the largest total taken.
    void SetDownloadFolder(const std::string& folder) { downloadFolder_ = folder; }
    void SetMostLargeBytes(std::uint32_t bytes) { mostLargeBytes_ = bytes; }
    // Starts an outgoing transfer of memory (kept by the caller until the
    // end) or of a file: 0, -111 (one is active), -151 (no file), -109/-110/-162, a send error.
    int SendLarge(std::uint16_t number, const void* data, std::uint32_t length);
    int SendLargeFile(std::uint16_t number, const std::string& path);

    // Runs a TIME_SYNC call under the channel lock (tests).
    void WithTimeSync(const std::function<void(TIME_SYNC&)>& use);

    // Tests and the fuzz target: a connected channel without a handshake or a
    // receive thread (the socket is bound, sends go to the server address),
    // and one datagram put through the packet processing.
    int AttachForTesting(const sockaddr_in& server, std::uint16_t connection,
                         const std::uint32_t (&parameters)[kSynParameters]);
    void DetachForTesting();
    // Puts the attached channel into a state (connecting, suspended) as the handshakes would.
    void SetStateForTesting(int state);
    void ReceiveDatagram(const std::uint8_t* data, int size, const sockaddr_in& from);
    // Runs the resend tick now (as the receive thread does).
    int ResendTickForTesting();

private:
    friend class CHANNEL_LOCKED;

    // channel.cpp: sockets, handshakes, the receive thread, raw sends.
    int ChoosePort(std::uint16_t from);
    int OpenSocket();
    void CloseSocket();
    void MoveToNextPort();
    int ReceiveLoop();
    int SendRaw(const std::uint8_t* packet, int size, const sockaddr_in* to);
    int SendFin();
    void StopChannel(std::uint16_t code);
    void ResetConnectionState();
    void Notify(std::uint16_t code, const std::uint8_t* data, int length);
    int SendTimeRequest(std::uint16_t index);

    // packet_processing.cpp
    void ProcessPacket(PACKET_BUFFER* buffer, const sockaddr_in& from);
    bool ReceiveSynReply(const std::uint8_t* section);
    bool SwitchAddress(const sockaddr_in& to, const char* why);

    // delivery.cpp
    int SendStandard(PACKET_BUFFER* buffer);
    int SendQueued(int cls, PACKET_BUFFER* buffer, int copies, const char* overflow, int overflowResult);
    void AttachAck(std::uint8_t* packet);
    int SendAck(std::uint16_t flags);
    void Acknowledge(int cls, std::uint16_t acked, std::uint16_t nextExpected);
    int ResendTick();
    int ResendExpired(SEND_QUEUE& queue);
    bool ReceiveOrdered(int cls, PACKET_BUFFER* buffer, std::uint16_t sequence);
    bool ReceiveStandard(PACKET_BUFFER* buffer, std::uint16_t sequence);
    bool Deliver(PACKET_BUFFER* buffer);
    SEND_QUEUE* QueueOf(int cls);

    // large.cpp
    int SendLargePacket(const std::uint8_t* payload, int length);
    int StartLarge(LARGE_OUTGOING outgoing);
    void ReceiveLarge(PACKET_BUFFER* buffer, std::uint16_t sequence);
    void LargeOk(const std::uint8_t* p, int n);
    void LargeBegin(const std::uint8_t* p, int n);
    int BeginDestination(const std::uint8_t* p, int n);
    void LargeData(const std::uint8_t* p, int n);
    void LargeAbort(const std::uint8_t* p, int n);
    void LargeSenderStep();
    void LargeEnd();
    void CompleteOutgoing();
    void FailIncoming(int error, bool sendAbort);
    void FailOutgoing(int error);
    void ResetIncoming();
    void DiscardIncomingFile();
    void ResetOutgoing();
    void SuspendLarge();
    void ResetLarge();
    void NotifyProgress(std::uint16_t code, std::uint16_t number, std::uint16_t flags, std::uint32_t done,
                        std::uint32_t total, const void* pointer, const std::string& path);
    void NotifyError(std::uint16_t code, std::uint16_t number, std::uint16_t flags, int error);

    // control_status.cpp
    bool ReceiveControl(PACKET_BUFFER* buffer, std::uint16_t sequence, bool fromOld);
    void AnswerControl(const PACKET_BUFFER* buffer, std::uint16_t sequence, bool fromOld);
    void CarryOutControl(const PACKET_BUFFER* buffer);
    void Suspend(const std::uint8_t* data, int length);
    void Resume(const std::uint8_t* record, int length);
    void ReceiveStatus(const PACKET_BUFFER* buffer, std::uint16_t sequence);
    void UpdateConnectionStatus(std::uint16_t serverSent, std::uint16_t serverReceived);

    LOG& log_;
    CHANNEL_LOCK lock_;
    PACKET_POOL pool_;
    DELIVER deliver_;
    NOTIFY notify_;
    bool started_ = false;

    int socket_ = -1;
    std::atomic<std::uint16_t> localPort_{0};
    std::uint16_t basePort_ = kBasePort;
    sockaddr_in server_{};
    sockaddr_in previous_{};
    std::uint16_t previousConnection_ = 0;
    std::uint16_t connection_ = 0;
    std::atomic<int> state_{kNeverConnected};
    bool refused_ = false;
    bool uniquePorts_ = true;
    bool orderCheck_ = false;
    std::uint32_t lastSend_ = 0;
    std::uint32_t lastReceive_ = 0;
    std::uint32_t suspendedAt_ = 0;
    int socketError_ = 0;

    WORKER_THREAD receiver_;
    EVENT synEvent_;
    EVENT closeEvent_;
    std::uint32_t synParameters_[kSynParameters] = {};
    std::uint32_t serverBaseSeconds_ = 0;
    std::uint32_t serverBaseFraction_ = 0;
    std::uint64_t serverTimeSteps_ = 0;

    // Delivery classes.
    SEND_QUEUE reliableQueue_, urgentQueue_, controlQueue_, largeQueue_;
    RECEIVE_WINDOW reliableWindow_, urgentWindow_, controlWindow_;
    struct PENDING_ACK {
        bool pending = false;
        std::uint8_t cls = 0;
        std::uint16_t sequence = 0;
        std::uint16_t nextExpected = 0;
    } pendingAck_;
    RTT_ESTIMATOR rtt_;
    ACK_AGE ackAge_;
    TIME_SYNC time_{log_};
    LARGE_OUTGOING largeOut_;
    LARGE_INCOMING largeIn_;
    LARGE_WINDOW largeWindow_;
    std::string downloadFolder_;
    std::uint32_t mostLargeBytes_ = kDefaultMostLargeBytes;
    EVENT timeEvent_;
    std::uint16_t standardNext_ = 0;  // 10-bit counter
    std::uint16_t standardExpected_ = 0;

    // Statistics and STATUS.
    CHANNEL_STATS period_;
    std::uint16_t lastStatusSequence_ = 511;
    std::uint8_t statusReply_[36] = {};
    CONNECTION_STATUS status_;
    std::uint64_t totalSent_ = 0;
    std::uint64_t totalReceived_ = 0;
    std::uint64_t roundTripSum_ = 0;
    std::uint32_t statusPeriods_ = 0;
    std::uint32_t lastStatusAt_ = 0;
};

}  // namespace QLNK
