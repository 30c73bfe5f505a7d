#include "qlnknet/testing/session_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <map>

namespace QLNK_TESTING {

using namespace QLNK;

namespace {

int OpenLoopback(sockaddr_in* address) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    constexpr int kBufferBytes = 4 << 20;
    for (const int option : {SO_RCVBUF, SO_SNDBUF})
        ::setsockopt(fd, SOL_SOCKET, option, &kBufferBytes, sizeof kBufferBytes);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = 0;
    ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    *address = local;
    return fd;
}

}  // namespace

void FastParameters(std::uint32_t (&w)[kSynParameters]) {
    for (std::uint32_t& word : w) word = 0;
    w[5] = 50;     // most sends of one packet
    w[6] = 60000;  // most time from the first send to a resend
    w[7] = 20;     // shortest resend time
    w[8] = 200;    // longest resend time
    w[9] = 400;    // largest factor
    w[10] = 150;   // smallest factor
    w[11] = 25;    // step on a duplicate acknowledgement
    w[12] = 5;     // step on a sample
    w[13] = 4;     // timed-out resends per rise
    w[14] = 10;    // step after them
    w[15] = 10;
    w[16] = 8;  // samples averaged
}

SESSION_SERVER::SESSION_SERVER() {
    FastParameters(parameters);
    main_.fd = OpenLoopback(&main_.address);
    alternate_.fd = OpenLoopback(&alternate_.address);
    thread_ = std::thread([this] { Run(); });
}

SESSION_SERVER::~SESSION_SERVER() {
    stop_ = true;
    thread_.join();
    ::close(main_.fd);
    ::close(alternate_.fd);
}

void SESSION_SERVER::SetFaults(const FAULTS& faults) {
    std::lock_guard<std::mutex> guard(mutex_);
    faults_ = faults;
    random_.seed(faults.seed);
}

void SESSION_SERVER::SetPacketHook(std::function<void(const SERVER_PACKET&)> hook) {
    std::lock_guard<std::mutex> guard(mutex_);
    hook_ = std::move(hook);
}

void SESSION_SERVER::SetClient(const sockaddr_in& client) {
    std::lock_guard<std::mutex> guard(mutex_);
    client_ = client;
    clientKnown_ = true;
}

sockaddr_in SESSION_SERVER::Client() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return client_;
}

bool SESSION_SERVER::Chance(double share) {
    return share > 0 && std::uniform_real_distribution<double>(0, 1)(random_) < share;
}

void SESSION_SERVER::Run() {
    // Datagrams come in and answers go out in batches, so that the server
    // is not what limits the rate a benchmark measures.
    constexpr int kBatch = 64;
    std::vector<std::uint8_t> space(static_cast<std::size_t>(kBatch) * 2048);
    sockaddr_in from[kBatch];
    iovec parts[kBatch];
    mmsghdr messages[kBatch];
    batching_ = true;
    auto lastBusy = std::chrono::steady_clock::now();
    while (!stop_) {
        // While traffic flows the server looks again at once for a little
        // while instead of sleeping: waking it for each datagram would cost
        // the sender more than the datagram.
        const bool flowing = std::chrono::steady_clock::now() - lastBusy < std::chrono::microseconds(200);
        if (resendUnacknowledged) {
            ResendDue();
            FlushBatch();
        }
        pollfd watched[2] = {{main_.fd, POLLIN, 0}, {alternate_.fd, POLLIN, 0}};
        if (::poll(watched, 2, flowing ? 0 : 20) <= 0) {
            if (flowing)
                std::this_thread::yield();  // a thread woken on this processor goes first
            continue;
        }
        lastBusy = std::chrono::steady_clock::now();
        for (int n = 0; n < 2; ++n) {
            if (!(watched[n].revents & POLLIN))
                continue;
            for (int i = 0; i < kBatch; ++i) {
                parts[i] = iovec{space.data() + static_cast<std::size_t>(i) * 2048, 2048};
                messages[i] = mmsghdr{};
                messages[i].msg_hdr.msg_name = &from[i];
                messages[i].msg_hdr.msg_namelen = sizeof from[i];
                messages[i].msg_hdr.msg_iov = &parts[i];
                messages[i].msg_hdr.msg_iovlen = 1;
            }
            const int got = ::recvmmsg(watched[n].fd, messages, kBatch, MSG_DONTWAIT, nullptr);
            for (int i = 0; i < got; ++i) {
                const auto* bytes = static_cast<const std::uint8_t*>(parts[i].iov_base);
                Take(std::vector<std::uint8_t>(bytes, bytes + messages[i].msg_len), from[i], n == 1);
            }
            FlushBatch();
        }
    }
    batching_ = false;
}

