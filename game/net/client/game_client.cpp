/*
 * Runs the life of the program's one network client and turns what the session receives into calls
 * on the game. StartClient publishes the client and connects it, and StopClient resets, closes and
 * deletes it. Game messages are dispatched by their first byte through a static handler table,
 * which the constructor and Reset both clear and refill. Objects and clients announced by the
 * server are built here, objects through one of two makers that must also remove them. Once the
 * connection is lost a flag makes SendGame drop everything.
 */
#include "net/client/game_client.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>

#include "base/events/game_clock.h"
#include "base/events/loading_progress.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "net/client/message_bytes.h"
#include "net/client/object_events.h"
#include "net/hooks/connection_wait.h"
#include "net/hooks/mission_exit.h"
#include "net/hooks/object_makers.h"
#include "net/hooks/server_text_log.h"
#include "net/hooks/surface_object_makers.h"

namespace NET {

namespace {

// Belongs to the program and not to a VNET, so constructing a client replaces the handlers of any
// earlier one. A null entry means the code is ignored.
VNET::HANDLER g_handlers[256] = {};

VNET*& TheClient() {
    static VNET* client = nullptr;
    return client;
}

// A text field of at most size bytes, up to its terminator.
std::string TextField(const std::uint8_t* at, std::size_t size) {
    const auto* chars = reinterpret_cast<const char*>(at);
    return std::string(chars, strnlen(chars, size));
}

// The AI host uses fixed timings and ignores packetsPerSecond. Otherwise the first value is 1000
// divided by the rate, 250 for the default of 4; the clamp keeps the divisor from being 0 and the
// result between 66 and 1000.
std::uint32_t SendTiming(const VNET::OPTIONS& options, int which) {
    if (options.aiHost)
        return which == 0 ? 500 : which == 1 ? 2000 : 100;
    const int pps = std::clamp(options.packetsPerSecond, 1, 15);
    return which == 0 ? static_cast<std::uint32_t>(1000 / pps) : which == 1 ? 1000 : 20;
}

}  // namespace

// "Name(3)x" with number 17 becomes "Name(17)x". Only the first '(' is examined, so "A(b)(3)"
// comes back unchanged.
std::string RenumberAiName(const std::string& name, int number) {
    const std::size_t open = name.find('(');
    if (open == std::string::npos || open + 1 >= name.size() ||
        !std::isdigit(static_cast<unsigned char>(name[open + 1])))
        return name;
    std::size_t end = open + 1;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    return name.substr(0, open + 1) + std::to_string(number) + name.substr(end);
}

VNET::VNET(LIBRARY& library, const OPTIONS& options)
    : SESSION(library, this, SendTiming(options, 0), SendTiming(options, 1), SendTiming(options, 2)),
      aiHost_(options.aiHost),
      coordinatePacking_(options.coordinatePacking),
      objectNames_(kMaxObjects) {
    SetLibraryFolder(options.libraryFolder);
    SetNotImportant(options.notImportant);
    std::fill(std::begin(g_handlers), std::end(g_handlers), nullptr);
    InstallHandlers();
}

VNET::~VNET() {
    DeleteAllClients();
    // Remote objects of clients never announced go with the client too.
    const std::vector<OBJECT*> remaining = RemoteObjects();
    // The loop walks its own vector, so deleting an object cannot disturb the iteration.
    for (OBJECT* object : remaining) DeleteObject(object);
    if (TheClient() == this)
        TheClient() = nullptr;
}

VNET* VNET::Instance() {
    return TheClient();
}

VNET* VNET::StartClient(LIBRARY& library, const OPTIONS& options) {
    auto* client = new VNET(library, options);
    // Published before connecting, so Instance() already answers for code that runs during Start;
    // the failure path has to take it back.
    TheClient() = client;
    if (!client->SESSION::Start()) {
        client->Close();
        delete client;
        TheClient() = nullptr;
        return nullptr;
    }
    return client;
}

void VNET::StopClient() {
    VNET* client = TheClient();
    if (client == nullptr)
        return;
    // Reset needs the session still open, so it comes before Close, and the deletion comes last.
    client->Reset();
    client->Close();
    delete client;
    TheClient() = nullptr;
}

void VNET::Reset() {
    // Handlers set through SetHandler are lost here and must be set again after a reset.
    std::fill(std::begin(g_handlers), std::end(g_handlers), nullptr);
    InstallHandlers();
    DeleteAllClients();
    // The names are emptied in place because the vector must keep its kMaxObjects entries for
    // lookup by object number.
    for (std::string& name : objectNames_) name.clear();
    arena_.players.Clear();
    batches_.Clear();
    arenaIndex_ = -1;
    ResetBuffers();
}

VNET::HANDLER VNET::Handler(int code) const {
    return code >= 0 && code < 256 ? g_handlers[code] : nullptr;
}

void VNET::SetHandler(int code, HANDLER handler) {
    // Codes below 20 are not game messages; a request for one is silently ignored.
    if (code >= 20 && code < 256)
        g_handlers[code] = handler;
}

void VNET::NoteReceive() {
    lastReceive_ = GAME::GAME_TIME::SystemNow();
}

void VNET::OnGameMessage(const std::uint8_t* message, int length) {
    if (message == nullptr || length <= 0)
        return;
    // The index is a byte and the table has 256 entries, so no range test is needed.
    const HANDLER handler = g_handlers[message[0]];
    if (handler == nullptr)
        return;
    // A message without a handler does not count as received. The handler gets the code byte too,
    // so its fields start at offset 1.
    NoteReceive();
    handler(*this, message, length);
}

int VNET::GetCoordRecordLength(const std::uint8_t* entry, int available) {
    NoteReceive();
    // The third byte decides the length, so a shorter rest answers 0.
    return available < 3 ? 0 : ObjectEventLength(entry[2]);
}

int VNET::OnConnectionNotification(int state) {
    const std::uint32_t now = GAME::GAME_TIME::SystemNow();
    switch (state) {
        case 0:
            waitStart_ = now;
            waitSeconds_ = 0;
            return 0;
        case 1: {
            // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFE0C to 500 gives
            // 1000 ms.
            const std::uint32_t waited = now - waitStart_;
            if (waited <= kWaitBoxDelay) {
                const std::uint32_t seconds = waited / 1000;
                // Moves the progress bar at most once per elapsed second: calls at 300, 1100 and
                // 1700 ms move it only at 1100.
                if (seconds != waitSeconds_) {
                    waitSeconds_ = seconds;
                    RaiseProgressBarIdle(1);
                }
                return 0;
            }
            CONNECTION_WAIT& wait = GAME::Use<CONNECTION_WAIT>();
            wait.DeleteProgressBar();
            if (!wait.WindowActive())
                return 0;
            // The only path that answers 1, taken when the wait box returns false.
            return wait.RunWaitBox() ? 0 : 1;
        }
        case 2:
        case 3:
            GAME::Use<CONNECTION_WAIT>().CloseAllDialogs();
            return 0;
        default:
            return 0;
    }
}

void VNET::OnConnectionLost(int reason, const std::uint8_t* text, int length) {
    // " " and the reason text, cut to fit with its terminator.
    char buffer[kLostTextSize] = {};
    if (text != nullptr && length > 0) {
        buffer[0] = ' ';
        const std::size_t size =
            strnlen(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
        // At most 1022 bytes are copied: one byte went to the space, and the last stays zero from
        // the initializer as the terminator.
        std::memcpy(buffer + 1, text, std::min<std::size_t>(size, kLostTextSize - 2));
    }
    if (reason == 3)
        serverTextFlag_ = true;
    // Set before the exit is requested, so anything the exit tries to send through SendGame is
    // already dropped.
    stopSending_ = true;
    MISSION_EXIT& exit = GAME::Use<MISSION_EXIT>();
    // Without the flag the server's text is withheld and only the standard text is shown.
    if (serverTextFlag_ && buffer[0] != 0)
        exit.RequestMissionExit(buffer, kLostConnectionText, "");
    else
        exit.RequestMissionExit(nullptr, kLostConnectionText, "");
}

void VNET::OnScoreUpdateBegin(float, float) {
    scores_.Begin();
}

void VNET::OnScoreUpdateEnd(float a, float b) {
    scores_.End(a, b);
}

void VNET::OnServerText(const std::uint8_t* text, int length) {
    if (text == nullptr || length <= 0)
        return;
    const std::string line = TextField(text, static_cast<std::size_t>(length));
    GAME::Use<SERVER_TEXT_LOG>().AddServerText(line.c_str(), 14);
}

OBJECT* VNET::CreateObject(const std::uint8_t* numbers, const std::uint8_t* record) {
    NoteReceive();
    // One byte holds kind, camp and player flag: 0xA1 is kind 1, camp 2, a player.
    const int kind = record[0] & 15;
    const int camp = (record[0] >> 4) & 7;
    const bool player = (record[0] & 0x80) != 0;
    const int owner = U16(numbers);
    const int number = U16(numbers + 2);
    // Must come before kFullStateLength is indexed with the kind.
    if (kind == 0 || kind >= kKindCount)
        return nullptr;
    GAMER_CLIENT* client = GetGamerClient(owner);
    // A player's object of these kinds needs its owner announced first by CreateClient.
    if (player && (kind == 1 || kind == 8) && client == nullptr)
        return nullptr;
    // The surface units' records say no player.
    if (SURFACE_OBJECT_MAKERS::IsSurfaceKind(kind) && player)
        return nullptr;
    NETWORK_OBJECT_MAKERS::MADE made =
        SURFACE_OBJECT_MAKERS::IsSurfaceKind(kind)
            ? GAME::Use<SURFACE_OBJECT_MAKERS>().MakeObject(kind, camp, owner, number, record,
                                                            kFullStateLength[kind])
            : GAME::Use<NETWORK_OBJECT_MAKERS>().MakeObject(kind, camp, player, owner, number, record,
                                                            kFullStateLength[kind]);
    if (made.object == nullptr)
        return nullptr;
    // Gives the computer's planes the object number in their "(n)", before the name is stored.
    if ((kind == 1 || kind == 8) && !player)
        made.name = RenumberAiName(made.name, number);
    SetObjectName(number, made.name.c_str());
    return made.object;
}

void VNET::DeleteObject(OBJECT* object) {
    if (object == nullptr)
        return;
    // The same test as in CreateObject, so each object goes back to the maker that built it.
    if (SURFACE_OBJECT_MAKERS::IsSurfaceKind(object->Kind()))
        GAME::Use<SURFACE_OBJECT_MAKERS>().RemoveObject(object);
    else
        GAME::Use<NETWORK_OBJECT_MAKERS>().RemoveObject(object);
}

void VNET::CreateClient(const std::uint8_t* number, const std::uint8_t* record) {
    NoteReceive();
    auto* client = new GAMER_CLIENT(U16(number));
    client->clientId = U32(number + 2);
    client->squadron = U16(record + 1);
    client->name = TextField(record + 3, 32);
    AddClient(client);
    // A client that AddClient did not attach has no session and no other owner, so it is freed
    // here.
    if (client->Session() == nullptr)
        delete client;
}

void VNET::DeleteClient(CLIENT* client) {
    delete client;
}

GAMER_CLIENT* VNET::GetGamerClient(int index) const {
    // The cast relies on CreateClient making every client a GAMER_CLIENT.
    return static_cast<GAMER_CLIENT*>(Client(index));
}

void VNET::SetObjectName(int number, const char* text) {
    if (number >= 0 && number < kMaxObjects)
        objectNames_[static_cast<std::size_t>(number)] = text != nullptr ? text : "";
}

const char* VNET::ObjectName(int number) const {
    // The pointer leads into the stored string and is good only until that name changes.
    return number >= 0 && number < kMaxObjects ? objectNames_[static_cast<std::size_t>(number)].c_str() : "";
}

void VNET::SendGame(const std::uint8_t* message, int length) {
    if (!stopSending_)
        Send(message, length);
}

int VNET::OnCallback(int command, void* data, std::int32_t length) {
    // An exception must not unwind into the library that made the call.
    try {
        return SESSION::OnCallback(command, data, length);
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Network notification %#x failed: %s\n", command, error.what());
    } catch (...) {
        DebugLogPrintf(nullptr, "Network notification %#x failed\n", command);
    }
    return 0;
}

}  // namespace NET
