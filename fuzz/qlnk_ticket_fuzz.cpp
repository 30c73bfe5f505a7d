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

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/qlnk-ticket-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        std::atexit([] { ::rmdir(Folder().c_str()); });
        return std::string(made) + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "ticket.tiv";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    static QLNK::LOG log;
    static std::uint8_t record[QLNK::kTicketBytes];
    int error = 0;
    if (QLNK::ReadLoginTicket(Folder(), record, log, &error) == 0) {
        std::uint8_t connect[QLNK::kConnectRecordSize];
        QLNK::BuildConnectRecord(record, 3, connect);
    }
    if (::access(path.c_str(), F_OK) == 0)
        std::abort();  // the ticket was left behind
    return 0;
}