void SESSION_SERVER::FlushBatch() {
    std::vector<OUTGOING> out;
    out.swap(batch_);
    std::vector<iovec> parts(out.size());
    std::vector<mmsghdr> messages(out.size());
    for (std::size_t n = 0; n < out.size(); ++n) {
        parts[n] = iovec{out[n].bytes.data(), out[n].bytes.size()};
        messages[n] = mmsghdr{};
        messages[n].msg_hdr.msg_name = &out[n].to;
        messages[n].msg_hdr.msg_namelen = sizeof out[n].to;
        messages[n].msg_hdr.msg_iov = &parts[n];
        messages[n].msg_hdr.msg_iovlen = 1;
    }
    // In order, each socket's run in one call.
    for (std::size_t at = 0; at < out.size();) {
        std::size_t run = at + 1;
        while (run < out.size() && out[run].alternate == out[at].alternate) ++run;
        const int fd = out[at].alternate ? alternate_.fd : main_.fd;
        while (at < run) {
            const int sent = ::sendmmsg(fd, messages.data() + at, static_cast<unsigned>(run - at), 0);
            if (sent <= 0) {
                at = run;
                break;
            }
            at += static_cast<std::size_t>(sent);
        }
    }
}

void SESSION_SERVER::Take(const std::vector<std::uint8_t>& datagram, const sockaddr_in& from,
                          bool toAlternate) {
    if (datagram.size() < static_cast<std::size_t>(kHeaderBytes))
        return;
    SERVER_PACKET packet;
    packet.header = ReadHeader(datagram.data());
    packet.bytes = datagram;
    packet.toAlternate = toAlternate;
    std::function<void(const SERVER_PACKET&)> hook;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (Chance(faults_.loss))
            return;
        client_ = from;
        clientKnown_ = true;
        packets_.push_back(packet);
        hook = hook_;
    }
    changed_.notify_all();
    Answer(packet);
    if (hook)
        hook(packet);
}

void SESSION_SERVER::Answer(const SERVER_PACKET& packet) {
    const HEADER& h = packet.header;
    Acknowledged(h);
    if (h.flags & kFlagSyn) {
        if (!answerSyn)
            return;
        std::vector<std::uint8_t> section(kSynReplyBytes, 0);
        Store32(section.data(), baseSeconds);
        Store16(section.data() + 10, connection);
        Store32(section.data() + 12, refuseProtocol ? 1u : 0u);
        for (int i = 0; i < kSynParameters; ++i) Store32(section.data() + 16 + 4 * i, parameters[i]);
        {
            std::lock_guard<std::mutex> guard(mutex_);
            for (WINDOW& window : windows_) {
                window.expected = 0;
                window.present.assign(512, false);
            }
            reliableNext_ = largeNext_ = 0;
            synAt_ = std::chrono::steady_clock::now();
        }
        HEADER reply;
        reply.flags = kFlagSyn;
        Send(reply, section, packet.toAlternate);
        // A connect record (message word 0x36400001 after the SYN section) is answered.
        const std::size_t record = kHeaderBytes + kSynBytes;
        if (packet.bytes.size() >= record + 4 && Load32(packet.bytes.data() + record) == 0x36400001u &&
            connectReply != 0) {
            std::vector<std::uint8_t> data;
            if (connectReply == 101) {
                data.resize(4);
                Store32(data.data(), static_cast<std::uint32_t>(connectRefusal.load()));
            }
            SendMessage(0, static_cast<std::uint16_t>(connectReply.load()), data);
        }
        return;
    }
    if (h.flags & kFlagTime)
        AnswerTime(packet);
    if (h.flags & kFlagFin) {
        if (answerFin)
            SendFin();
        return;
    }
    if ((h.flags & kFlagData) && h.cls == kStandard) {
        TakeUnacknowledged(h, packet);
        return;
    }
    if (!(h.flags & kFlagData) ||
        (h.cls != kReliable && h.cls != kUrgent && h.cls != kControl && h.cls != kLarge))
        return;
    std::uint16_t expected = 0;
    std::vector<std::vector<std::uint8_t>> fresh;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        WINDOW& window = windows_[h.cls];
        // The acknowledgement names the number expected before this packet,
        // as the client's own acknowledgements do.
        expected = window.expected;
        const std::uint16_t offset = SeqDistance(window.expected, h.sequence);
        const int headerLength = kHeaderBytes + SectionBytes(h.flags, true);
        if (offset < 256 && !window.present[h.sequence] &&
            packet.bytes.size() >= static_cast<std::size_t>(headerLength)) {
            window.present[h.sequence] = true;
            window.held[h.sequence].assign(packet.bytes.begin() + headerLength, packet.bytes.end());
            while (window.present[window.expected]) {
                fresh.push_back(window.held[window.expected]);
                delivered_[h.cls].push_back(std::move(window.held[window.expected]));
                window.present[window.expected] = false;
                window.expected = SeqAdd(window.expected, 1);
            }
        }
    }
    changed_.notify_all();
    if (acknowledge) {
        HEADER ack;
        ack.connection = connection;
        ack.flags = kFlagAck;
        ack.ackClass = h.cls;
        ack.ackSequence = h.sequence;
        ack.nextExpected = expected;
        Send(ack, {}, packet.toAlternate);
    }
    for (const std::vector<std::uint8_t>& payload : fresh) {
        if (h.cls == kLarge)
            TakeLarge(payload);
        else if (h.cls == kReliable)
            AnswerMessage(h.cls, payload);
    }
}

