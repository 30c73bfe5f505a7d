// The server's picture of the world: camp states, mission groups, map
// tables, ships, craters, scenes, airfields, dynamic missions, mission
// scripts and the mission's end, decoded here and handed to the world.
// Records are read only while whole inside the message; sector and scene
// indices are checked before use.

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "base/packed_positions.h"
#include "core/base/debug_log.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_handlers.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/world_messages.h"

namespace NET {

namespace {

// One packed 16-bit word, two bytes, two points of two 16-bit coordinates and a 16-bit group: 2 +
// 2 + 8 + 2 = 14.
constexpr int kMissionGroupRecord = 14;

WORLD_MESSAGES& World() {
    return GAME::Use<WORLD_MESSAGES>();
}

std::int32_t I32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(U32(at));
}

float F32(const std::uint8_t* at) {
    const std::uint32_t bits = U32(at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Sign-extends a field of the given width: flipping the sign bit and subtracting it maps the upper
// half to negatives. With width 10, 0x3FF becomes 0x1FF - 0x200 = -1, and 5 stays 5. Bits above
// the width must already be masked off.
std::int32_t Signed(std::uint32_t bits, int width) {
    const std::uint32_t sign = 1u << (width - 1);
    return static_cast<std::int32_t>((bits ^ sign) - sign);
}

bool SceneIndexValid(int scene) {
    return scene >= 0 && scene < World().SceneCount();
}

// Raises the mission's end and asks for the exit while a mission runs; the
// client keeps it for the arena's screens still to open.
void ShutDown(VNET& client, int textNumber, const std::string& argument, int exitFlag, int showFlag) {
    // The text and argument are stored before the event is raised, so its receivers already find
    // them in the arena state. Both steps happen even when no mission runs; only the exit request
    // depends on that.
    client.Arena().shutDownText = textNumber;
    client.Arena().shutDownArgument = argument;
    EVENT_MISSION_SHUT_DOWN event{textNumber, argument};
    Raise(event);
    if (GAME::Use<ARENA_SCREENS>().MissionRunning())
        World().RequestShutDown(textNumber, argument, exitFlag, showFlag);
}

}  // namespace

// Unpacks one record and does no length check, so the caller must guarantee 14 readable bytes. The
// first word holds five fields from the top: 4 bits of size, then four of 3 bits. For example
// 0x3A51 gives size 3 (sizeClass 6), kind 5, subKind 1 and values 2 and 1. Size 15 is the
// exception and becomes -1 instead of 30.
WORLD_MESSAGES::MISSION_GROUP UnpackMissionGroup(const std::uint8_t* record) {
    WORLD_MESSAGES::MISSION_GROUP group;
    const std::uint16_t word = U16(record);
    const int size = word >> 12;
    group.sizeClass = size == 15 ? -1 : 2 * size;
    group.kind = (word >> 9) & 7;
    group.subKind = (word >> 6) & 7;
    group.values[0] = (word >> 3) & 7;
    group.values[1] = word & 7;
    group.type = record[2];
    group.second = record[3];
    for (int point = 0; point < 2; ++point)
        for (int axis = 0; axis < 2; ++axis) {
            const auto value = static_cast<std::int16_t>(U16(record + 4 + 4 * point + 2 * axis));
            // Coordinates are signed steps of 10.24 units: a raw 100 becomes 102400 * 0.01 = 1024.
            // The product is formed as int, which holds it for the full 16-bit range.
            group.points[point][axis] = static_cast<float>(value * 1024) * 0.01f;
        }
    group.group = U16(record + 12);
    return group;
}

// Accepts only ASCII letters, digits, underscore, dot and hyphen. Path separators, drive colons
// and spaces therefore fail, and a name containing two dots in a row is refused even though single
// dots are allowed.
bool IsMissionScriptName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '.' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

namespace {

// 26: the mission groups of the map, rebuilt whole.
void OnMissionGroups(VNET&, const std::uint8_t* message, int length) {
    std::vector<WORLD_MESSAGES::MISSION_GROUP> groups;
    // The bound admits a record only if its last byte is inside the message: length 29 yields
    // records at 1 and 15, length 28 only the first. With no whole record the empty list is still
    // handed on and replaces the groups.
    for (int at = 1; at + kMissionGroupRecord <= length; at += kMissionGroupRecord)
        groups.push_back(UnpackMissionGroup(message + at));
    World().SetMissionGroups(groups.data(), static_cast<int>(groups.size()));
}

void OnMapMarker(VNET&, const std::uint8_t* message, int length) {
    // Code, marker byte and a 7-byte coarse position make 9 bytes. A marker byte of 255 is passed
    // on as -1.
    if (length < 9)
        return;
    float position[3];
    GAME::UnpackPositionCoarse(message + 2, position);
    World().SetMapMarker(message[1] == 255 ? -1 : message[1], position);
}

void OnGameDefinition(VNET& client, const std::uint8_t* message, int length) {
    World().SetGameDefinition(message + 1, length - 1);
    client.Arena().gameDefinitionCurrent = true;
}

// 38 (AI host): a scene attacked or defended, for the mission scripts.
void OnSceneScriptEvent(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5 || !client.AiHost() || !World().ScenesLoaded())
        return;
    const int event = message[1];
    const int scene = U16(message + 3);
    // Only events 1 and 2 are forwarded, and the scene index from bytes 3 and 4 must exist in the
    // loaded world.
    if ((event != 1 && event != 2) || !SceneIndexValid(scene))
        return;
    MESSAGE_READER reader(message, length, 5);
    std::string text = reader.Rest();
    // The text is whatever follows the 5-byte header; when it is empty, "AI" takes its place.
    World().SceneScriptEvent(event, message[2], scene, text.empty() ? "AI" : text);
}

bool CampValid(int camp) {
    return camp >= 0 && camp < WORLD_MESSAGES::kCamps;
}

// Copies count little words from the message into the camp's table, starting at word first.
// Nothing is checked here: the caller must have validated the camp and the message length, and
// count must not exceed kCampWords, the size of the local array.
void SetWords(int camp, int first, const std::uint8_t* at, int count) {
    std::int32_t words[WORLD_MESSAGES::kCampWords];
    for (int i = 0; i < count; ++i) words[i] = I32(at + 4 * i);
    World().SetCampWords(camp, first, words, count);
}

// Writes a single camp word, 1 unless told otherwise. The camp handlers below use it after storing
// their data to flag which groups of words have arrived.
void SetMark(int camp, int word, std::int32_t value = 1) {
    World().SetCampWords(camp, word, &value, 1);
}

void OnCampProduction(VNET&, const std::uint8_t* message, int length) {
    // The three blocks end at byte 30 + 3 * 4 = 42, hence the minimum length. Bytes 26 to 29 are
    // not read; the matching word 30 is set to 0 instead, and word 38 is marked.
    if (length < 42 || !CampValid(message[1]))
        return;
    const int camp = message[1];
    SetWords(camp, 24, message + 2, 3);
    SetWords(camp, 27, message + 14, 3);
    SetWords(camp, 31, message + 30, 3);
    SetMark(camp, 30, 0);
    SetMark(camp, 38);
}

void OnCampState(VNET&, const std::uint8_t* message, int length) {
    // 22 words from byte 2, two from byte 90 and one from byte 98 end exactly at 102. The last one
    // lands in word 36, away from the others, because words 24 to 35 are left untouched here.
    if (length < 102 || !CampValid(message[1]))
        return;
    const int camp = message[1];
    SetWords(camp, 0, message + 2, 22);
    SetWords(camp, 22, message + 90, 2);
    SetWords(camp, 36, message + 98, 1);
    SetMark(camp, 37);
    SetMark(camp, 39);
}

void OnCampTotals(VNET&, const std::uint8_t* message, int length) {
    if (length < 62 || !CampValid(message[1]))
        return;
    const int camp = message[1];
    // Fifteen words from byte 2 fill words 22 to 36 in one run, ending at byte 62. That range
    // overlaps what OnCampProduction and OnCampState store, so the latest message wins.
    SetWords(camp, 22, message + 2, 15);
    SetMark(camp, 38);
    SetMark(camp, 39);
}

void OnSceneCaptured(VNET&, const std::uint8_t* message, int length) {
    if (length < 4 || !World().ScenesLoaded() || !SceneIndexValid(U16(message + 1)))
        return;
    World().SceneCaptured(U16(message + 1), message[3]);
}

void OnSceneStates(VNET& client, const std::uint8_t* message, int length) {
    // The AI host skips the message and keeps its own scene states.
    if (!client.AiHost())
        World().SetSceneStates(message + 1, length - 1);
}

void OnCampWon(VNET& client, const std::uint8_t* message, int length) {
    // Once an exit has been requested a win no longer changes the end text; OnPlayerWon and
    // OnMissionEndFlag apply the same test.
    if (length < 2 || World().MissionExitRequested())
        return;
    ShutDown(client, 143, World().CampTitle(message[1]), 1, 0);
}

void OnPlayerWon(VNET& client, const std::uint8_t* message, int length) {
    if (length < 3 || World().MissionExitRequested())
        return;
    // Read as signed so that 0xFFFF becomes -1, the case with no winner index, where LastIsWinner
    // picks between two texts.
    const auto index = static_cast<std::int16_t>(U16(message + 1));
    if (index == -1) {
        ShutDown(client, World().LastIsWinner() ? 144 : 235, "", 1, 0);
        return;
    }
    // The index comes from the message, so it is range-checked before the lookup. An index out of
    // range and an empty client slot both end in text 146, which carries no name.
    const GAMER_CLIENT* gamer =
        index >= 0 && index < VNET::kMaxClients ? client.GetGamerClient(index) : nullptr;
    if (gamer != nullptr)
        ShutDown(client, 145, gamer->name, 1, 0);
    else
        ShutDown(client, 146, "", 1, 0);
}

void OnDynamicMissionNames(VNET&, const std::uint8_t* message, int length) {
    EVENT_DYNAMIC_MISSIONS event;
    // Marks this list as full, unlike the one from OnDynamicMissionList, which leaves the flag at
    // its default.
    event.full = 1;
    MESSAGE_READER reader(message, length);
    MISSION_SHORT_INFO mission;
    while (reader.Text(mission.name)) event.missions.push_back(mission);
    Raise(event);
}

void OnDynamicMissionList(VNET&, const std::uint8_t* message, int length) {
    EVENT_DYNAMIC_MISSIONS event;
    MESSAGE_READER reader(message, length);
    MISSION_SHORT_INFO mission;
    // Records of an 8-bit type, a 32-bit id and a zero-terminated text; one
    // that would run past the end ends the list.
    while (reader.Byte(mission.a) && reader.Long(mission.b) && reader.Text(mission.name))
        event.missions.push_back(mission);
    Raise(event);
}

void OnDynamicMission(VNET&, const std::uint8_t* message, int length) {
    if (length < 8)
        return;
    DYNAMIC_MISSION_CHANGE change;
    change.a = message[2];
    change.camp = message[3];
    change.missionId = I32(message + 4);
    MESSAGE_READER reader(message, length, 8);
    change.text = reader.Rest();
    // Byte 1 selects the action: 0 deletes, 1 adds, 2 changes, and other values are ignored. All
    // three share the same decoded change, with the id at byte 4 and the text from byte 8 on.
    switch (message[1]) {
        case 0: {
            EVENT_DELETE_ONE_DYNAMIC_MISSION event{change};
            Raise(event);
            break;
        }
        case 1: {
            EVENT_ADD_ONE_DYNAMIC_MISSION event{change};
            Raise(event);
            ARENA_SCREENS& screens = GAME::Use<ARENA_SCREENS>();
            // Only a new mission of the plane's own camp is announced in chat and log; a negative
            // PlaneCamp means there is no camp to match.
            if (screens.PlaneCamp() >= 0 && screens.PlaneCamp() == change.camp) {
                EVENT_DLG_CHAT chat{nullptr, -1, change.text.c_str(), nullptr};
                // The chat event borrows the text's characters from change, so a receiver that
                // keeps them past the Raise call needs its own copy.
                Raise(chat);
                screens.LogLine(change.text.c_str(), ARENA_SCREENS::kOwnColour, 1);
            }
            break;
        }
        case 2: {
            EVENT_CHANGE_ONE_DYNAMIC_MISSION event{change};
            Raise(event);
            break;
        }
        default:
            break;
    }
}

// 52: the craters of one of the 4096 sectors.
void OnCraters(VNET&, const std::uint8_t* message, int length) {
    if (length < 7)
        return;
    const int sector = U16(message + 1);
    // The 16-bit sector can exceed the table, so it is checked before anything is replaced.
    if (sector >= WORLD_MESSAGES::kCraterSectors)
        return;
    std::vector<std::uint32_t> words;
    // Crater words start after the sector and a 32-bit value, at byte 7. A message of exactly 7
    // bytes is valid and replaces the sector's craters with an empty list.
    for (int at = 7; at + 4 <= length; at += 4) words.push_back(U32(message + at));
    World().ReplaceCraters(sector, U32(message + 3), words.data(), static_cast<int>(words.size()));
}

void OnFloatAirfieldGone(VNET&, const std::uint8_t* message, int length) {
    if (length >= 2)
        World().DeleteFloatAirfield(message[1]);
}

void OnSceneServerState(VNET&, const std::uint8_t* message, int length) {
    if (length < 4 || !World().ScenesLoaded() || !SceneIndexValid(U16(message + 1)))
        return;
    World().SetSceneServerState(U16(message + 1), message[3]);
}

// 57: friendly objects around an origin, one 32-bit word each.
void OnFriendlyObjects(VNET&, const std::uint8_t* message, int length) {
    if (length < 9)
        return;
    const float originX = F32(message + 1);
    const float originY = F32(message + 5);
    std::vector<WORLD_MESSAGES::MAP_ENTRY> entries;
    for (int at = 9; at + 4 <= length; at += 4) {
        // From the top: 3 bits of camp, 1 flag bit, 10 bits each of signed x and y, and 8 bits of
        // height. An x field of 0x3FF is -1 and lies 64 units below originX; offsets run from
        // -32768 to 32704. Height is unsigned in steps of 16, so 4080 is the largest.
        const std::uint32_t word = U32(message + at);
        WORLD_MESSAGES::MAP_ENTRY entry;
        entry.flag = (word >> 28) & 1;
        entry.camp = static_cast<std::int32_t>(word >> 29);
        entry.position[0] = static_cast<float>(Signed((word >> 18) & 0x3FF, 10) * 64) + originX;
        entry.position[1] = static_cast<float>(Signed((word >> 8) & 0x3FF, 10) * 64) + originY;
        entry.position[2] = static_cast<float>((word & 0xFF) * 16);
        entries.push_back(entry);
    }
    World().SetFriendlyObjects(entries.data(), static_cast<int>(entries.size()));
}

// 65: the ships' and floating airfields' places; nothing without a record.
void OnShipPlaces(VNET&, const std::uint8_t* message, int length) {
    // 11 bytes are the code and one 10-byte record; a shorter message leaves the placed ships as
    // they are instead of clearing them.
    if (length < 11 || !World().WorldLoaded())
        return;
    std::vector<WORLD_MESSAGES::SHIP_PLACE> ships;
    for (int at = 1; at + 10 <= length; at += 10) {
        WORLD_MESSAGES::SHIP_PLACE ship;
        ship.shipType = message[at];
        ship.airfield = message[at + 1];
        // Camp and state share this byte: 0x13 gives camp 3 from the low three bits and state 1
        // from bit 4.
        ship.camp = message[at + 2] & 7;
        ship.state = (message[at + 2] >> 4) & 1;
        ship.heading = message[at + 3];
        ship.object = U16(message + at + 4);
        // Positions are signed 16-bit steps of 16 units, so the cast to int16_t must come before
        // the multiplication or negative places would turn into large positive ones.
        ship.x = static_cast<float>(static_cast<std::int16_t>(U16(message + at + 6)) * 16);
        ship.y = static_cast<float>(static_cast<std::int16_t>(U16(message + at + 8)) * 16);
        ships.push_back(ship);
    }
    World().PlaceShips(ships.data(), static_cast<int>(ships.size()));
}

void OnObjectStates(VNET&, const std::uint8_t* message, int length) {
    // States take 3 bytes each and a trailing partial one is not counted: length 12 gives 11 / 3 =
    // 3.
    const int count = (length - 1) / 3;
    World().ApplyObjectStates(message + 1, count);
    // The event points into the message buffer, so its receivers must use the data before Raise
    // returns.
    EVENT_SCENE_TAG_MESSAGE event{count, message + 1};
    Raise(event);
}

// 70: the map's object places, packed in 6 bytes each.
void OnObjectPlaces(VNET&, const std::uint8_t* message, int length) {
    std::vector<WORLD_MESSAGES::MAP_ENTRY> entries;
    for (int at = 1; at + 6 <= length; at += 6) {
        const std::uint32_t word = U32(message + at);
        WORLD_MESSAGES::MAP_ENTRY entry;
        // X is the word's top 14 bits; shifting the signed value right extends its sign, so no
        // call to Signed is needed. Y sits in the middle at bits 4 to 17 and does need one.
        entry.position[0] = static_cast<float>((static_cast<std::int32_t>(word) >> 18) * 32);
        entry.position[1] = static_cast<float>(Signed((word >> 4) & 0x3FFF, 14) * 32);
        // Bit 0 of the word is the ninth height bit above byte 5: with the bit set and a byte of 4
        // the height is (256 + 4) * 16 = 4160.
        entry.position[2] = static_cast<float>(((word & 1) * 256 + message[at + 5]) * 16);
        entry.camp = static_cast<std::int32_t>((word >> 1) & 7);
        entry.key = message[at + 4];
        entries.push_back(entry);
    }
    World().SetObjectPlaces(entries.data(), static_cast<int>(entries.size()));
}

// 71 (AI host): the production of the asked scenes, answered with the
// request's header and a 41-byte record for each scene that produces.
void AnswerSceneProduction(VNET& client, const std::uint8_t* message, int length) {
    constexpr int kHeader = 7;
    constexpr int kRecord = 41;
    if (length < kHeader || !World().ScenesLoaded())
        return;
    // The answer starts with the request's own 7 header bytes, code included, which lets
    // OnSceneProduction on the receiving side skip the same 7 bytes.
    std::vector<std::uint8_t> answer(message, message + kHeader);
    for (int at = kHeader; at + 2 <= length; at += 2) {
        const int scene = U16(message + at);
        float values[9];
        int percents[3];
        // An unknown scene, or one without a production summary, is left out, so the records need
        // not line up with the request. Each record therefore carries its scene index.
        if (!SceneIndexValid(scene) || !World().SceneProductionSummary(scene, values, percents))
            continue;
        std::uint8_t record[kRecord];
        PutU16(record, static_cast<std::uint32_t>(scene));
        // Nine floats go out as their raw bits in bytes 2 to 37, followed by three percentages in
        // bytes 38 to 40, which fills the 41 bytes.
        for (int i = 0; i < 9; ++i) PutU32(record + 2 + 4 * i, std::bit_cast<std::uint32_t>(values[i]));
        for (int i = 0; i < 3; ++i) record[38 + i] = static_cast<std::uint8_t>(percents[i]);
        answer.insert(answer.end(), record, record + kRecord);
    }
    // When no scene qualified the answer is still just the header, and nothing is sent.
    if (static_cast<int>(answer.size()) > kHeader)
        client.SendGame(answer.data(), static_cast<int>(answer.size()));
}

// 71: the answer to the map's production request; the AI host computes it.
void OnSceneProduction(VNET& client, const std::uint8_t* message, int length) {
    // The same code means a question to the AI host and an answer to everybody else, so the role
    // decides how the bytes are read.
    if (client.AiHost()) {
        AnswerSceneProduction(client, message, length);
        return;
    }
    if (length < 7)
        return;
    // Only whole records count: length 89 gives 82 / 41 = 2. The event borrows the message's
    // memory for the duration of Raise.
    EVENT_SCENE_TAG_PRODUCTION_MESSAGE event{(length - 7) / 41, message + 7};
    Raise(event);
}

// 105 (AI host): a player's dropped cargo handed to the scenes in range;
// the server hears how many drops were taken and where the rest goes: a
// producing scene nearby (kept until the server answers) or refused.
void OnCargoCheck(VNET& client, const std::uint8_t* message, int length) {
    constexpr int kRecord = 10;
    if (length < 3 || !client.AiHost())
        return;
    const int count = (length - 3) / kRecord;
    std::vector<float> positions(static_cast<std::size_t>(count) * 3);
    int handed = 0;
    int left[3] = {};  // by resource kind
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* record = message + 3 + i * kRecord;
        float* position = positions.data() + i * 3;
        GAME::UnpackPositionCoarse(record, position);
        // The three amounts follow the 7-byte position in reverse order, so the record's last byte
        // is kind 0.
        int amounts[3] = {record[9], record[8], record[7]};
        if (World().DeliverCargo(position, amounts))
            ++handed;
        // The amounts are summed after DeliverCargo has run, so left collects what the array holds
        // after the call, not what the record said.
        for (int kind = 0; kind < 3; ++kind) left[kind] += amounts[kind];
    }
    // The count of taken drops is reported only when at least one was not taken. This is
    // independent of the leftovers handled below.
    if (handed < count) {
        const std::uint8_t taken[5] = {108, message[1], message[2], static_cast<std::uint8_t>(count),
                                       static_cast<std::uint8_t>(handed)};
        client.SendGame(taken, sizeof taken);
    }
    if (left[0] == 0 && left[1] == 0 && left[2] == 0)
        return;
    const int scene = World().NearestProductionScene(positions.data(), count);
    if (scene < 0) {
        std::uint8_t refused[9] = {107, message[1], message[2]};
        // Leftovers are written negated and with kind 2 first, matching the record's reversed
        // order. A leftover of 12 is sent as -12, which is 0xFFF4 in 16 bits.
        for (int kind = 2, at = 3; kind >= 0; --kind, at += 2)
            PutU16(refused + at, static_cast<std::uint32_t>(-left[kind]));
        client.SendGame(refused, sizeof refused);
        return;
    }
    int percents[3];
    World().DeliveryPercentages(percents);
    long long value = 0;
    // Each kind is divided by 100 on its own, so fractions are lost per kind: 50 percent of 5
    // counts as 2. The wide type keeps the product from overflowing.
    for (int kind = 0; kind < 3; ++kind) value += static_cast<long long>(percents[kind]) * left[kind] / 100;
    WORLD_MESSAGES::CARGO_DELIVERY delivery;
    delivery.sequence = client.Arena().NextDeliverySequence();
    delivery.arenaIndex = U16(message + 1);
    delivery.scene = scene;
    // Clamped to 0..65535 because the offer carries the value in 16 bits; the remembered delivery
    // gets the same clamped number.
    delivery.value = static_cast<int>(value < 0 ? 0 : value > 65535 ? 65535 : value);
    for (int kind = 0; kind < 3; ++kind) delivery.amounts[kind] = left[kind];
    std::uint8_t offer[7] = {118};
    PutU16(offer + 1, static_cast<std::uint32_t>(delivery.sequence));
    PutU16(offer + 3, static_cast<std::uint32_t>(scene));
    PutU16(offer + 5, static_cast<std::uint32_t>(delivery.value));
    // The offer holds only sequence, scene and value. The amounts per kind stay in the delivery
    // remembered here, and the sequence number ties the two together.
    client.SendGame(offer, sizeof offer);
    World().RememberDelivery(delivery);
}

void OnMissionEndFlag(VNET& client, const std::uint8_t* message, int length) {
    // Only a zero in byte 1 ends the mission. The flags are the reverse of those for a win:
    // exitFlag 0 and showFlag 1.
    if (length >= 2 && message[1] == 0 && !World().MissionExitRequested())
        ShutDown(client, 187, "", 0, 1);
}

// 79: a scene lost or won (event 1 or 2), or without a scene the camp's
// news; a log line and a score message.
void OnSceneNews(VNET&, const std::uint8_t* message, int length) {
    constexpr int kColour = 13;
    constexpr int kTimeText = 980;
    if (length < 2 || !World().ScenesLoaded() || (message[1] != 1 && message[1] != 2))
        return;
    ARENA_SCREENS& screens = GAME::Use<ARENA_SCREENS>();
    const bool first = message[1] == 1;
    // The length tells the two forms apart: exactly 4 bytes carry a scene index, and any other
    // length is treated as news without a scene.
    if (length != 4) {
        const int text = first ? 201 : 202;
        screens.QueueScoreText(text, {}, kTimeText);
        screens.LogText(text, {}, kColour);
        return;
    }
    const int scene = U16(message + 2);
    if (!SceneIndexValid(scene))
        return;
    const int text = first ? 200 : 231;
    const ARENA_SCREENS::TEXT_VALUES label{World().SceneLabel(scene)};
    screens.LogText(text, label, kColour);
    screens.QueueScoreText(text, label, kTimeText);
}

void OnPlaneTypes(VNET&, const std::uint8_t* message, int length) {
    // The table is taken whole or not at all, so a short message never leaves some plane types
    // updated and others not.
    if (length < 1 + 2 * WORLD_MESSAGES::kPlaneTypes)
        return;
    std::uint16_t entries[WORLD_MESSAGES::kPlaneTypes];
    for (int i = 0; i < WORLD_MESSAGES::kPlaneTypes; ++i) entries[i] = U16(message + 1 + 2 * i);
    World().SetPlaneTypes(entries, WORLD_MESSAGES::kPlaneTypes);
}

void OnAirfieldState(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    // SetAirfieldState stands first so that it runs on the AI host too; only the event is limited
    // to the other clients, and to calls that returned true.
    if (World().SetAirfieldState(message[1], U16(message + 2), message[4]) && !client.AiHost()) {
        EVENT_CHANGE_AIRFIELD_AVAILABLE event{message[1], message[4]};
        Raise(event);
    }
}

// 82: a mission script to start; only a plain name of the script folder.
void OnStartScript(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    const std::string name = reader.Rest();
    // The name comes from the network, so it is checked before it reaches StartScript; an empty
    // one is refused as well.
    if (!IsMissionScriptName(name)) {
        DebugLogPrintf(nullptr, "Mission script name refused: %s\n", name.c_str());
        return;
    }
    World().StartScript(name);
}

void OnServerShutDown(VNET& client, const std::uint8_t*, int) {
    // The message body is not read, and unlike the win handlers this one goes ahead even if an
    // exit was already requested.
    ShutDown(client, 224, "", 0, 1);
}

void OnFlightStart(VNET&, const std::uint8_t* message, int length) {
    // A zero start time is ignored and leaves the earlier one in place.
    if (length >= 5 && U32(message + 1) != 0)
        World().SetFlightStart(U32(message + 1));
}

void OnCostTable(VNET& client, const std::uint8_t* message, int length) {
    World().ReadCostTable(message + 1, length - 1);
    // Counts the tables received, so other code can notice a new one by comparing the number.
    ++client.Arena().playerTables;
}

void OnMissionConfirmed(VNET&, const std::uint8_t* message, int length) {
    // The sixteen highest ids, from 0xFFFFFFF0 up, are not passed on as confirmations.
    if (length >= 5 && U32(message + 1) < 0xFFFFFFF0u)
        World().ConfirmDynamicMission(U32(message + 1));
}

void OnDeliveries(VNET&, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    const int count = message[3];
    // Bytes 3 and 4 sit where OnCargoCheck puts the total and the number taken. The text shows the
    // drops not taken and the total: 5 and 3 give 2 of 5.
    GAME::Use<ARENA_SCREENS>().LogText(263, {count - message[4], count}, 13);
}

// 119 (AI host): a plane asks for a scene's storage state.
void OnStorageQuestion(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    const int scene = U16(message + 3);
    if (!SceneIndexValid(scene))
        return;
    const int state = World().SceneStorageState(scene);
    if (state < 0)
        return;
    // Bytes 1 and 2 are echoed unchanged. A bad scene index or a negative state gets no answer at
    // all.
    const std::uint8_t answer[4] = {120, message[1], message[2], static_cast<std::uint8_t>(state)};
    client.SendGame(answer, sizeof answer);
}

// 111 (AI host): a dynamic mission for an object's unit.
void OnUnitMission(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5 || !client.AiHost())
        return;
    // Everything after the 5-byte header is handed on as raw bytes with its length, which may be
    // 0.
    World().StartUnitMission(U16(message + 3), message[1] == 1, message[2], message + 5, length - 5);
}

