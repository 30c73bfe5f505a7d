#pragma once

// VNET, the game's network client: the session's game messages (codes 20
// and above) dispatched through a 256-entry handler table filled by two
// handler sets (normal player or AI host), the creator of clients and
// objects the server announces, the connection's progress, loss and server
// texts, and the program-wide network state.

#include <cstdint>
#include <string>
#include <vector>

#include "net/client/arena_state.h"
#include "net/client/batches.h"
#include "net/client/gamer_client.h"
#include "net/client/score_requests.h"
#include "net/session/session.h"

namespace NET {

class VNET : public SESSION, public OBJECT_CLIENT_CREATOR {
public:
    using HANDLER = void (*)(VNET& client, const std::uint8_t* message, int length);
    static constexpr int kLostTextSize = 1024;
    static constexpr int kLostConnectionText = 176;
    static constexpr int kWaitBoxDelay = 2000;

    struct OPTIONS {
        bool aiHost = false;
        int packetsPerSecond = 4;  // 1 to 15
        bool notImportant = false;
        // Off ("/NoCoordPack"): a flying frame's coordinate and state
        // messages leave one by one instead of in the frame's bundle.
        bool coordinatePacking = true;
        std::string libraryFolder;
    };

    VNET(LIBRARY& library, const OPTIONS& options);
    ~VNET() override;

    // The one game client while connected (null otherwise).
    static VNET* Instance();
    // Makes the client and connects; null (nothing left behind) on failure.
    static VNET* StartClient(LIBRARY& library, const OPTIONS& options);
    // Reset, close and delete the client.
    static void StopClient();

    void Reset();
    void InstallHandlers();
    void InstallModeHandlers();
    HANDLER Handler(int code) const;
    void SetHandler(int code, HANDLER handler);

    void OnGameMessage(const std::uint8_t* message, int length) override;
    int GetCoordRecordLength(const std::uint8_t* entry, int available) override;
    int OnConnectionNotification(int state) override;
    void OnConnectionLost(int reason, const std::uint8_t* text, int length) override;
    void OnServerText(const std::uint8_t* text, int length) override;
    void OnScoreUpdateBegin(float a, float b) override;
    void OnScoreUpdateEnd(float a, float b) override;

    OBJECT* CreateObject(const std::uint8_t* numbers, const std::uint8_t* record) override;
    void DeleteObject(OBJECT* object) override;
    void CreateClient(const std::uint8_t* number, const std::uint8_t* record) override;
    void DeleteClient(CLIENT* client) override;

    GAMER_CLIENT* GetGamerClient(int index) const;
    OBJECT* GetObject(int number) const { return Object(number); }
    void SetObjectName(int number, const char* text);
    const char* ObjectName(int number) const;

    // Sends unless the connection was lost.
    void SendGame(const std::uint8_t* message, int length);

    bool AiHost() const { return aiHost_; }
    bool StopSending() const { return stopSending_; }
    bool ServerTextFlag() const { return serverTextFlag_; }
    std::uint32_t LastReceiveTime() const { return lastReceive_; }
    std::int32_t GameAccepted() const { return gameAccepted_; }
    void SetGameAccepted(std::int32_t accepted) { gameAccepted_ = accepted; }
    int LobbyPlayerIndex() const { return lobbyIndex_; }
    int ArenaPlayerIndex() const { return arenaIndex_; }
    int PlayerIdSlot() const { return playerIdSlot_; }
    void SetPlayerIdSlot(int value) { playerIdSlot_ = value; }

    // The lobby record of message 218: index, the pay-arena permission, the
    // privilege level (bit 1 spares the rank question; any bit: privileged)
    // and, in the longer form, two durations in seconds the pilot chooser
    // shows once as a notice.
    struct LOBBY_RECORD {
        std::int32_t valueB = 0;  // the pay-arena permission
        bool privileged = false;
        std::int32_t privilegeLevel = 0;
        std::int32_t noticeSeconds[2] = {0, 0};
    };
    const LOBBY_RECORD& Lobby() const { return lobby_; }
    // The notice's duration (which: 0 or 1); the chooser clears it once shown.
    std::int32_t& NoticeSeconds(int which) { return lobby_.noticeSeconds[which != 0 ? 1 : 0]; }
    void StoreLobbyRecord(const std::uint8_t* message, int length);

