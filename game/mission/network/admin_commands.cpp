/*
 * Turns typed administrator commands into network messages and log replies. Register creates a
 * command object for each word it gets, picks the handler by text number and adds the object to
 * the command table; Execute then lets the table run the matching one. The text number travels
 * with the object into its handler, so one function can serve several words. Handlers that send
 * obtain the network through Connected and give up quietly when it returns null.
 */
#include "mission/network/admin_commands.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/perf_log.h"
#include "core/base/byte_order.h"
#include "mission/network/chat_network.h"
#include "mission/records/game_log.h"

namespace MISSION_LOOP {

namespace {

constexpr const char* kSeparators = " ,()\r\n\t";
// These are first bytes of the messages built here, except that kBan and kGag are passed to
// SendAdminCommand and kTextForPlayer is the second byte of a text message.
constexpr int kBan = 85;
constexpr int kGag = 86;
constexpr int kKick = 87;
constexpr int kJoining = 95;
constexpr int kInGameText = 97;
constexpr int kAllChat = 98;
constexpr int kLobbyText = 233;
constexpr int kPlayerRequest = 123;
constexpr int kTextForPlayer = 3;

MISSION_CHAT_NETWORK* Connected() {
    // The network is looked up on every call, so no handler keeps a pointer between commands. One
    // that is installed but not connected counts as none.
    MISSION_CHAT_NETWORK* network = ChatNetwork();
    return network != nullptr && network->Connected() ? network : nullptr;
}

// Writes a name into its 32-byte field: at most 31 characters and zeros.
void PutName(std::uint8_t* field, const char* name) {
    // Clearing the whole field first supplies the terminator and the padding. A name of 40
    // characters is cut to 31, and the last byte stays zero.
    std::memset(field, 0, ADMIN_COMMANDS::kNameField);
    const std::size_t length = std::strlen(name);
    std::memcpy(field, name,
                length < ADMIN_COMMANDS::kNameField - 1 ? length : ADMIN_COMMANDS::kNameField - 1);
}

// A command with arguments: nothing without any; the argument text becomes
// the result.
class FUNCTION_COMMAND : public GAME::CHAT_COMMAND {
public:
    using ACTION = void (*)(const char* word, const char* arguments, int text);
    FUNCTION_COMMAND(ADMIN_COMMANDS& owner, const char* word, int text, ACTION action)
        : CHAT_COMMAND(word), owner_(owner), text_(text), action_(action) {}
    void Run(const char* arguments) override {
        // The result then stays empty, as Execute left it.
        if (arguments == nullptr)
            return;
        // Stored before the action runs, so the result is set even when the action finds no
        // connection or rejects the arguments.
        owner_.SetResult(arguments);
        action_(Name().c_str(), arguments, text_);
    }

private:
    ADMIN_COMMANDS& owner_;
    int text_;
    ACTION action_;
};

// A command without arguments: whatever follows the word is ignored.
class CALL_COMMAND : public GAME::CHAT_COMMAND {
public:
    using ACTION = void (*)(int text);
    CALL_COMMAND(const char* word, int text, ACTION action)
        : CHAT_COMMAND(word), text_(text), action_(action) {}
    // The owner's result is not touched, so it is empty after such a command run through Execute.
    void Run(const char*) override { action_(text_); }

private:
    int text_;
    ACTION action_;
};

// One row for each ban or gag word, found by its text number. The code and scope go unchanged into
// SendAdminCommand.
struct PUNISHMENT {
    int text;
    int code;
    std::int32_t scope;
    bool zeroHoursAllowed;  // else any non-zero hours
};
constexpr PUNISHMENT kPunishments[] = {
    {811, kBan, 0, false}, {816, kBan, -1, true}, {896, kGag, 0, false}, {897, kGag, -1, false}};

struct PARDON {
    int text;
    int code;
    std::int32_t scope;
};
// The code and scope pairs repeat those of the punishments: 898 matches 811, 899 matches 816, 900
// matches 896 and 901 matches 897.
constexpr PARDON kPardons[] = {{898, kBan, 0}, {899, kBan, -1}, {900, kGag, 0}, {901, kGag, -1}};

void Punish(const char* word, const char* arguments, int text) {
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr)
        return;
    // Any text registered with this handler must have a row in kPunishments, because rule is used
    // below without a null test. The same holds for Pardon and kPardons.
    const PUNISHMENT* rule = nullptr;
    for (const PUNISHMENT& entry : kPunishments)
        if (entry.text == text)
            rule = &entry;
    const std::vector<CORE::STRING> tokens = CommandTokens(arguments);
    // Parentheses separate tokens too, so "Ace 24" and "Ace(24)" both give 24 hours for Ace. A
    // second token without leading digits reads as 0, and later tokens are ignored.
    const std::int32_t hours = tokens.size() >= 2 ? CommandNumber(tokens[1].c_str()) : 0;
    const bool hoursFit = rule->zeroHoursAllowed ? hours >= 0 : hours != 0;
    // Missing hours and hours the row does not accept end the same way: the usage line is logged
    // and nothing is sent.
    if (tokens.size() < 2 || !hoursFit) {
        GAME_LOG::LogGameEvent(0, "%s Name Time(hours)", word);
        return;
    }
    network->SendAdminCommand(rule->code, tokens[0].c_str(), rule->scope, hours);
    // Logged right after sending, with no answer awaited, so the line reports a request and not a
    // confirmed ban.
    if (rule->code == kBan)
        GAME_LOG::LogGameEvent(0, "Player (%s) will be banned for %i hour(s) (may be)", tokens[0].c_str(),
                               static_cast<int>(hours));
    else
        GAME_LOG::LogGameEvent(0, "Player (%s) will be gaged for %i hour(s) (may be)", tokens[0].c_str(),
                               static_cast<int>(hours));
}

void Pardon(const char* word, const char* arguments, int text) {
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr)
        return;
    const PARDON* rule = nullptr;
    for (const PARDON& entry : kPardons)
        if (entry.text == text)
            rule = &entry;
    const std::vector<CORE::STRING> tokens = CommandTokens(arguments);
    if (tokens.empty()) {
        GAME_LOG::LogGameEvent(0, "%s Name", word);
        return;
    }
    // The hours argument is fixed at -1 here, where Punish passes the typed number.
    network->SendAdminCommand(rule->code, tokens[0].c_str(), rule->scope, -1);
    if (rule->code == kBan)
        GAME_LOG::LogGameEvent(0, "Player (%s) will be unbanned (may be)", tokens[0].c_str());
    else
        GAME_LOG::LogGameEvent(0, "Player (%s) will be ungaged (may be)", tokens[0].c_str());
}

