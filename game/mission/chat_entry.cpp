/*
 * Turns a line typed in flight into an administrator command or a chat message. OpenChatLine hands
 * the network's input line a plain function, which passes the finished text to the entry set with
 * SetCurrent. OnChatLine then strips a channel prefix, tries the command table and sends what is
 * left. Channel and flag changes are copied to the pilot record when one is set.
 */
#include "mission/chat_entry.h"

#include <cctype>
#include <cstring>
#include <string>

#include "files/game_texts.h"
#include "mission/admin_commands.h"
#include "mission/chat_network.h"
#include "mission/game_log.h"
#include "mission/pilot_file.h"

namespace MISSION_LOOP {

namespace {

// Not owned. While it is null, finished chat lines are dropped.
CHAT_ENTRY* current = nullptr;

void ChatLineCallback(const char* text, int key) {
    if (current != nullptr)
        current->OnChatLine(text, key);
}

}  // namespace

void CHAT_ENTRY::SetCurrent(CHAT_ENTRY* entry) {
    current = entry;
}

CHAT_ENTRY* CHAT_ENTRY::Current() {
    return current;
}

void CHAT_ENTRY::SetChatChannel(int channel) {
    channel_ = channel;
    if (pilot_ != nullptr)
        pilot_->chatChannel = channel;
}

void CHAT_ENTRY::TogglePlayerFlags(std::int32_t bits) {
    // One set bit is enough to clear the whole group: flags 1 with bits 3 gives 0, and the same
    // call again gives 3.
    flags_ = (flags_ & bits) != 0 ? flags_ & ~bits : flags_ | bits;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    if (network != nullptr && network->Connected())
        network->SendPlayerFlags(flags_);
    if (pilot_ != nullptr)
        pilot_->playerFlags = flags_;
}

void CHAT_ENTRY::OpenChatLine() {
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    if (network == nullptr)
        return;
    const int prompt = channel_ >= 1 && channel_ <= 3 ? kPromptTexts[channel_] : kPromptTexts[0];
    const char* text = GAME::GameText(prompt);
    network->OpenChatLine(text != nullptr ? text : "", kLineLimit, network->PlayerColour(), ChatLineCallback);
}

int CHAT_ENTRY::PrefixChannel(const char* text, int administratorLevel) const {
    if (text[0] == '\0' || (text[1] != ':' && text[1] != ';'))
        return -1;
    // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    switch (std::tolower(static_cast<unsigned char>(text[0]))) {
        case 'a':
            return 0;
        case 'f':
        case 't':
            return 1;
        case 's':
            return 2;
        case 'o':
            // Without administrator rights the prefix is ordinary text, so "o:hi" goes out whole
            // on the current channel.
            return administratorLevel > 0 ? 3 : -1;
        case 'b':
            return administratorLevel > 0 ? 4 : -1;
        default:
            return -1;
    }
}

// A "##" line the command table took: the whole line to the chat log, then
// the result.
bool CHAT_ENTRY::RunCommand(const char* line, const char* command) {
    if (commands_.Execute(command) == 0)
        return false;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    const int colour = network != nullptr ? network->PlayerColour() : 15;
    // The line is passed as an argument, not as the format, so a typed percent sign is harmless.
    GAME_LOG::LogChatMessage(false, colour, "%s", line);
    if (!commands_.Result().IsEmpty())
        GAME_LOG::LogGameEvent(colour, "Result: %s", commands_.Result().c_str());
    return true;
}

void CHAT_ENTRY::OnChatLine(const char* text, int key) {
    if (key != kEnter || text == nullptr || *text == '\0')
        return;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    const int level = network != nullptr ? network->AdministratorLevel() : 0;
    // Prefixes and commands are compared byte by byte, so text in multi-byte characters skips both
    // and is sent as plain chat.
    const bool singleByte = network == nullptr || network->SingleByteCharacters(text);
    const std::string line(text, strnlen(text, kLineLimit));
    const char* rest = line.c_str();
    int channel = singleByte ? PrefixChannel(rest, level) : -1;
    if (channel >= 0)
        rest += 2;
    if (*rest == '\0')
        return;
    // Tested after the prefix is stripped, so "a:##word" is a command too, while a bare "##" is
    // chat.
    const bool command = singleByte && level > 0 && std::strncmp(rest, "##", 2) == 0 && rest[2] != '\0';
    if (command && RunCommand(line.c_str(), rest + 2))
        return;
    if (network != nullptr && network->Connected())
        network->SendChat(channel >= 0 ? channel : channel_, rest);
}

}  // namespace MISSION_LOOP
