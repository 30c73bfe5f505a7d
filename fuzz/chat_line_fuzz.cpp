// A typed chat line: the input is the line the player confirmed, with the
// administrator's right, so that every "##" command parses it; what leaves
// must stay inside its message's bounds.

#include <string>

#include "base/command_table.h"
#include "base/interfaces.h"
#include "fuzz_engine.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/testing/fake_chat_network.h"

namespace {

// Lookup from a text number to its command word, null for a number not listed. The target passes
// it to Register below, so a further command needs its number and word here before this lookup can
// supply it.
const char* Word(int text) {
    switch (text) {
        case 811:
            return "ban";
        case 816:
            return "banall";
        case 896:
            return "gag";
        case 897:
            return "gagall";
        case 898:
            return "unban";
        case 899:
            return "unbanall";
        case 900:
            return "ungag";
        case 901:
            return "ungagall";
        case 821:
            return "kick";
        case 920:
            return "gagroom";
        case 921:
            return "ungagroom";
        case 923:
            return "joinon";
        case 924:
            return "joinoff";
        case 925:
            return "msg";
        case 926:
            return "allchaton";
        case 927:
            return "allchatoff";
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and kept for all inputs. The table comes before the commands and the commands
    // before the entry, because each is passed to the next one's constructor.
    static GAME_TESTING::FAKE_CHAT_NETWORK network;
    static GAME::COMMAND_TABLE table;
    static MISSION_LOOP::ADMIN_COMMANDS commands{table};
    static MISSION_LOOP::CHAT_ENTRY entry{commands};
    // The initializer runs on the first input alone, so the network is installed and the words are
    // registered before any line is handled.
    static const bool ready = [] {
        GAME::Install<MISSION_CHAT_NETWORK>(network);
        commands.Register(Word);
        return true;
    }();
    (void)ready;
    // The network outlives the input, so what the previous line left goes first; otherwise the
    // loops below would check it again.
    network.chats.clear();
    network.messages.clear();
    network.admins.clear();
    // The copy adds the closing zero that the raw input lacks. A zero byte inside the input ends
    // the line early, since it is passed by c_str().
    const std::string line(reinterpret_cast<const char*>(data), size);
    entry.OnChatLine(line.c_str(), MISSION_LOOP::CHAT_ENTRY::kEnter);
    for (const auto& message : network.messages)
        if (message.empty() || message.size() > 67 + MISSION_LOOP::CHAT_ENTRY::kLineLimit)
            __builtin_trap();
    for (const auto& admin : network.admins)
        if (admin.name.size() > 255)
            __builtin_trap();
    return 0;
}