// 112 (AI host): a legion sent to the coarse map points that lie whole in
// the message.
void OnLegionPoints(VNET& client, const std::uint8_t* message, int length) {
    constexpr int kPoint = 7;
    if (length < 8 || !client.AiHost())
        return;
    // Points follow an 8-byte header, and a partial one at the end is dropped: length 22 gives 14
    // / 7 = 2. With no points the call is still made, with a count of 0.
    const int count = (length - 8) / kPoint;
    std::vector<float> points(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i)
        GAME::UnpackPositionCoarse(message + 8 + i * kPoint, points.data() + i * 3);
    World().SendLegionToPoints(message[1], U16(message + 2), I32(message + 4), points.data(), count);
}

// 120: the answer to the plane's scene question; state 0 refuses for the
// repair time.
void OnSceneAnswer(VNET& client, const std::uint8_t* message, int length) {
    constexpr int kRefusalMs = 5000;
    if (length < 4 || client.AiHost())
        return;
    const bool refused = message[3] == 0;
    // TakeSceneAnswer comes first so that it sees every answer, granted or refused. The text
    // appears only when it returns true for a refusal, with ten times the repair time: 3 shows as
    // 30.
    if (World().TakeSceneAnswer(refused) && refused)
        GAME::Use<ARENA_SCREENS>().ShowTextMessage(291, std::to_string(10 * World().RepairTime()),
                                                   kRefusalMs);
}

