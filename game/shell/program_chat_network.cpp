/*
 * Answers the chat's questions from the game client and passes its messages on to it. The client
 * is looked up anew on each call and may be absent: questions then give false or 0, and messages
 * are dropped.
 */
#include "shell/program_chat_network.h"

#include "dialogs/drawing.h"
#include "hud/chat_line.h"
#include "mission/pilot_file.h"
#include "net/client/game_client.h"

namespace SHELL {

namespace {
NET::VNET* Client() {
    return NET::VNET::Instance();
}
}  // namespace

bool PROGRAM_CHAT_NETWORK::Connected() {
    return Client() != nullptr && !Client()->ConnectionLost();
}

// The lobby's privilege flag is the administrator right the server gave.
int PROGRAM_CHAT_NETWORK::AdministratorLevel() {
    return Client() != nullptr && Client()->Lobby().privileged ? 1 : 0;
}

bool PROGRAM_CHAT_NETWORK::AiHost() {
    return Client() != nullptr && Client()->AiHost();
}

// Both the source function and the pilot file it returns may be missing, which gives an empty
// name. Otherwise the pointer leads into the pilot file itself, so it must not be kept beyond that
// file.
const char* PROGRAM_CHAT_NETWORK::PilotName() {
    PILOT_FILE* pilot = pilot_ ? pilot_() : nullptr;
    return pilot != nullptr ? pilot->name.data() : "";
}

// Looks at the first two bytes at most, and a lead byte in either gives false. The second byte may
// be read because the first is known not to be the terminator; "a" ends there and gives true.
bool PROGRAM_CHAT_NETWORK::SingleByteCharacters(const char* text) {
    if (!ChatUsesJapaneseInput() || text == nullptr || text[0] == '\0')
        return true;
    return !UI::IsLeadByte(static_cast<unsigned char>(text[0])) &&
           (text[1] == '\0' || !UI::IsLeadByte(static_cast<unsigned char>(text[1])));
}

void PROGRAM_CHAT_NETWORK::OpenChatLine(const char* prompt, int maximumLength, int colour,
                                        void (*callback)(const char* text, int key)) {
    StartChatLine("", prompt, maximumLength, 45, colour, 0, callback);
}

void PROGRAM_CHAT_NETWORK::SendChat(int channel, const char* text) {
    if (Client() != nullptr)
        Client()->SendChat(channel, text);
}

void PROGRAM_CHAT_NETWORK::SendAdminCommand(int code, const char* name, std::int32_t scope,
                                            std::int32_t hours) {
    if (Client() != nullptr)
        Client()->SendAdminCommand(code, name, scope, hours);
}

void PROGRAM_CHAT_NETWORK::SendGame(const std::uint8_t* bytes, int length) {
    if (Client() != nullptr)
        Client()->SendGame(bytes, length);
}

}  // namespace SHELL