// The rest of the argument after the recipient's name, from its first
// character that is not a blank.
const char* MessageText(const char* arguments) {
    // The name ends at the same separators as in CommandTokens, so both agree on the recipient.
    // After it only blanks and tabs are skipped: "Ace  hi (all)" gives "hi (all)", while "Ace, hi"
    // gives ", hi".
    const char* at = arguments + std::strspn(arguments, kSeparators);
    at += std::strcspn(at, kSeparators);
    return at + std::strspn(at, " \t");
}

void SendTextToPlayer(const char* word, const char* arguments, int) {
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr)
        return;
    const std::vector<CORE::STRING> tokens = CommandTokens(arguments);
    const char* text = MessageText(arguments);
    if (tokens.empty() || *text == '\0') {
        GAME_LOG::LogGameEvent(0, "%s Name Message", word);
        return;
    }
    const std::size_t length = std::min<std::size_t>(std::strlen(text), ADMIN_COMMANDS::kMessageTextLimit);
    // The layout is the code, kTextForPlayer, the sender's name at 2, the recipient's at 34, the
    // text from 66 and a closing zero. A text of 5 bytes therefore makes a message of 72.
    std::vector<std::uint8_t> message(67 + length, 0);
    message[0] = static_cast<std::uint8_t>(network->LobbyOnTop() ? kLobbyText : kInGameText);
    message[1] = kTextForPlayer;
    PutName(message.data() + 2, network->PilotName());
    PutName(message.data() + 34, tokens[0].c_str());
    std::memcpy(message.data() + 66, text, length);
    network->SendGame(message.data(), static_cast<int>(message.size()));
}

