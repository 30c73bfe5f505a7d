/*
 * Keeps one program-wide mission list in step with the four network events and tells the screens
 * about it. Each handler changes entries before it sends its relay, so a screen that reads the
 * list on receipt sees the new state. A full list sets textOnly, and that mode decides how later
 * changes are matched: by text alone, or by kind and mission id after a check of the player's
 * camp. The list takes events from MakeDynamicMissions until DestroyDynamicMissions unlinks and
 * frees it.
 */
#include "ui/missions/dynamic_missions.h"

#include <algorithm>
#include <memory>

namespace UI {
namespace {

DYNAMIC_MISSIONS::PILOT_CAMP& PilotCampSource() {
    static DYNAMIC_MISSIONS::PILOT_CAMP source = nullptr;
    return source;
}

std::unique_ptr<DYNAMIC_MISSIONS>& TheList() {
    static std::unique_ptr<DYNAMIC_MISSIONS> list;
    return list;
}

// The argument's type picks the ring, so a relay struct reaches only the receivers of that same
// struct.
template <class E>
void Relay(E event) {
    GAME::RECEIVER<E>::Send(event);
}

}  // namespace

void DYNAMIC_MISSIONS::SetPilotCamp(PILOT_CAMP pilotCamp) {
    PilotCampSource() = pilotCamp;
}

DYNAMIC_MISSIONS::DYNAMIC_MISSIONS() = default;

DYNAMIC_MISSIONS::~DYNAMIC_MISSIONS() = default;

// The null test comes first because no source is set until SetPilotCamp is called. Without a
// source or a pilot record the answer is false, so in id mode adds, deletes and changes are then
// dropped without a relay.
bool DYNAMIC_MISSIONS::OfPlayersCamp(int camp) const {
    int own = 0;
    const PILOT_CAMP source = PilotCampSource();
    return source != nullptr && source(&own) && own == camp;
}

// Replaces the whole list and takes the mode from the event; unlike OnAdd, it does not check the
// camp. The relay carries a pointer to the caller's event, so receivers must copy whatever they
// want to keep.
void DYNAMIC_MISSIONS::OnList(NET::EVENT_DYNAMIC_MISSIONS& event) {
    entries.clear();
    textOnly = event.full;
    for (const NET::MISSION_SHORT_INFO& item : event.missions) entries.push_back({item.a, item.b, item.name});
    Relay(EVENT_LOBBY_DYNAMIC_MISSIONS{&event});
}

void DYNAMIC_MISSIONS::OnAdd(const NET::DYNAMIC_MISSION_CHANGE& event) {
    if (textOnly != 0) {
        // Kind -1 marks the entry as text-only, and RemoveByText matches no other kind.
        entries.push_back({-1, -1, event.text});
        Relay(EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION{event.text, -1, -1});
    } else if (OfPlayersCamp(event.camp)) {
        entries.push_back({event.a, event.missionId, event.text});
        Relay(EVENT_LOBBY_ADD_ONE_DYNAMIC_MISSION{event.text, event.a, event.missionId});
    }
}

// The relay goes out even when no entry matched. The two modes send different structs, so a screen
// has to receive both to follow every delete.
void DYNAMIC_MISSIONS::OnDelete(const NET::DYNAMIC_MISSION_CHANGE& event) {
    if (textOnly != 0) {
        RemoveByText(event.text);
        Relay(EVENT_LOBBY_DELETE_ONE_DYNAMIC_EVENT{event.text});
    } else if (OfPlayersCamp(event.camp)) {
        RemoveById(event.a, event.missionId);
        Relay(EVENT_LOBBY_DELETE_ONE_DYNAMIC_MISSION{event.a, event.missionId});
    }
}

void DYNAMIC_MISSIONS::OnChange(const NET::DYNAMIC_MISSION_CHANGE& event) {
    if (textOnly != 0 || !OfPlayersCamp(event.camp))
        return;
    ReplaceText(event.a, event.missionId, event.text);
    Relay(EVENT_LOBBY_CHANGE_ONE_DYNAMIC_MISSION{event.text, event.a, event.missionId});
}

// The pointer leads into entries, so an add, a delete or a new full list can leave it dangling;
// use it at once.
const MISSIONS_STRUCT* DYNAMIC_MISSIONS::FindById(std::int32_t missionId) const {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [missionId](const MISSIONS_STRUCT& e) { return e.missionId == missionId; });
    return found != entries.end() ? &*found : nullptr;
}

MISSIONS_STRUCT* DYNAMIC_MISSIONS::FindEntry(std::int32_t kind, std::int32_t missionId) {
    auto found = std::find_if(entries.begin(), entries.end(), [kind, missionId](const MISSIONS_STRUCT& e) {
        return e.kind == kind && e.missionId == missionId;
    });
    return found != entries.end() ? &*found : nullptr;
}

void DYNAMIC_MISSIONS::RemoveByText(const std::string& text) {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&text](const MISSIONS_STRUCT& e) { return e.kind == -1 && e.text == text; });
    if (found != entries.end())
        entries.erase(found);
}

void DYNAMIC_MISSIONS::RemoveById(std::int32_t kind, std::int32_t missionId) {
    // The vector is contiguous, so pointer minus data() is the index: a match on the third entry
    // gives begin() + 2.
    if (MISSIONS_STRUCT* entry = FindEntry(kind, missionId))
        entries.erase(entries.begin() + (entry - entries.data()));
}

void DYNAMIC_MISSIONS::ReplaceText(std::int32_t kind, std::int32_t missionId, const std::string& text) {
    if (MISSIONS_STRUCT* entry = FindEntry(kind, missionId))
        entry->text = text;
}

void DYNAMIC_MISSIONS::DestroyReceivers() {
    GAME::RECEIVER<NET::EVENT_DYNAMIC_MISSIONS>::UnlinkReceiver();
    GAME::RECEIVER<NET::EVENT_ADD_ONE_DYNAMIC_MISSION>::UnlinkReceiver();
    GAME::RECEIVER<NET::EVENT_DELETE_ONE_DYNAMIC_MISSION>::UnlinkReceiver();
    GAME::RECEIVER<NET::EVENT_CHANGE_ONE_DYNAMIC_MISSION>::UnlinkReceiver();
    entries.clear();
}

DYNAMIC_MISSIONS* DynamicMissions() {
    return TheList().get();
}

DYNAMIC_MISSIONS& MakeDynamicMissions() {
    if (TheList() == nullptr)
        TheList() = std::make_unique<DYNAMIC_MISSIONS>();
    return *TheList();
}

void DestroyDynamicMissions() {
    if (TheList() == nullptr)
        return;
    // Unlinking comes before the reset, so no event can reach the list while it is being
    // destroyed.
    TheList()->DestroyReceivers();
    TheList().reset();
}

}  // namespace UI
