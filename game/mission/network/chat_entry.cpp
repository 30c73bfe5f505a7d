/*
 * Turns typed lines and pick-list choices into chat, private messages, administrator commands or
 * ignore-list changes. The network's callbacks carry no object, so free functions pass them on to
 * the CHAT_ENTRY stored in current. A private message takes three steps: OpenChatInput offers the
 * players, OnChatInput stores the chosen id and opens a line, and OnPrivateMessageLine sends to
 * that id. Methods look the network up again whenever they need it, and log lines fall back to
 * colour 15 without one.
 */
#include "mission/network/chat_entry.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "files/game_texts.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_network.h"
#include "mission/records/game_log.h"
#include "mission/records/pilot_file.h"

namespace MISSION_LOOP {

namespace {

// Not owned. CHAT_ENTRY does not reset it on destruction, so it must be changed through SetCurrent
// before the entry goes away; with null the callbacks do nothing.
CHAT_ENTRY* current = nullptr;

void ChatLineCallback(const char* text, int key) {
    if (current != nullptr)
        current->OnChatLine(text, key);
}

void PrivateLineCallback(const char* text, int key) {
    if (current != nullptr)
        current->OnPrivateMessageLine(text, key);
}

// The callback receives only a text and an id, so the list number is built into the function: each
// list gets its own instantiation.
template <int List>
void ChatInputCallback(const char* text, std::int32_t id) {
    if (current != nullptr)
        current->OnChatInput(text, List, id);
}

void IgnoreNameCallback(const char* text, int key) {
    if (current != nullptr)
        current->OnIgnoreName(text, key);
}

void UnignoreNameCallback(const char* text, int key) {
    if (current != nullptr)
        current->OnUnignoreName(text, key);
}

void ListChoiceCallback(const char* text, std::int32_t) {
    if (current != nullptr)
        current->OnListChoice(text);
}

void AddPlayer(void* context, const CHAT_PICK& player) {
    static_cast<std::vector<CHAT_PICK>*>(context)->push_back(player);
}

// The player's own line as the chat log shows it (the text alone without
// the game texts).
CORE::STRING OwnLine(int format, const char* text) {
    CORE::STRING line = GAME::FillGameText(format, {text});
    return line.IsEmpty() ? CORE::STRING(text) : line;
}

const char* SkipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    return text;
}

}  // namespace

void CHAT_ENTRY::SetCurrent(CHAT_ENTRY* entry) {
    current = entry;
}

CHAT_ENTRY* CHAT_ENTRY::Current() {
    return current;
}

void CHAT_ENTRY::SetChatChannel(int channel) {
    // Any number is stored as it is; OpenChatLine falls back to the first prompt for values
    // outside 1 to 3.
    channel_ = channel;
    if (pilot_ != nullptr)
        pilot_->chatChannel = channel;
}

void CHAT_ENTRY::TogglePlayerFlags(std::int32_t bits) {
    // One set bit is enough to clear the whole group: flags 5 with bits 3 give 4, and a second
    // call with 3 gives 7.
    flags_ = (flags_ & bits) != 0 ? flags_ & ~bits : flags_ | bits;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    // Without a plane's camp nothing is sent now; the changed flags go out with the next
    // SetPlaneCamp that has a camp and a connection.
    if (network != nullptr && network->Connected() && planeCamp_ >= 0)
        network->SendChatSettings(planeCamp_, flags_);
    if (pilot_ != nullptr)
        pilot_->playerFlags = flags_;
}

