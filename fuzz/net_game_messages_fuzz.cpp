// Every game message code through the game client's dispatch, in both modes
// (the first byte's bit 0: AI host), with the mode handlers installed.

#include "fuzz_engine.h"
#include "net/client/game_client.h"
#include "net_session_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NET_FUZZ::RunMessages(data, size, [](void* client, const std::uint8_t* message, int length) {
        static_cast<NET::VNET*>(client)->OnGameMessage(message, length);
    });
    return 0;
}
