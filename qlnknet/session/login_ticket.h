#pragma once

// The login ticket "ticket.tiv" (2172 bytes, big-endian header of total
// size, the two block offsets and the end) read into the login record: the
// header, then the authentication block from offset 16. The ticket is a
// credential: it is deleted once read, and its bytes are never logged.
// Also the connect record built from the login record.

#include <cstdint>
#include <string>

namespace QLNK {

class LOG;

inline constexpr int kTicketBytes = 2172;
inline constexpr int kTicketHeaderBytes = 16;
inline constexpr int kConnectRecordSize = 872;

// Reads "<folder>ticket.tiv" into the record and deletes the file (read or
// not): 0; -146 when it cannot be opened (the system error kept); -145 when
// the header is short or not a ticket's (total size 2172, 16 <= auth block
// offset < launcher block offset <= 2172) or the block cannot be read whole.
int ReadLoginTicket(const std::string& folder, std::uint8_t (&record)[kTicketBytes], LOG& log,
                    int* systemError);

// The 872-byte connect record of the SYN packet.
void BuildConnectRecord(const std::uint8_t (&login)[kTicketBytes], std::uint32_t appType,
                        std::uint8_t (&out)[kConnectRecordSize]);

}  // namespace QLNK