void SESSION_SERVER::AnswerTime(const SERVER_PACKET& packet) {
    const std::size_t at = kHeaderBytes;
    if (packet.bytes.size() < at + kTimeRequestBytes)
        return;
    std::function<std::uint32_t()> clock;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ++timeRequests_;
        clock = clock_;
    }
    changed_.notify_all();
    if (!answerTime)
        return;
    const std::uint16_t index = Load16(packet.bytes.data() + at);
    std::uint32_t ms = 0;
    if (clock) {
        ms = clock();
    } else {
        std::lock_guard<std::mutex> guard(mutex_);
        ms = static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - synAt_)
                .count());
    }
    HEADER reply;
    reply.connection = connection;
    reply.flags = kFlagTime;
    std::vector<std::uint8_t> section(kTimeReplyBytes, 0);
    Store32(section.data(), (ms & 0x3FFFFu) | heldMs.load() << 18);
    Store16(section.data() + 4, statusIndex);
    Store16(section.data() + 6, index);
    Send(reply, section, packet.toAlternate);
}

void SESSION_SERVER::SetApplicationHook(
    std::function<void(std::uint16_t, const std::vector<std::uint8_t>&)> hook) {
    std::lock_guard<std::mutex> guard(mutex_);
    applicationHook_ = std::move(hook);
}

void SESSION_SERVER::TakeUnacknowledged(const QLNK::HEADER& h, const SERVER_PACKET& packet) {
    const std::size_t at = kHeaderBytes + static_cast<std::size_t>(SectionBytes(h.flags, true));
    if (packet.bytes.size() < at + 4)
        return;
    const std::uint32_t word = Load32(packet.bytes.data() + at);
    if (((word >> 16) & 15u) != 2)
        return;
    const std::size_t length = word >> 20;
    if (packet.bytes.size() < at + 4 + length)
        return;
    const auto from = packet.bytes.begin() + static_cast<std::ptrdiff_t>(at + 4);
    std::lock_guard<std::mutex> guard(mutex_);
    standard_.emplace_back(from, from + static_cast<std::ptrdiff_t>(length));
}

std::vector<std::vector<std::uint8_t>> SESSION_SERVER::Unacknowledged() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return standard_;
}

std::vector<std::vector<std::uint8_t>> SESSION_SERVER::Applications() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return applications_;
}

