/*
 * Runs the one connection that the network library's callback serves, and carries session messages
 * over it. Outgoing messages go through Send and SendPacket to the library, or wait in stored_
 * while the channel is suspended or the queue is full. Incoming ones enter at the static Callback,
 * which finds its session through Target() and leads to Dispatch. Connect records each step it
 * completes, and Close undoes just those steps in reverse. Both network clocks follow the
 * library's time and carry on from a local clock plus an offset when it fails.
 */
#include "net/session/session.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "base/events/game_clock.h"
#include "base/events/named_events.h"
#include "net/session/session_times.h"
#include "platform/storage/whole_files.h"

namespace NET {

namespace {

constexpr int kReliable = 2;
constexpr int kStandard = 8;
constexpr std::uint32_t kJumpLimit = 300000;
// 70 years with 17 leap days are 25567 days; times 86400 that gives the seconds between the 1900
// and 1970 epochs.
constexpr std::uint32_t kSecondsTo1970 = 2208988800u;

SESSION*& Target() {
    static SESSION* session = nullptr;
    return session;
}

// Takes no argument, so it can serve as a plain function pointer and has to find the session
// through Target().
std::uint32_t NetworkClockMsSource() {
    return Target() != nullptr ? Target()->NetworkClockMs() : GAME::GAME_TIME::SystemNow();
}

}  // namespace

SESSION::SESSION(LIBRARY& library, OBJECT_CLIENT_CREATOR* creator, std::uint32_t minimumInterval,
                 std::uint32_t maximumInterval, std::uint32_t intervalStep)
    : PROTO_SESSION(creator, minimumInterval, maximumInterval, intervalStep), library_(library) {
    static std::uint32_t made = 0;
    serial_ = ++made;
}

SESSION::~SESSION() {
    // A session that is not the target must leave the clock alone, since it belongs to another
    // one.
    if (Target() == this) {
        RemoveSessionClock();
        Target() = nullptr;
    }
}

SESSION* SESSION::Connecting() {
    return Target();
}

// Without a session it answers 1, the same value OnCallback gives for "go on".
int SESSION::Callback(int command, void* data, std::int32_t length) {
    SESSION* session = Target();
    return session != nullptr ? session->OnCallback(command, data, length) : 1;
}

int SESSION::OnCallback(int command, void* data, std::int32_t length) {
    return OnNetworkNotification(command, static_cast<const std::uint8_t*>(data), length) ? 1 : 0;
}

bool SESSION::Start() {
    if (!Connect())
        return false;
    GAME::EVENTS::Dispatch("NetworkSyncTime", 0);
    return true;
}

// A failed step returns at once and releases nothing, so Close is what gives back the steps
// already marked.
bool SESSION::Connect() {
    opened_ = connected_ = entered_ = false;
    // Has to precede library_.Connect, because Callback can only reach the session through
    // Target().
    Target() = this;
    std::int32_t background = 0;
    library_.System(9000, &background, 4);
    if (library_.Open(folder_) != 0)
        return false;
    opened_ = true;
    library_.EnableNotification(true);
    if (library_.Connect(3, &SESSION::Callback) != 0)
        return false;
    connected_ = true;
    const std::uint32_t value[2] = {14, 0x20001};
    if (library_.EnterAppSpace(1, value, "als") != 0)
        return false;
    entered_ = true;
    // Cleared before the clock source is installed, so its first reading cannot build on an
    // earlier connection's values.
    synchronised_ = jumped_ = false;
    last_ = 0;
    offset_ = 0;
    InstallSessionClock(this, &NetworkClockMsSource);
    lost_ = false;
    char name[129] = {};
    if (library_.GetUserName(name, 128) == 0)
        userName_ = name;
    return true;
}

void SESSION::Close() {
    // The flushes need the library still connected; whatever they leave in stored_ is then
    // dropped.
    Packer().Flush();
    StatePacker().Flush();
    EndFrame();
    stored_.clear();
    if (entered_) {
        library_.ExitAppSpace(1);
        entered_ = false;
    }
    if (connected_) {
        library_.Disconnect();
        connected_ = false;
    }
    if (opened_) {
        library_.Close();
        opened_ = false;
    }
    // Target() itself stays set, so a later callback still reaches this object until it is
    // destroyed or another session connects.
    if (Target() == this)
        RemoveSessionClock();
    sent_.Clear();
    received_.Clear();
}

void SESSION::Send(const std::uint8_t* message, int length) {
    if (message == nullptr || length <= 0)
        return;
    if (length <= kMaxPacket) {
        SendPacket(message, length);
        return;
    }
    // [1][code][fragments still to come][up to 1449 bytes]
    const int body = length - 1;
    // Rounds up. The code byte is not part of the body because every fragment repeats it. A split
    // message of 3000 bytes has a body of 2999, so (2999 + 1448) / 1449 gives 3 pieces of 1449,
    // 1449 and 101 bytes.
    const int pieces = (body + kFragmentData - 1) / kFragmentData;
    if (pieces > 256)
        return;  // the count of fragments to come is one byte
    std::uint8_t fragment[kMaxPacket];
    fragment[0] = 1;
    fragment[1] = message[0];
    for (int i = 0; i < pieces; ++i) {
        const int size = std::min(kFragmentData, body - i * kFragmentData);
        // Counts down to 0, which marks the last piece: 2, 1, 0 for three pieces.
        fragment[2] = static_cast<std::uint8_t>(pieces - 1 - i);
        std::memcpy(fragment + 3, message + 1 + i * kFragmentData, static_cast<std::size_t>(size));
        SendPacket(fragment, size + 3);
    }
}

void SESSION::Lost() {
    lost_ = true;
    OnConnectionLost(2, nullptr, 0);
}

// Sends oldest first and removes a message only once the library has taken it, so a full queue or
// a failure leaves it at the head for the next attempt.
int SESSION::SendStored() {
    const int priority = notImportant_ ? kStandard : kReliable;
    while (!stored_.empty()) {
        const std::vector<std::uint8_t>& bytes = stored_.front().bytes;
        const int result = library_.SendMessage(priority, 0, bytes.data(), static_cast<int>(bytes.size()));
        if (result == 0) {
            // The size is counted before the erase, which ends the element that bytes refers to.
            sent_.Add(static_cast<int>(bytes.size()), SESSION_TIMES::Current().Now());
            stored_.erase(stored_.begin());
            continue;
        }
        if (result == kQueueFull)
            return 1;
        if (result == kConnectionLost)
            Lost();
        return -1;
    }
    return 0;
}

void SESSION::SendPacket(const std::uint8_t* bytes, int length) {
    if (suspended_) {
        stored_.push_back(STORED{std::vector<std::uint8_t>(bytes, bytes + length)});
        return;
    }
    // Older messages must leave first; if one is still held back, the new packet joins the end of
    // the queue instead of overtaking it.
    const int earlier = SendStored();
    if (earlier == 1) {
        stored_.push_back(STORED{std::vector<std::uint8_t>(bytes, bytes + length)});
        return;
    }
    if (earlier < 0)
        return;
    const int result = library_.SendMessage(notImportant_ ? kStandard : kReliable, 0, bytes, length);
    if (result == 0)
        sent_.Add(length, SESSION_TIMES::Current().Now());
    else if (result == kQueueFull)
        stored_.push_back(STORED{std::vector<std::uint8_t>(bytes, bytes + length)});
    else if (result == kConnectionLost)
        Lost();
}

void SESSION::FlushStoredMessages() {
    if (!suspended_)
        SendStored();
}

// Bypasses stored_ and the suspension check: a packet the library refuses is neither kept nor
// counted.
void SESSION::SendUnacknowledged(const std::uint8_t* bytes, int length) {
    if (library_.SendMessage(kStandard, 0, bytes, length) == 0)
        CountSent(length);
}

void SESSION::CountSent(int length) {
    sent_.Add(length, SESSION_TIMES::Current().Now());
}

bool SESSION::OnNetworkNotification(int command, const std::uint8_t* data, int length) {
    switch (command) {
        case 0:
            if (data != nullptr && length > 0) {
                received_.Add(length, SESSION_TIMES::Current().Now());
                Dispatch(data, length);
            }
            return true;
        case 0x8028:
            OnConnectionLost(3, data, length);
            return true;
        case 0x8029:
            OnConnectionLost(4, data, length);
            return true;
        case 0x802A:
            OnConnectionLost(0, data, length);
            return true;
        case 0x802B:
            OnConnectionLost(1, data, length);
            return true;
        case 0x802C:
            OnConnectionLost(2, data, length);
            return true;
        case 0x8032:
            OnServerText(data, length);
            return true;
        case 0x8046:
            suspended_ = true;
            return true;
        case 0x8047:
            // Sends nothing by itself; stored messages leave with the next SendPacket or
            // FlushStoredMessages.
            suspended_ = false;
            return true;
        case 0x805A:
            // An answer of 1 from the game client turns into false here, which cancels the
            // operation; for 0x805D the answer is ignored.
            return OnConnectionNotification(0) != 1;
        case 0x805B:
            return OnConnectionNotification(1) != 1;
        case 0x805C:
            return OnConnectionNotification(2) != 1;
        case 0x805D:
            OnConnectionNotification(3);
            return true;
        default:
            return true;
    }
}

std::uint32_t SESSION::NetworkClockMs() {
    const std::uint32_t local = GAME::GAME_TIME::SystemNow();
    if (!synchronised_) {
        if (library_.GetTimeState() != 0)
            return local + static_cast<std::uint32_t>(offset_);
        synchronised_ = true;
        jumped_ = false;
        last_ = 0;
        offset_ = 0;
    }
    const std::uint32_t t = library_.GetTime();
    if (t != 0) {
        if (last_ == 0)
            last_ = t;
        // The signed difference survives the 32-bit wrap: from 0xFFFFFFF0 to 0x10 gives 32. A step
        // backwards comes out negative and counts as a jump.
        const auto d = static_cast<std::int32_t>(t - last_);
        // After a jump the library's time is only recorded; the result stays on local time until
        // synchronisation is lost and regained.
        if (jumped_) {
            last_ = t;
            return local + static_cast<std::uint32_t>(offset_);
        }
        if (d >= 0 && static_cast<std::uint32_t>(d) <= kJumpLimit) {
            last_ = t;
            return t;
        }
        jumped_ = true;
        const std::uint32_t previous = last_;
        // Keeps the clock continuous. With last_ 500000, t 900000 and local 200000, the offset
        // becomes 300000 and 500000 is returned; 40 ms later the result is 500040.
        offset_ = static_cast<std::int32_t>(previous - local);
        last_ = t;
        return previous;
    }
    // The library gave no time. While it still reports itself synchronised, an offset already set
    // is kept; otherwise the clock goes on from last_ and the next call checks the state again.
    if (library_.GetTimeState() == 0) {
        if (offset_ == 0)
            offset_ = static_cast<std::int32_t>(last_ - local);
    } else {
        synchronised_ = false;
        offset_ = static_cast<std::int32_t>(last_ - local);
    }
    return local + static_cast<std::uint32_t>(offset_);
}

std::uint32_t SESSION::NetworkClockSeconds() {
    const auto calendar =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)) + kSecondsTo1970);
    if (!secondsUsable_ && library_.GetTimeState() == 0) {
        secondsUsable_ = true;
        secondsOffset_ = 0;
        lastSeconds_ = 0;
    }
    if (secondsUsable_) {
        std::uint64_t time = 0;
        if (library_.GetNetworkTime(&time) == 0) {
            lastSeconds_ = static_cast<std::uint32_t>(time >> 32);
            return lastSeconds_;
        }
        secondsUsable_ = false;
        // Continues from the last network second: with lastSeconds_ 1000 and calendar 990 the
        // offset is 10, so calendar 995 yields 1005.
        secondsOffset_ = static_cast<std::int64_t>(lastSeconds_) - calendar;
    }
    return static_cast<std::uint32_t>(calendar + secondsOffset_);
}

