#include "qlnknet/session/login_ticket.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "qlnknet/channel/packet.h"
#include "qlnknet/log/log.h"

namespace QLNK {
namespace {

// Reads up to `size` bytes at `offset`: the count read.
std::size_t ReadAt(int fd, std::uint8_t* into, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace

int ReadLoginTicket(const std::string& folder, std::uint8_t (&record)[kTicketBytes], LOG& log,
                    int* systemError) {
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += "ticket.tiv";
    log.Category(kLogLogin, "\tRetrieving LogIn Data - Path '%s'\n", path.c_str());
    std::memset(record, 0, sizeof record);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *systemError = errno;
        log.Write("ERROR: Cannot open login data file '%s'.\n", path.c_str());
        return -146;
    }
    int result = 0;
    if (ReadAt(fd, record, kTicketHeaderBytes, 0) != kTicketHeaderBytes) {
        log.Write("ERROR: Cannot read login data file header!\n");
        result = -145;
    } else {
        const std::uint32_t total = Load32(record);
        const std::uint32_t auth = Load32(record + 4);
        const std::uint32_t launcher = Load32(record + 8);
        log.Category(kLogLogin, "\tpLogInData->dwLauncherBlockOffset: %u\n", launcher);
        log.Category(kLogLogin, "\tpLogInData->dwAuthBlockOffset    : %u\n", auth);
        if (total != kTicketBytes || auth < kTicketHeaderBytes || auth >= launcher ||
            launcher > kTicketBytes) {
            log.Write("ERROR: Login data file header is not a ticket's (size %u, blocks %u to %u).\n", total,
                      auth, launcher);
            result = -145;
        } else {
            const std::size_t length = launcher - auth;  // at most 2156
            if (ReadAt(fd, record + kTicketHeaderBytes, length, static_cast<off_t>(auth)) != length) {
                log.Write("ERROR: Read error reading login data file.\n");
                result = -145;
            }
        }
    }
    if (result != 0) {
        *systemError = errno;
        std::memset(record, 0, sizeof record);
        log.ReportError("Ticket read failed!", result);
    }
    ::close(fd);
    ::unlink(path.c_str());
    return result;
}

void BuildConnectRecord(const std::uint8_t (&login)[kTicketBytes], std::uint32_t appType,
                        std::uint8_t (&out)[kConnectRecordSize]) {
    std::memset(out, 0, sizeof out);
    Store32(out, 0x36400001u);
    Store32(out + 4, 12);
    Store32(out + 8, 0x00020020u);
    Store32(out + 12, 10);
    Store32(out + 16, 0x00020C80u);
    Store32(out + 20, appType);
    std::memcpy(out + 24, login + 16, 32);
    std::memcpy(out + 56, login + 48, 32);
    std::memcpy(out + 88, login + 80, 32);
    std::memcpy(out + 344, login + 336, 256);
    std::memcpy(out + 600, login + 592, 16);
    std::memcpy(out + 616, login + 608, 256);
}

}  // namespace QLNK
