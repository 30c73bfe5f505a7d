/*
 * Lets tests reach a channel in two ways: over sockets with a real connect, or attached, with
 * datagrams fed in by hand from the test's own thread. The channel's callbacks and the log capture
 * record what comes out under one mutex. Deliveries and notifications wake WaitUntil, while state
 * that changes silently has to be polled. A test that reads the recorded vectors directly takes
 * the mutex, and lets go of it before calling anything that logs or delivers.
 */
#pragma once

// A channel with a log that keeps every line, the messages it delivers and
// the notifications it queues, beside a session server on 127.0.0.1.

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qlnknet/channel/channel.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"
#include "qlnknet/testing/session_server.h"

namespace QLNK_TESTS {

class CHANNEL_FIXTURE : public ::testing::Test {
protected:
    void SetUp() override {
        QLNK::LOG_SETTINGS settings;
        settings.flags = 0xFFFFFFFFu;
        log.Open("/nonexistent/", "qlnknet", settings);
        // The mutex is not recursive, so code that holds it must not call anything that logs: this
        // capture would lock it a second time.
        log.SetCapture([this](const std::string& line) {
            std::lock_guard<std::mutex> guard(mutex);
            lines.push_back(line);
        });
        ASSERT_EQ(channel.Start(
                      QLNK::kBasePort, QLNK::kPoolBuffers,
                      [this](QLNK::PACKET_BUFFER* buffer) {
                          std::lock_guard<std::mutex> guard(mutex);
                          // The payload is copied because the buffer stays with the channel: after
                          // false is returned the tests find it back in the pool.
                          delivered.emplace_back(buffer->packet + buffer->header,
                                                 buffer->packet + buffer->total);
                          changed.notify_all();
                          return false;
                      },
                      [this](std::uint16_t code, const std::uint8_t* data, int length) {
                          std::lock_guard<std::mutex> guard(mutex);
                          notifications.push_back(code);
                          notificationData.emplace_back(data, data + length);
                          changed.notify_all();
                      }),
                  0);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so lines and mutex go before channel and log.
        // The callbacks are shut off here, while what they write to still exists.
        channel.Close(nullptr);
        channel.Stop();
        log.SetCapture(nullptr);
    }

    // Connects to the server (which answers the SYN).
    int Connect(const QLNK::WAIT_HOOK& hook = nullptr) {
        std::vector<std::uint8_t> record(QLNK::kConnectRecordBytes, 0);
        return channel.Connect(server.Address(), record.data(), static_cast<int>(record.size()), hook);
    }
    sockaddr_in ClientAddress() const {
        sockaddr_in client{};
        client.sin_family = AF_INET;
        client.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        client.sin_port = htons(channel.LocalPort());
        return client;
    }
    // A connected channel without the handshake or receive thread: packets go
    // in through ReceiveDatagram.
    void Attach() {
        // A failed ASSERT leaves this method alone, and the calling test runs on. The client
        // address is taken after attaching because it is built from the channel's current local
        // port.
        ASSERT_EQ(channel.AttachForTesting(server.Address(), server.connection, server.parameters), 0);
        server.SetClient(ClientAddress());
    }

    // Searches from the start of the test, so a line logged by an earlier step matches too.
    bool Logged(const std::string& part) {
        std::lock_guard<std::mutex> guard(mutex);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // The condition runs with the mutex held: it may read the recorded vectors but must not call
    // Logged, which would lock again. Log lines do not wake the wait.
    template <typename CONDITION>
    bool WaitUntil(CONDITION condition, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        std::unique_lock<std::mutex> guard(mutex);
        return changed.wait_for(guard, bound, [&] { return condition(); });
    }
    // Waits for a condition that no callback announces (the channel's state).
    template <typename CONDITION>
    static bool Poll(CONDITION condition, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        // Real time, which AdvanceClock does not move. The condition runs without the mutex, so it
        // may call Logged.
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // A datagram from the server into the packet processing.
    void Receive(const QLNK::HEADER& header, const std::vector<std::uint8_t>& after = {},
                 const sockaddr_in* from = nullptr) {
        std::vector<std::uint8_t> datagram(QLNK::kHeaderBytes);
        QLNK::WriteHeader(datagram.data(), header);
        datagram.insert(datagram.end(), after.begin(), after.end());
        const sockaddr_in source = from ? *from : server.Address();
        channel.ReceiveDatagram(datagram.data(), static_cast<int>(datagram.size()), source);
    }
    int SendMessage(int cls, const std::vector<std::uint8_t>& payload) {
        QLNK::PACKET_BUFFER* buffer = nullptr;
        // A refusal, such as -109 on a closed channel or -162 on a suspended one, goes back before
        // a buffer is touched.
        if (const int prepared = channel.PrepareToSend(&buffer); prepared != 0)
            return prepared;
        std::copy(payload.begin(), payload.end(), buffer->packet + buffer->header);
        buffer->total = static_cast<std::uint16_t>(buffer->header + payload.size());
        // Send takes over the buffer even when it refuses: a send that ends with -103 leaves no
        // buffer missing from the pool.
        return channel.Send(cls, buffer);
    }

    QLNK_TESTING::SESSION_SERVER server;
    QLNK::LOG log;
    QLNK::CHANNEL channel{log};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
    std::vector<std::vector<std::uint8_t>> delivered;
    // Entry n belongs to entry n of notificationData; both are added under one lock.
    std::vector<std::uint16_t> notifications;
    std::vector<std::vector<std::uint8_t>> notificationData;
};

// Extra flags on the packet are ignored, so a FIN that also carries ACK still counts; a negative
// cls matches any class.
inline bool IsFrom(const QLNK_TESTING::SERVER_PACKET& p, std::uint16_t flags, int cls = -1) {
    return (p.header.flags & flags) == flags && (cls < 0 || p.header.cls == cls);
}

}  // namespace QLNK_TESTS