std::uint32_t SessionClockSeconds() {
    if (Target() != nullptr)
        return Target()->NetworkClockSeconds();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)) + kSecondsTo1970);
}

// On false both outputs are left untouched.
bool SESSION::NetworkTime(std::uint32_t* seconds, std::uint32_t* fraction) {
    if (!opened_ || !connected_ || !entered_)
        return false;
    std::uint64_t time = 0;
    if (library_.GetNetworkTime(&time) != 0)
        return false;
    *seconds = static_cast<std::uint32_t>(time >> 32);
    *fraction = static_cast<std::uint32_t>(time);
    return true;
}

bool WriteLoginTicket(const std::string& folder, const std::string& server, const std::string& userName,
                      const std::string& arguments) {
    std::uint8_t ticket[2172] = {};
    const std::uint32_t header[4] = {2172, 16, 864, 2172};
    // Writes the header words high byte first: 2172 is 0x087C and becomes 00 00 08 7C.
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b) ticket[i * 4 + b] = static_cast<std::uint8_t>(header[i] >> (8 * (3 - b)));
    // The fields start at 48, 80 and 336. Cutting to 31 and 255 characters leaves at least one
    // zero byte of the cleared buffer after each text and keeps it out of the next field.
    std::memcpy(ticket + 48, userName.data(), std::min<std::size_t>(userName.size(), 31));
    std::memcpy(ticket + 80, server.data(), std::min<std::size_t>(server.size(), 255));
    std::memcpy(ticket + 336, arguments.data(), std::min<std::size_t>(arguments.size(), 255));
    // A credential: owner-only, written aside and renamed into place.
    return platform::ReplaceWholeFile(folder + "ticket.tiv", ticket, sizeof ticket, ".tmp", 0600);
}

}  // namespace NET