    // The keep-alive: while due (millisecond clock, 0 off), message 67 goes
    // once a second. PollKeepAlive first flushes the packed frame traffic.
    void PollKeepAlive();
    // Opens the frame bundle (unless packing is off) for a flying frame's
    // sends; PollKeepAlive sends it.
    void OpenFrameBundle();
    void ArmKeepAlive();
    void StopKeepAlive() { keepAliveDue_ = 0; }
    std::uint32_t KeepAliveDue() const { return keepAliveDue_; }
    // Tells the lobby the arena was left and re-arms the keep-alive.
    void SendCode64();
    // Asks to join the arena of the game id (negated for the AI host) under
    // the pilot's name (at most 31 characters) and squadron; the arena index
    // is -2 (pending) until message 201 answers.
    void SendCode200(const char* pilotName, std::int32_t gameId, int squadronId);
    // Message 201: the join's answer (a negative index is a refusal).
    void OnJoinConfirm(const std::uint8_t* message, int length);
    // Notes the millisecond clock as the last receive time.
    void NoteReceive();

    // The lobby and arena state kept between messages.
    ARENA_STATE& Arena() { return arena_; }
    // The batched traffic of the arena.
    GAME_BATCHES& Batches() { return batches_; }
    // The statistics request score updates schedule.
    SCORE_REQUESTS& ScoreRequests() { return scores_; }
    // Clears what belongs to one arena (batches, due times, the world's
    // arena tables), marks the arena as just joined and re-arms the keep-alive.
    void ResetArenaState();

    // Requests of the lobby and arena screens (nothing leaves after the
    // connection is lost). Texts are cut to fit their fields with a zero.
    void SendCode(int code);
    void SendCodeValue(int code, std::int32_t value);
    void SendLobbyChat(const char* text);
    void SendSquadronJoin(std::int32_t squadronId, const char* password);
    void SendSquadronQuit();
    void SendCode213(std::int32_t arenaId);
    // 216 (password) or 223 (motto): the old and the new text.
    void SendSquadronTexts(int code, std::int32_t squadronId, const char* oldText, const char* newText);
    void SendRemoveMember(std::int32_t squadronId, const char* name);
    void SendCode220(int value, const char* arenaName, const std::uint8_t* definition, int length);
    // 226 (create), 227 (delete) or 228 (select) a pilot name.
    void SendPilotName(int code, const char* name);
    void SendCode229(std::int32_t a, std::int32_t b);
    void SendCode231(const char* oldName, const char* newName);
    void SendCode58(const std::uint8_t* planeTypes, int count);
    void SendCode61();
    void SendCode68(int value);

    // Chat, texts, statistics and administration.
    void SendChat(int channel, const char* text);
    void SendPlayerText(int value, const char* text);
    void SendCode66Text(const char* text, int camp);
    void SendCode121Text(const char* text, int value, int camp);
    void SendCode25(std::int32_t clientId, int arenaIndex);
    // Drops the other clients' objects gone stale: with a position, those
    // beyond the information range of it; without one (at most every 5 s),
    // those not updated for 25 s.
    void DropStaleRemoteObjects(const float* position);
    // Removes a copy the server announced (the stale sweep's drop, message
    // 80): deleted as the session deletes an object (a plane's copy with its
    // plane), the session telling the server; false for an unknown number
    // and for this client's own objects, which stay.
    bool RemoveRemoteObject(int number);
    // 85 (ban) or 86 (gag) a pilot. The server must check the sender's
    // rights: the privilege flag only decides which commands are offered.
    void SendAdminCommand(int code, const char* pilotName, std::int32_t value, std::int32_t duration);
    // The GAMER_CLIENT of the arena player index that is ours, if any.
    GAMER_CLIENT* OwnGamerClient() const;

protected:
    // The library's callback inside a guard: a C++ exception is written to
    // the message log and the callback answers 0.
    int OnCallback(int command, void* data, std::int32_t length) override;

private:
    bool aiHost_;
    bool coordinatePacking_;
    bool stopSending_ = false;
    bool serverTextFlag_ = false;
    std::uint32_t lastReceive_ = 0;
    std::uint32_t waitStart_ = 0;
    std::uint32_t waitSeconds_ = 0;
    std::int32_t gameAccepted_ = -1;
    int lobbyIndex_ = -2;
    int playerIdSlot_ = -1;
    int arenaIndex_ = -1;
    std::uint32_t keepAliveDue_ = 0;
    std::uint32_t staleSweepDue_ = 0;
    LOBBY_RECORD lobby_;
    ARENA_STATE arena_;
    GAME_BATCHES batches_{*this};
    SCORE_REQUESTS scores_{*this};
    std::vector<std::string> objectNames_;
};

// An AI plane's "(n)" number rewritten with its object number: only when
// the character after '(' is a digit.
std::string RenumberAiName(const std::string& name, int number);

}  // namespace NET