std::vector<std::uint8_t> SESSION_SERVER::MessagePayload(std::uint32_t kind, std::uint16_t command,
                                                         const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> payload(4);
    Store32(payload.data(), static_cast<std::uint32_t>(data.size()) << 20 | (kind & 15u) << 16 | command);
    payload.insert(payload.end(), data.begin(), data.end());
    return payload;
}

void SESSION_SERVER::SendMessage(std::uint32_t kind, std::uint16_t command,
                                 const std::vector<std::uint8_t>& data) {
    SendReliable(MessagePayload(kind, command, data));
}

void SESSION_SERVER::SendReliable(const std::vector<std::uint8_t>& payload) {
    HEADER h;
    h.connection = connection;
    h.flags = kFlagData;
    h.cls = kReliable;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        h.sequence = reliableNext_;
        reliableNext_ = SeqAdd(reliableNext_, 1);
    }
    Send(h, payload);
}

void SESSION_SERVER::SendLarge(const std::vector<std::uint8_t>& payload, int sequence) {
    HEADER h;
    h.connection = connection;
    h.flags = kFlagData;
    h.cls = kLarge;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (sequence < 0) {
            h.sequence = largeNext_;
            largeNext_ = SeqAdd(largeNext_, 1);
        } else {
            h.sequence = static_cast<std::uint16_t>(sequence & 511);
        }
    }
    Send(h, payload);
}

void SESSION_SERVER::SetRequestHook(
    std::function<bool(std::uint32_t, const std::vector<std::uint8_t>&)> hook) {
    std::lock_guard<std::mutex> guard(mutex_);
    requestHook_ = std::move(hook);
}

std::vector<std::vector<std::uint8_t>> SESSION_SERVER::Requests() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return requests_;
}

void SESSION_SERVER::SetClock(std::function<std::uint32_t()> clockMs) {
    std::lock_guard<std::mutex> guard(mutex_);
    clock_ = std::move(clockMs);
}

std::size_t SESSION_SERVER::TimeRequests() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return timeRequests_;
}

void SESSION_SERVER::AnswerMessage(int, const std::vector<std::uint8_t>& payload) {
    if (payload.size() < 4)
        return;
    const std::uint32_t word = Load32(payload.data());
    const std::uint32_t kind = (word >> 16) & 15u;
    const std::vector<std::uint8_t> data(payload.begin() + 4, payload.end());
    if (kind == 2) {
        std::function<void(std::uint16_t, const std::vector<std::uint8_t>&)> game;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            applications_.push_back(data);
            game = applicationHook_;
        }
        changed_.notify_all();
        if (game)
            game(static_cast<std::uint16_t>(word), data);
        return;
    }
    if (kind > 2)
        return;
    std::function<bool(std::uint32_t, const std::vector<std::uint8_t>&)> hook;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        requests_.push_back(payload);
        hook = requestHook_;
    }
    changed_.notify_all();
    if (hook && hook(word, data))
        return;
    if (!answerRequests)
        return;
    const std::uint16_t command = static_cast<std::uint16_t>(word);
    if (kind == 1) {
        SendMessage(0, 100, {});
        return;
    }
    switch (command) {
        case 2:
        case 5:
            SendMessage(0, 100, {});
            break;
        case 3: {
            std::vector<std::uint8_t> record(36, 0);
            Store16(record.data() + 32, 5);
            Store16(record.data() + 34, 1);
            SendMessage(0, 103, record);
            SendMessage(0, 106, {0, 0, 0, 0});
            break;
        }
        case 4: {
            std::vector<std::uint8_t> number(2, 0);
            if (data.size() >= 2)
                number.assign(data.begin(), data.begin() + 2);
            SendMessage(0, 100, number);
            break;
        }
        default:
            break;
    }
}

