#pragma once

// The game's one connection to its game server over the network library:
// connect (open, log in with the ticket, enter the application space),
// split sends with stored messages while the service suspends the channel
// or its queue is full, the library's notifications, the network clock as
// the game clock's source, traffic counters, and the AI host's own ticket.

#include <cstdint>
#include <string>
#include <vector>

#include "net/session/library.h"
#include "net/session/proto_session.h"
#include "net/session/traffic_counter.h"
#include "net/session_clock.h"

namespace NET {

class SESSION : public PROTO_SESSION, public SESSION_CLOCK {
public:
    SESSION(LIBRARY& library, OBJECT_CLIENT_CREATOR* creator, std::uint32_t minimumInterval,
            std::uint32_t maximumInterval, std::uint32_t intervalStep);
    ~SESSION() override;

    // The folder the library keeps its files in and reads the ticket from.
    void SetLibraryFolder(std::string folder) { folder_ = std::move(folder); }
    // Messages go as STANDARD rather than RELIABLE ("/NotImportant").
    void SetNotImportant(bool on) { notImportant_ = on; }

    // Connects, then raises "NetworkSyncTime"; false leaves the marks set so far.
    bool Start();
    bool Connect();
    void Close();

    void Send(const std::uint8_t* message, int length) override;
    void SendUnacknowledged(const std::uint8_t* bytes, int length) override;
    void SendPacket(const std::uint8_t* bytes, int length);
    void FlushStoredMessages();

    // Everything the library delivers; answers false to cancel an operation.
    bool OnNetworkNotification(int command, const std::uint8_t* data, int length);

    // The game client's side of the connection.
    virtual int OnConnectionNotification(int /*state*/) { return 0; }
    virtual void OnConnectionLost(int /*reason*/, const std::uint8_t* /*text*/, int /*length*/) {}
    virtual void OnServerText(const std::uint8_t* /*text*/, int /*length*/) {}

    bool Opened() const { return opened_; }
    bool Connected() const { return connected_; }
    bool Entered() const { return entered_; }
    bool Suspended() const { return suspended_; }
    bool ConnectionLost() const { return lost_; }
    const std::string& UserName() const { return userName_; }
    std::size_t StoredCount() const { return stored_.size(); }
    TRAFFIC_COUNTER& Sent() { return sent_; }
    TRAFFIC_COUNTER& Received() { return received_; }
    LIBRARY& Library() { return library_; }
    // Tells sessions apart over the program's run (never 0).
    std::uint32_t Serial() const { return serial_; }
    bool TimeSynchronised() { return library_.GetTimeState() == 0; }

    // The game clock's millisecond source while connected (jumps of more than
    // 300000 ms go on from the last value on local time).
    std::uint32_t NetworkClockMs();
    // Seconds since 1900 of the network time, or the calendar clock's.
    std::uint32_t NetworkClockSeconds();
    // The library's network time, only while opened, connected and entered.
    bool NetworkTime(std::uint32_t* seconds, std::uint32_t* fraction) override;
    // The game clock's frame-count source: 1 with tick = network ms / tick
    // length and start = the tick's first millisecond (low 32 bits each)
    // while the installed session clock has the time; 0 otherwise.
    static int SyncTick(std::uint32_t tickLength, std::uint32_t* tick, std::uint32_t* start);

    // The session the library's callback reaches (the one connecting or connected).
    static SESSION* Connecting();

protected:
    // The library's callback lands here (the game client adds its guard).
    virtual int OnCallback(int command, void* data, std::int32_t length);
    void CountSent(int length) override;

private:
    static int Callback(int command, void* data, std::int32_t length);
    // 0 sent, 1 stopped (kept), -1 failed.
    int SendStored();
    void Lost();

    struct STORED {
        std::vector<std::uint8_t> bytes;
    };

    LIBRARY& library_;
    std::uint32_t serial_ = 0;
    std::string folder_;
    bool notImportant_ = false;
    bool opened_ = false;
    bool connected_ = false;
    bool entered_ = false;
    bool lost_ = false;
    bool suspended_ = false;
    std::string userName_;
    std::vector<STORED> stored_;
    TRAFFIC_COUNTER sent_;
    TRAFFIC_COUNTER received_;
    // The network clock's state.
    bool synchronised_ = false;
    bool jumped_ = false;
    std::uint32_t last_ = 0;
    std::int32_t offset_ = 0;
    bool secondsUsable_ = false;
    std::uint32_t lastSeconds_ = 0;
    std::int64_t secondsOffset_ = 0;
};

// The calendar clock while online: the connecting or connected session's
// network seconds (NetworkClockSeconds), the local calendar when there is none.
std::uint32_t SessionClockSeconds();

// Writes the AI host's login ticket "ticket.tiv" into the folder (ending
// with '/'): user name, server and arguments cut to 31, 255 and 255
// characters; written aside with the owner's permissions only and renamed
// into place. False when it cannot be written.
bool WriteLoginTicket(const std::string& folder, const std::string& server, const std::string& userName,
                      const std::string& arguments);

}  // namespace NET
