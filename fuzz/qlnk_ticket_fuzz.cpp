// Login ticket files read into the login record and turned into the
// connect record. The input is the file's content; the file must be gone
// afterwards, read or not.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "qlnknet/log/log.h"
#include "qlnknet/session/login_ticket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A scratch folder of its own for each input, removed before returning.
    char pattern[] = "/tmp/qlnk-ticket-fuzz-XXXXXX";
    if (!::mkdtemp(pattern))
        return 0;
    const std::string folder = std::string(pattern) + "/";
    const std::string path = folder + "ticket.tiv";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        ::rmdir(pattern);
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    static QLNK::LOG log;
    static std::uint8_t record[QLNK::kTicketBytes];
    int error = 0;
    if (QLNK::ReadLoginTicket(folder, record, log, &error) == 0) {
        std::uint8_t connect[QLNK::kConnectRecordSize];
        QLNK::BuildConnectRecord(record, 3, connect);
    }
    const bool left = ::access(path.c_str(), F_OK) == 0;
    ::unlink(path.c_str());
    ::rmdir(pattern);
    if (left)
        std::abort();  // the ticket was left behind
    return 0;
}