void SendTwoBytes(MISSION_CHAT_NETWORK& network, int code, int value) {
    const std::uint8_t message[2] = {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(value)};
    network.SendGame(message, 2);
}

void Kick(int) {
    MISSION_CHAT_NETWORK* network = Connected();
    // Either an administrator level above 0 or the AI host is enough.
    if (network == nullptr || (network->AdministratorLevel() <= 0 && !network->AiHost()))
        return;
    const std::uint8_t message[1] = {kKick};
    network->SendGame(message, 1);
}

// Visitor for ForEachRemotePlayer; context must point to a vector of CHAT_PICK, which receives a
// copy of each player.
void AddEntry(void* context, const CHAT_PICK& player) {
    static_cast<std::vector<CHAT_PICK>*>(context)->push_back(player);
}

// The administrator's choice of the request list: message 123 with the
// player's key.
void SendPlayerRequest(const char* text, std::int32_t key) {
    // This runs later, as the pick list's callback, so the connection that PlayerRequest found has
    // to be checked again.
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr || text == nullptr || *text == '\0')
        return;
    std::uint8_t message[17] = {kPlayerRequest};
    // The key fills bytes 1 to 4 in little-endian order; the remaining twelve bytes stay zero.
    CORE::StoreLEInt32(message + 1, key);
    network->SendGame(message, sizeof message);
    GAME_LOG::LogGameEvent(0, "%s", "Request has been sent");
}

// Lists the arena's players by key to choose the one the request is for;
// only in flight with a player's object and no list open.
void PlayerRequest(int) {
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr || !network->HasPlayerObject() || network->PickListOpen())
        return;
    const int screen = network->InFlightScreen();
    if (screen != 1 && screen != 5)
        return;
    std::vector<CHAT_PICK> players;
    network->ForEachRemotePlayer(AddEntry, &players, true);
    if (players.empty())
        return;
    network->OpenPickList(ADMIN_COMMANDS::kRequestList, players.data(), static_cast<int>(players.size()),
                          true, -1, SendPlayerRequest);
}

void RoomGag(int text) {
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr)
        return;
    const bool gag = text == 920;
    // The name is empty because the command addresses the room. Gagging sends 1 as the hours,
    // ungagging the same -1 that Pardon uses.
    network->SendAdminCommand(kGag, "", -1, gag ? 1 : -1);
    GAME_LOG::LogGameEvent(0, "%s", gag ? "Room will be gaged (may be)" : "Room will be ungaged (may be)");
}

void Joining(int text) {
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr)
        return;
    const bool enable = text == 923;
    // The value is 0 to enable and 1 to disable, the reverse of what AllChat sends.
    SendTwoBytes(*network, kJoining, enable ? 0 : 1);
    GAME_LOG::LogGameEvent(0, "%s", enable ? "Joining to game is enabled" : "Joining to game is disabled");
}

void AllChat(int text) {
    MISSION_CHAT_NETWORK* network = Connected();
    if (network == nullptr)
        return;
    // Register's final else branch leads here, which leaves texts 926 and 927; only 926 enables.
    const bool enable = text == 926;
    SendTwoBytes(*network, kAllChat, enable ? 1 : 0);
    GAME_LOG::LogGameEvent(0, "%s",
                           enable ? "Receiving All Chat is enabled" : "Receiving All Chat is disabled");
}

}  // namespace

