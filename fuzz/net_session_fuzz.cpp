// Session messages of types 0 to 19 as the library delivers them, into a
// game client over the recording library: fragments and bundles, creation,
// deletion, confirmation, coordinate and object-state records, each read
// only while its entry lies whole inside its message; then a frame of the
// creation queue, the tick update and the packers.

#include "net_session_fuzz.h"
#include "fuzz_engine.h"
#include "net/client/game_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NET_FUZZ::RunMessages(data, size, [](void* client, const std::uint8_t* message, int length) {
        if (length > 0 && message[0] < 20)
            static_cast<NET::VNET*>(client)->OnNetworkNotification(0, message, length);
    });
    return 0;
}