void SESSION_SERVER::TakeLarge(const std::vector<std::uint8_t>& p) {
    if (p.size() < 2)
        return;
    const std::uint16_t type = Load16(p.data());
    if (type == 2 && p.size() >= 16) {
        std::vector<std::uint8_t> reply(8, 0);
        reply[2] = p[4];
        reply[3] = p[5];
        if (!acceptLarge) {
            Store16(reply.data(), 1);
            Store32(reply.data() + 4, static_cast<std::uint32_t>(largeRefusal.load()));
            SendLarge(reply);
            return;
        }
        bool done = false;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            largeTotal_ = Load32(p.data() + 8);
            largeBytes_.assign(largeTotal_, 0);
            largeGot_ = 0;
            largeName_.clear();
            const std::uint32_t nameBytes = Load32(p.data() + 12);
            if (nameBytes > 0 && p.size() >= 16 + nameBytes)
                largeName_.assign(reinterpret_cast<const char*>(p.data() + 16), nameBytes - 1);
            largeDone_ = done = largeTotal_ == 0;
        }
        Store16(reply.data(), 0);
        Store16(reply.data() + 4, 1);
        reply.resize(6);
        SendLarge(reply);
        if (done)
            SendLarge({0, 3, p[4], p[5]});
        return;
    }
    if (type == 4 && p.size() >= 12) {
        const std::uint32_t offset = Load32(p.data() + 4);
        const std::uint32_t length = Load32(p.data() + 8);
        bool done = false;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (p.size() >= 12 + static_cast<std::size_t>(length) &&
                static_cast<std::uint64_t>(offset) + length <= largeBytes_.size())
                std::copy(p.begin() + 12, p.begin() + 12 + length, largeBytes_.begin() + offset);
            largeGot_ += length;
            done = !largeDone_ && largeGot_ >= largeTotal_;
            largeDone_ = largeDone_ || done;
        }
        changed_.notify_all();
        if (done && answerLargeEnd)
            SendLarge({0, 3, 0, 0});
    }
}

std::vector<std::uint8_t> SESSION_SERVER::LargeReceived() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return largeBytes_;
}

std::string SESSION_SERVER::LargeName() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return largeName_;
}

bool SESSION_SERVER::LargeComplete() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return largeDone_;
}

void SESSION_SERVER::Transmit(const std::vector<std::uint8_t>& datagram, bool fromAlternate) {
    std::vector<std::pair<std::vector<std::uint8_t>, bool>> out;
    sockaddr_in client{};
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!clientKnown_)
            return;
        client = client_;
        if (Chance(faults_.loss))
            return;
        if (heldBack_.empty() && Chance(faults_.reordering)) {
            heldBack_ = datagram;
            heldBackAlternate_ = fromAlternate;
            return;
        }
        out.emplace_back(datagram, fromAlternate);
        if (Chance(faults_.duplication))
            out.emplace_back(datagram, fromAlternate);
        if (!heldBack_.empty()) {
            out.emplace_back(std::move(heldBack_), heldBackAlternate_);
            heldBack_.clear();
        }
    }
    for (auto& [bytes, alternate] : out) {
        if (batching_ && std::this_thread::get_id() == thread_.get_id()) {
            batch_.push_back(OUTGOING{std::move(bytes), client, alternate});
            continue;
        }
        ::sendto(alternate ? alternate_.fd : main_.fd, bytes.data(), bytes.size(), 0,
                 reinterpret_cast<const sockaddr*>(&client), sizeof client);
    }
}

void SESSION_SERVER::Send(const HEADER& header, const std::vector<std::uint8_t>& after, bool fromAlternate) {
    std::vector<std::uint8_t> datagram(kHeaderBytes);
    WriteHeader(datagram.data(), header);
    datagram.insert(datagram.end(), after.begin(), after.end());
    if (resendUnacknowledged && (header.flags & kFlagData) &&
        (header.cls == kReliable || header.cls == kLarge)) {
        std::lock_guard<std::mutex> guard(mutex_);
        unacknowledged_[header.cls * 512 + header.sequence] =
            UNACKNOWLEDGED{datagram, fromAlternate, std::chrono::steady_clock::now()};
    }
    Transmit(datagram, fromAlternate);
}

void SESSION_SERVER::Acknowledged(const HEADER& h) {
    if (!(h.flags & kFlagAck) || (h.ackClass != kReliable && h.ackClass != kLarge))
        return;
    std::lock_guard<std::mutex> guard(mutex_);
    unacknowledged_.erase(h.ackClass * 512 + h.ackSequence);
}