std::vector<CORE::STRING> CommandTokens(const char* arguments) {
    std::vector<CORE::STRING> tokens;
    if (arguments == nullptr)
        return tokens;
    const char* at = arguments;
    // The condition itself steps over separators, so a run of them makes no empty token and
    // trailing ones end the loop. "Ace, (24)" yields "Ace" and "24".
    while (*(at += std::strspn(at, kSeparators)) != '\0') {
        const std::size_t length = std::strcspn(at, kSeparators);
        tokens.push_back(CORE::STRING::FromBytes(static_cast<int>(length), at));
        at += length;
    }
    return tokens;
}

std::int32_t CommandNumber(const char* token) {
    // Parsing in a wider type keeps values beyond 32 bits visible for the clamping below:
    // 3000000000 becomes 2147483647. Larger numbers still are already held to the long long range
    // by strtoll.
    const long long value = std::strtoll(token, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

ADMIN_COMMANDS::ADMIN_COMMANDS(GAME::COMMAND_TABLE& table) : table_(table) {}

ADMIN_COMMANDS::~ADMIN_COMMANDS() {
    // The table must outlive this object, since the commands are taken out of it here.
    Unregister();
}

void ADMIN_COMMANDS::Unregister() {
    // The table holds plain pointers to objects that commands_ owns, so each must leave the table
    // before clear destroys it.
    for (const auto& command : commands_) table_.Remove(command.get());
    commands_.clear();
}

void ADMIN_COMMANDS::Register(const COMMAND_WORDS& words) {
    Unregister();
    for (const int text : kWordTexts) {
        // An empty words function counts as a table without entries: the old commands are gone and
        // none are added.
        const char* word = words ? words(text) : nullptr;
        if (word == nullptr || *word == '\0')
            continue;
        std::unique_ptr<GAME::CHAT_COMMAND> command;
        // The texts listed here must agree with the rows of kPunishments, and the range in the
        // next branch with those of kPardons.
        if (text == 811 || text == 816 || text == 896 || text == 897)
            command = std::make_unique<FUNCTION_COMMAND>(*this, word, text, Punish);
        else if (text >= 898 && text <= 901)
            command = std::make_unique<FUNCTION_COMMAND>(*this, word, text, Pardon);
        else if (text == 925)
            command = std::make_unique<FUNCTION_COMMAND>(*this, word, text, SendTextToPlayer);
        else if (text == 821)
            command = std::make_unique<CALL_COMMAND>(word, text, Kick);
        else if (text == 920 || text == 921)
            command = std::make_unique<CALL_COMMAND>(word, text, RoomGag);
        else if (text == 923 || text == 924)
            command = std::make_unique<CALL_COMMAND>(word, text, Joining);
        else if (text == 931)
            command = std::make_unique<CALL_COMMAND>(word, text, PlayerRequest);
        else
            command = std::make_unique<CALL_COMMAND>(word, text, AllChat);
        // Moving the unique_ptr afterwards does not move the command itself, so the pointer given
        // to the table stays valid.
        table_.Add(command.get());
        commands_.push_back(std::move(command));
    }
}

int ADMIN_COMMANDS::Execute(const char* line) {
    // Without this, a line that matches no command would leave an earlier command's arguments as
    // the result.
    result_ = "";
    return table_.Execute(line);
}

void PerfMonitorHook(int wordId, GAME::PERF_LOG* log) {
    if (log == nullptr)
        return;
    if (wordId == ADMIN_COMMANDS::kPerfStartId) {
        log->Start();
        GAME_LOG::LogGameEvent(0, "%s", "Performance Monitor has been started");
    } else if (wordId == ADMIN_COMMANDS::kPerfStopId) {
        log->Stop();
        GAME_LOG::LogGameEvent(0, "%s", "Performance Monitor has been stopped");
    }
}

}  // namespace MISSION_LOOP
