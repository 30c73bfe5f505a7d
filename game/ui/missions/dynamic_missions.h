#pragma once

// The arena's dynamic missions for every screen: one program-wide list that
// takes the game client's four mission events, keeps or drops each change by
// its mode and the player's camp, and relays it to the open screens as the
// EVENT_LOBBY_*_DYNAMIC_* events. Text-only mode (after message 49) keeps
// plain texts of every camp; id mode (after message 103) keeps missions with
// kind and id of the player's camp only.

#include <cstdint>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "net/client/arena_events.h"

namespace UI {

struct MISSIONS_STRUCT {
    std::int32_t kind = -1;  // -1 for a text-only entry; 1 offensive
    std::int32_t missionId = -1;
    std::string text;
};

// The relays the screens receive.
struct EVENT_LOBBY_DYNAMIC_MISSIONS {
    const NET::EVENT_DYNAMIC_MISSIONS* received = nullptr;
};
struct EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION {
    std::string text;
    std::int32_t kind = -1;
    std::int32_t missionId = -1;
};
struct EVENT_LOBBY_CHANGE_ONE_DYNAMIC_MISSION {
    std::string text;
    std::int32_t kind = -1;
    std::int32_t missionId = -1;
};
struct EVENT_LOBBY_DELETE_ONE_DYNAMIC_MISSION {
    std::int32_t kind = -1;
    std::int32_t missionId = -1;
};
struct EVENT_LOBBY_DELETE_ONE_DYNAMIC_EVENT {
    std::string text;
};

class DYNAMIC_MISSIONS : private GAME::RECEIVER<NET::EVENT_DYNAMIC_MISSIONS>,
                         private GAME::RECEIVER<NET::EVENT_ADD_ONE_DYNAMIC_MISSION>,
                         private GAME::RECEIVER<NET::EVENT_DELETE_ONE_DYNAMIC_MISSION>,
                         private GAME::RECEIVER<NET::EVENT_CHANGE_ONE_DYNAMIC_MISSION> {
public:
    // The camp of the current pilot record; false when there is none.
    using PILOT_CAMP = bool (*)(int* camp);
    static void SetPilotCamp(PILOT_CAMP pilotCamp);

    DYNAMIC_MISSIONS();
    ~DYNAMIC_MISSIONS() override;

    void OnList(NET::EVENT_DYNAMIC_MISSIONS& event);
    void OnAdd(const NET::DYNAMIC_MISSION_CHANGE& event);
    void OnDelete(const NET::DYNAMIC_MISSION_CHANGE& event);
    void OnChange(const NET::DYNAMIC_MISSION_CHANGE& event);

    // The entry at index; callers keep index below Count().
    const MISSIONS_STRUCT& GetMission(int index) const { return entries[static_cast<std::size_t>(index)]; }
    int Count() const { return static_cast<int>(entries.size()); }
    // The first entry with that mission id, null when none.
    const MISSIONS_STRUCT* FindById(std::int32_t missionId) const;
    // Each acts on the first matching entry and does nothing without one.
    void RemoveByText(const std::string& text);
    void RemoveById(std::int32_t kind, std::int32_t missionId);
    void ReplaceText(std::int32_t kind, std::int32_t missionId, const std::string& text);
    // Unlinks the four receivers and frees the entries.
    void DestroyReceivers();

    std::vector<MISSIONS_STRUCT> entries;
    int textOnly = 1;

private:
    void Receive(NET::EVENT_DYNAMIC_MISSIONS& event) override { OnList(event); }
    void Receive(NET::EVENT_ADD_ONE_DYNAMIC_MISSION& event) override { OnAdd(event); }
    void Receive(NET::EVENT_DELETE_ONE_DYNAMIC_MISSION& event) override { OnDelete(event); }
    void Receive(NET::EVENT_CHANGE_ONE_DYNAMIC_MISSION& event) override { OnChange(event); }
    bool OfPlayersCamp(int camp) const;
    MISSIONS_STRUCT* FindEntry(std::int32_t kind, std::int32_t missionId);
};

// The one list, null when none.
DYNAMIC_MISSIONS* DynamicMissions();
// Makes the list when there is none (the frames and the in-flight menu).
DYNAMIC_MISSIONS& MakeDynamicMissions();
// Destroys the list when there is one (leaving the mission, the lobby, the end).
void DestroyDynamicMissions();

}  // namespace UI
