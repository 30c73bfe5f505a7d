#pragma once

// The server string of the login record ("host" or "host:port", default
// port 8999) resolved to an IPv4 address with getaddrinfo on a helper
// thread, while the caller's wait hook runs.

#include <netinet/in.h>

#include <functional>
#include <string>

namespace QLNK {

inline constexpr std::uint16_t kDefaultServerPort = 8999;

// Splits "host:port": false when the port is not a number of 1 to 65535 or
// the host is empty.
bool SplitServerString(const std::string& text, std::string* host, std::uint16_t* port);

// 0 with the address; -101 when it cannot be resolved; the hook's non-zero
// result when the hook ends the wait (the helper thread then finishes alone).
int TranslatePeerAddress(const std::string& text, sockaddr_in* address, const std::function<int()>& hook);

}  // namespace QLNK