void CHAT_ENTRY::SetPlaneCamp(int camp) {
    planeCamp_ = camp;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    if (camp >= 0 && network != nullptr && network->Connected())
        network->SendChatSettings(camp, flags_);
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
    // The first test guards the read of text[1]. "a:hi" passes and "hello" is no prefix.
    if (text[0] == '\0' || (text[1] != ':' && text[1] != ';'))
        return -1;
    // The cast matters for characters above 127, which could otherwise reach tolower as negative
    // values.
    switch (std::tolower(static_cast<unsigned char>(text[0]))) {
        case 'a':
            return 0;
        case 'f':
        case 't':
            return 1;
        case 's':
            return 2;
        case 'o':
            // Below administrator level 1 the letter is not a prefix, so "o:hi" goes out whole on
            // the current channel.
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
    // Runs before anything is logged, because a 0 makes OnChatLine go on and treat the line as
    // ordinary chat.
    if (commands_.Execute(command) == 0)
        return false;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    const int colour = network != nullptr ? network->PlayerColour() : 15;
    GAME_LOG::LogChatMessage(false, colour, "%s", line);
    // Only commands that take arguments set a result, so the others log just the typed line.
    if (!commands_.Result().IsEmpty())
        GAME_LOG::LogGameEvent(colour, "Result: %s", commands_.Result().c_str());
    return true;
}

void CHAT_ENTRY::OnChatLine(const char* text, int key) {
    if (key != kEnter || text == nullptr || *text == '\0')
        return;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    const int level = network != nullptr ? network->AdministratorLevel() : 0;
    // Prefixes and "##" are recognised only in single-byte text; other text is sent unchanged on
    // the current channel.
    const bool singleByte = network == nullptr || network->SingleByteCharacters(text);
    // The copy holds at most 255 bytes. rest points into it from here on, so line must not change
    // while rest is in use.
    const std::string line(text, strnlen(text, kLineLimit));
    const char* rest = line.c_str();
    int channel = singleByte ? PrefixChannel(rest, level) : -1;
    if (channel >= 0)
        rest += 2;
    // A prefix with nothing after it, such as "a:", sends nothing.
    if (*rest == '\0')
        return;
    // rest[2] is read only after both '#' characters matched, and a bare "##" remains ordinary
    // chat.
    const bool command = singleByte && level > 0 && std::strncmp(rest, "##", 2) == 0 && rest[2] != '\0';
    // The log gets the full line with its channel prefix, the command table only what follows
    // "##". An unknown word falls through and is sent as chat.
    if (command && RunCommand(line.c_str(), rest + 2))
        return;
    if (network != nullptr && network->Connected())
        network->SendChat(channel >= 0 ? channel : channel_, rest);
}

void CHAT_ENTRY::SendOnCurrentChannel(const char* text) {
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    if (network != nullptr && network->Connected()) {
        network->SendChat(channel_, text);
        return;
    }
    // Without a connection the text is only written to the local chat log, in the form of the
    // player's own line.
    GAME_LOG::LogChatMessage(false, network != nullptr ? network->PlayerColour() : 15, "%s",
                             OwnLine(kOwnLineFormat, text).c_str());
}

// Closed to a ghost (unless the AI host's administrator), while a list or
// input is open and outside the flight and event-log screens.
bool CHAT_ENTRY::PickListsAllowed(bool ghostExempt) const {
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    if (network == nullptr || network->PickListOpen())
        return false;
    const int screen = network->InFlightScreen();
    if (screen != 1 && screen != 5)
        return false;
    // Without a ghost source the player does not count as a ghost. OpenListChoice passes
    // ghostExempt, while OpenChatInput does not.
    return ghostExempt || ghost_ == nullptr || !ghost_() ||
           (network->AiHost() && network->AdministratorLevel() >= 2);
}

void CHAT_ENTRY::OpenChatInput(int kind) {
    if (!PickListsAllowed(false))
        return;
    // PickListsAllowed has already ruled out a null network, so it is used untested below.
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    if (kind != 2) {
        network->OpenPickList(kQuickMessageList, nullptr, -1, false, -1,
                              ChatInputCallback<kQuickMessageList>);
        return;
    }
    if (!network->Connected())
        return;
    std::vector<CHAT_PICK> players;
    network->ForEachRemotePlayer(AddPlayer, &players, false);
    if (players.empty())
        return;
    // lastPicked_ is the id chosen the time before, or -1 before the first choice.
    network->OpenPickList(kPlayerList, players.data(), static_cast<int>(players.size()), true, lastPicked_,
                          ChatInputCallback<kPlayerList>);
}

void CHAT_ENTRY::OnChatInput(const char* text, int list, std::int32_t id) {
    if (text == nullptr || *text == '\0')
        return;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    if (list != kPlayerList) {
        SendOnCurrentChannel(text);
        return;
    }
    if (network == nullptr)
        return;
    // Two copies with different uses: privateTarget_ is the address for the line opened next,
    // lastPicked_ is handed to the player list when it opens again.
    privateTarget_ = id;
    lastPicked_ = id;
    network->OpenChatLine(GAME::FillGameText(kPrivatePrompt, {text}).c_str(), kLineLimit,
                          network->PlayerColour(), PrivateLineCallback);
}

void CHAT_ENTRY::OnPrivateMessageLine(const char* text, int key) {
    if (key != kEnter || text == nullptr || *text == '\0')
        return;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    const std::string line(text, strnlen(text, kLineLimit));
    // A negative target means no player has been chosen. The line is logged below whether or not
    // it was sent.
    if (network != nullptr && network->Connected() && privateTarget_ >= 0)
        network->SendPrivateMessage(privateTarget_, line.c_str());
    GAME_LOG::LogChatMessage(false, network != nullptr ? network->PlayerColour() : 15, "%s",
                             OwnLine(kOwnLineFormat, line.c_str()).c_str());
}

void CHAT_ENTRY::ChangeIgnoreList(const char* text, int key, bool add) {
    if (key != kEnter || text == nullptr)
        return;
    // Leading blanks are dropped before the length is limited, so a line of blanks becomes an
    // empty name and is refused below.
    const std::string name(SkipBlanks(text), strnlen(SkipBlanks(text), kLineLimit));
    GAME::TEXT_LINES_FILE* list = ignoreList_ != nullptr ? ignoreList_() : nullptr;
    if (name.empty() || list == nullptr)
        return;
    // When the list answers 0, nothing is logged and the network is not told.
    if ((add ? list->Add(name.c_str()) : list->Remove(name.c_str())) == 0)
        return;
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    GAME_LOG::LogGameEvent(network != nullptr ? network->PlayerColour() : 15, "%s",
                           GAME::GameText(add ? kIgnoredText : kUnignoredText));
    // Listening is the opposite of ignoring, so adding a name passes false.
    if (network != nullptr)
        network->SetListening(name.c_str(), !add);
}

void CHAT_ENTRY::OpenIgnoreInput(bool add) {
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    GAME::TEXT_LINES_FILE* list = ignoreList_ != nullptr ? ignoreList_() : nullptr;
    if (network == nullptr || list == nullptr)
        return;
    // Listed names are offered first. If the pick list cannot open, for instance because another
    // one is open, the typed input below takes its place.
    if (!add && list->Count() > 0) {
        std::vector<const char*> names;
        for (int i = 0; i < list->Count(); ++i) names.push_back(list->Line(i));
        if (OpenListChoice(UnignoreNameCallback, names.data(), static_cast<int>(names.size()),
                           network->PlayerColour()))
            return;
    }
    const char* prompt = GAME::GameText(add ? kIgnorePrompt : kUnignorePrompt);
    network->OpenChatLine(prompt != nullptr ? prompt : "", kLineLimit, network->PlayerColour(),
                          add ? IgnoreNameCallback : UnignoreNameCallback);
}

void CHAT_ENTRY::OnIgnoreName(const char* text, int key) {
    ChangeIgnoreList(text, key, true);
}

void CHAT_ENTRY::OnUnignoreName(const char* text, int key) {
    ChangeIgnoreList(text, key, false);
}

bool CHAT_ENTRY::OpenListChoice(LIST_CALLBACK callback, const char* const* entries, int count, int colour) {
    if (callback == nullptr || count <= 0 || !PickListsAllowed(true))
        return false;
    std::vector<CHAT_PICK> picks;
    for (int i = 0; i < count; ++i) picks.push_back({entries[i], i, colour});
    // Stored before the list opens, so that a choice always finds it, and taken back below when
    // opening fails.
    listCallback_ = callback;
    if (ChatNetwork()->OpenPickList(kChoiceList, picks.data(), count, false, -1, ListChoiceCallback))
        return true;
    listCallback_ = nullptr;
    return false;
}

void CHAT_ENTRY::OnListChoice(const char* text) {
    const LIST_CALLBACK callback = listCallback_;
    // Cleared before the call, so a callback that opens another list does not lose the one it has
    // just stored. An empty choice also uses it up.
    listCallback_ = nullptr;
    if (callback == nullptr || text == nullptr || *text == '\0')
        return;
    // Cut to 1023 bytes. The copy ends with this method, so the callback must not keep the
    // pointer.
    const std::string copy(text, strnlen(text, kChoiceLimit - 1));
    // Passing kEnter makes the choice look like a typed line; ChangeIgnoreList, for one, rejects
    // any other key.
    callback(copy.c_str(), kEnter);
}

}  // namespace MISSION_LOOP
