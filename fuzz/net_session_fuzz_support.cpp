#include <vector>

#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "net_session_fuzz.h"

namespace NET_FUZZ {

void RunMessages(const std::uint8_t* data, std::size_t size, DELIVER deliver) {
    static NET_TESTING::FAKE_HOOKS hooks;
    // The objects' side answers as in a flight over a loaded world.
    hooks.combat = NET_TESTING::FAKE_COMBAT_MESSAGES();
    hooks.combat.playerPlane = true;
    hooks.combat.playerClientId = 7;
    hooks.combat.scoreWord = 10;
    hooks.combat.groundObjects = 64;
    if (size == 0)
        return;
    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET::OPTIONS options;
    options.aiHost = (data[0] & 1) != 0;
    {
        NET::VNET client(library, options);
        client.InstallModeHandlers();
        client.AddClient(new NET::GAMER_CLIENT(0));
        std::size_t at = 1;
        while (at + 2 <= size) {
            const std::size_t length = data[at] | static_cast<std::size_t>(data[at + 1]) << 8;
            at += 2;
            if (length > size - at)
                break;
            // A copy of exactly the message, so a read past it is a finding.
            const std::vector<std::uint8_t> message(data + at, data + at + length);
            deliver(&client, message.data(), static_cast<int>(length));
            at += length;
        }
        while (client.CreateQueue().CreateNext()) {
        }
        // Half the copies go as the stale sweep and message 80 take them.
        const std::vector<int> made = hooks.makers.made;
        for (int number : made)
            if (number % 2 == 0)
                client.RemoveRemoteObject(number);
        client.UpdateRemoteObjects(1);
        client.ClearTickMarks();
        client.FlushFrame();
        client.Batches().FlushTimedBatches();
        client.DiscardQueuedObjects();
    }
    hooks.makers.made.clear();
    hooks.makers.madeKinds.clear();
    hooks.makers.removed.clear();
    hooks.exit.exits.clear();
    hooks.log.lines.clear();
    hooks.log.colours.clear();
    hooks.screens = NET_TESTING::FAKE_ARENA_SCREENS();
    hooks.world = NET_TESTING::FAKE_WORLD_MESSAGES();
}

}  // namespace NET_FUZZ
