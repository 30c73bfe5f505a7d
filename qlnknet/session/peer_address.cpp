#include "qlnknet/session/peer_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace QLNK {

bool SplitServerString(const std::string& text, std::string* host, std::uint16_t* port) {
    const std::size_t colon = text.rfind(':');
    *host = text.substr(0, colon);
    *port = kDefaultServerPort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const long value = std::strtol(digits.c_str(), nullptr, 10);
        if (value < 1 || value > 65535)
            return false;
        *port = static_cast<std::uint16_t>(value);
    }
    return !host->empty();
}

namespace {

struct LOOKUP {
    std::mutex mutex;
    bool done = false;
    int result = -101;
    sockaddr_in address{};
};

void Resolve(const std::string& host, std::uint16_t port, const std::shared_ptr<LOOKUP>& lookup) {
    sockaddr_in found{};
    int result = -101;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0 && list) {
        std::memcpy(&found, list->ai_addr, sizeof found);
        found.sin_port = htons(port);
        result = 0;
    }
    if (list)
        ::freeaddrinfo(list);
    std::lock_guard<std::mutex> guard(lookup->mutex);
    lookup->address = found;
    lookup->result = result;
    lookup->done = true;
}

}  // namespace

int TranslatePeerAddress(const std::string& text, sockaddr_in* address, const std::function<int()>& hook) {
    std::string host;
    std::uint16_t port = 0;
    if (!SplitServerString(text, &host, &port))
        return -101;
    // A dotted address is taken as it is.
    in_addr dotted{};
    if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
        *address = sockaddr_in{};
        address->sin_family = AF_INET;
        address->sin_addr = dotted;
        address->sin_port = htons(port);
        return 0;
    }
    auto lookup = std::make_shared<LOOKUP>();
    try {
        std::thread(Resolve, host, port, lookup).detach();
    } catch (...) {
        return -101;
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(lookup->mutex);
            if (lookup->done) {
                *address = lookup->address;
                return lookup->result;
            }
        }
        if (hook) {
            if (const int stop = hook(); stop != 0)
                return stop;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace QLNK