void SESSION_SERVER::ResendDue() {
    constexpr auto kResendAfter = std::chrono::milliseconds(60);
    std::vector<std::pair<std::vector<std::uint8_t>, bool>> due;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        const auto now = std::chrono::steady_clock::now();
        for (auto& [key, packet] : unacknowledged_) {
            if (now - packet.sentAt < kResendAfter)
                continue;
            packet.sentAt = now;
            ChangeFlags(packet.datagram.data(), kFlagResend, 0);
            due.emplace_back(packet.datagram, packet.alternate);
        }
    }
    for (const auto& [datagram, alternate] : due) Transmit(datagram, alternate);
}

void SESSION_SERVER::SendRaw(const std::vector<std::uint8_t>& datagram, bool fromAlternate) {
    Transmit(datagram, fromAlternate);
}

void SESSION_SERVER::SendFin() {
    HEADER fin;
    fin.connection = connection;
    fin.flags = kFlagFin;
    Send(fin, {});
}

void SESSION_SERVER::SendStatusRequest(std::uint16_t sequence, std::uint32_t step, std::uint16_t sent,
                                       std::uint16_t received) {
    HEADER h;
    h.connection = connection;
    h.flags = kFlagData;
    h.cls = kStatus;
    h.sequence = sequence;
    std::vector<std::uint8_t> payload(16, 0);
    Store32(payload.data(), step);
    Store16(payload.data() + 4, sent);
    Store16(payload.data() + 6, received);
    Send(h, payload);
}

void SESSION_SERVER::SendControl(std::uint16_t sequence, std::uint32_t command,
                                 const std::vector<std::uint8_t>& record, bool fromAlternate,
                                 std::uint16_t connectionNumber) {
    HEADER h;
    h.connection = connectionNumber ? connectionNumber : connection.load();
    h.flags = kFlagData;
    h.cls = kControl;
    h.sequence = sequence;
    std::vector<std::uint8_t> payload(4);
    Store32(payload.data(), command);
    payload.insert(payload.end(), record.begin(), record.end());
    Send(h, payload, fromAlternate);
}

std::vector<std::uint8_t> SESSION_SERVER::SuspendRecord(const std::vector<std::uint8_t>& data) const {
    std::vector<std::uint8_t> record(4, 0);
    Store16(record.data() + 2, static_cast<std::uint16_t>(data.size()));
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

std::vector<std::uint8_t> SESSION_SERVER::ResumeRecord(const sockaddr_in& address,
                                                       std::uint16_t newConnection,
                                                       const std::vector<std::uint8_t>& data) const {
    std::vector<std::uint8_t> record(20, 0);
    Store16(record.data(), AF_INET);
    std::memcpy(record.data() + 2, &address.sin_port, 2);
    std::memcpy(record.data() + 4, &address.sin_addr.s_addr, 4);
    Store16(record.data() + 16, newConnection);
    Store16(record.data() + 18, static_cast<std::uint16_t>(data.size()));
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

void SESSION_SERVER::SendAddr(const sockaddr_in& address) {
    HEADER h;
    h.connection = connection;
    h.flags = kFlagAddr;
    std::vector<std::uint8_t> section(kAddrBytes, 0);
    Store16(section.data(), AF_INET);
    std::memcpy(section.data() + 2, &address.sin_port, 2);
    std::memcpy(section.data() + 4, &address.sin_addr.s_addr, 4);
    Send(h, section);
}

std::vector<SERVER_PACKET> SESSION_SERVER::Packets() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return packets_;
}

std::vector<std::vector<std::uint8_t>> SESSION_SERVER::Delivered(int cls) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return delivered_[cls & 7];
}

std::size_t SESSION_SERVER::DeliveredCount(int cls) const {
    std::lock_guard<std::mutex> guard(mutex_);
    return delivered_[cls & 7].size();
}

bool SESSION_SERVER::WaitFor(const std::function<bool(const std::vector<SERVER_PACKET>&)>& condition,
                             std::chrono::milliseconds bound) const {
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(guard, bound, [&] { return condition(packets_); });
}

std::size_t SESSION_SERVER::Count(const std::function<bool(const SERVER_PACKET&)>& which) const {
    std::lock_guard<std::mutex> guard(mutex_);
    std::size_t n = 0;
    for (const SERVER_PACKET& p : packets_) n += which(p) ? 1 : 0;
    return n;
}

}  // namespace QLNK_TESTING
