#pragma once

// IPv4 socket addresses as the channel compares, prints and accepts them.

#include <netinet/in.h>

#include <string>

namespace QLNK {

std::string AddressText(const sockaddr_in& address);
bool SameAddress(const sockaddr_in& a, const sockaddr_in& b);
// A peer the channel may move to: a unicast IPv4 address (not 0.0.0.0/8,
// multicast, reserved or broadcast) and a port other than 0.
bool AcceptablePeer(const sockaddr_in& address);
// The 16-byte address section of the wire (family not read; port and address big-endian).
sockaddr_in ReadAddressSection(const unsigned char* section);

}  // namespace QLNK