void OnScriptAnswer(VNET&, const std::uint8_t* message, int length) {
    if (length >= 7)
        World().ResumeScript(U16(message + 1), I32(message + 3));
}

}  // namespace

// Appends to the list, so handlers registered earlier stay. Each pair ties a message code to its
// handler, which receives the message with the code still at byte 0; that is why payload offsets
// above start at 1.
void AddWorldHandlers(HANDLER_LIST& list) {
    list.insert(list.end(), {{26, &OnMissionGroups},       {34, &OnMapMarker},
                             {35, &OnGameDefinition},      {38, &OnSceneScriptEvent},
                             {40, &OnCampProduction},      {41, &OnSceneCaptured},
                             {42, &OnSceneStates},         {43, &OnCampState},
                             {45, &OnCampTotals},          {47, &OnCampWon},
                             {48, &OnPlayerWon},           {49, &OnDynamicMissionNames},
                             {50, &OnDynamicMission},      {52, &OnCraters},
                             {54, &OnFloatAirfieldGone},   {56, &OnSceneServerState},
                             {57, &OnFriendlyObjects},     {65, &OnShipPlaces},
                             {69, &OnObjectStates},        {70, &OnObjectPlaces},
                             {71, &OnSceneProduction},     {74, &OnMissionEndFlag},
                             {77, &OnPlaneTypes},          {79, &OnSceneNews},
                             {78, &OnAirfieldState},       {82, &OnStartScript},
                             {87, &OnServerShutDown},      {92, &OnFlightStart},
                             {96, &OnCostTable},           {99, &OnMissionConfirmed},
                             {103, &OnDynamicMissionList}, {105, &OnCargoCheck},
                             {108, &OnDeliveries},         {119, &OnStorageQuestion},
                             {111, &OnUnitMission},        {112, &OnLegionPoints},
                             {120, &OnSceneAnswer},        {122, &OnScriptAnswer}});
}

}  // namespace NET
