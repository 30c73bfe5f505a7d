#pragma once

// What the game client keeps of the lobby and the arena between messages:
// the remote players by client id, the squadron names, the pilot's name and
// squadron, the gag value, the arena-usable flag, the join marks and the
// mission objects the server announced.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace NET {

// A person in the arena as the chat, kill messages and side colours see him.
struct REMOTE_PLAYER {
    std::string name;
    std::int32_t clientId = 0;
    std::int32_t camp = -1;       // -1 none, 0-4 a camp
    std::int32_t sideGroup = -1;  // the camp's group, -1 without a camp
    std::int32_t shown = 1;       // 0: on the ignore list, lines not shown
    std::int32_t privilege = 0;
};

class REMOTE_PLAYER_TABLE {
public:
    REMOTE_PLAYER* Find(std::int32_t clientId) const {
        const auto found = players_.find(clientId);
        return found != players_.end() ? found->second.get() : nullptr;
    }
    REMOTE_PLAYER& Insert(std::unique_ptr<REMOTE_PLAYER> player) {
        auto& slot = players_[player->clientId];
        slot = std::move(player);
        return *slot;
    }
    void Remove(std::int32_t clientId) { players_.erase(clientId); }
    void Clear() { players_.clear(); }
    std::size_t Size() const { return players_.size(); }
    template <typename VISIT>
    void ForEach(VISIT visit) {
        for (auto& entry : players_) visit(*entry.second);
    }

private:
    std::map<std::int32_t, std::unique_ptr<REMOTE_PLAYER>> players_;
};

// A mission object the server announced (a group of ground units, a
// target): its id, number, side, name, state (0 .. 4) and position.
struct MISSION_OBJECT_RECORD {
    std::int32_t id = 0;
    std::int32_t number = 0;
    std::int32_t side = 0;
    std::string name;
    std::int32_t state = 0;
    float position[3] = {};
};

struct ARENA_STATE {
    REMOTE_PLAYER_TABLE players;
    bool playersChanged = false;
    // Appended to by every squadron name list; the readers take them.
    std::vector<std::pair<std::int32_t, std::string>> squadronNames;
    std::int32_t arenaUsable = 1;
    std::int32_t gag = 0;
    // The last shut-down announcement since the join (text 0: none): the
    // arena step raises it again once the arena's screens are open.
    std::int32_t shutDownText = 0;
    std::string shutDownArgument;
    std::int32_t pilotSquadron = 0;
    std::string pilotName;
    bool justJoined = false;
    // The game time the own statistics last arrived.
    std::uint32_t lastStatisticsTime = 0;
    bool gameDefinitionCurrent = false;
    // Counts the player tables (message 96) read; the mission's join waits
    // for one after its start.
    std::uint32_t playerTables = 0;
    std::string lastChatSender;
    // The mission objects the server announced.
    std::vector<MISSION_OBJECT_RECORD> missionObjects;
    const MISSION_OBJECT_RECORD* FindMissionObject(std::int32_t id) const {
        for (const MISSION_OBJECT_RECORD& record : missionObjects)
            if (record.id == id)
                return &record;
        return nullptr;
    }
    // The AI host's cargo deliveries are numbered modulo 32768.
    int deliverySequence = 0;
    int NextDeliverySequence() {
        const int sequence = deliverySequence;
        deliverySequence = (deliverySequence + 1) % 32768;
        return sequence;
    }
};

}  // namespace NET
