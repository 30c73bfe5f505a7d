/*
 * Helpers for IPv4 socket addresses: text form, comparison, a plausibility check and reading from
 * a packet section.
 */
#include "qlnknet/channel/address.h"

#include <arpa/inet.h>

#include <cstring>

namespace QLNK {

std::string AddressText(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

bool AcceptablePeer(const sockaddr_in& address) {
    const std::uint32_t ip = ntohl(address.sin_addr.s_addr);
    const unsigned first = ip >> 24;
    // Takes first octets 1 to 223, leaving out 0.x.x.x, multicast and everything above it.
    return address.sin_port != 0 && first != 0 && first < 224;
}

sockaddr_in ReadAddressSection(const unsigned char* section) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address are already in network order, so they are copied unswapped; section needs 8
    // readable bytes.
    std::memcpy(&address.sin_port, section + 2, 2);
    std::memcpy(&address.sin_addr.s_addr, section + 4, 4);
    return address;
}

}  // namespace QLNK
