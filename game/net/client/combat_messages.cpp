// The server's combat and object messages: planes hit, damaged, destroyed,
// started and removed, start slots given, ground objects destroyed and
// repaired, units' events, ship hits, lost objects and renumbered
// attackers. Each record is read only while whole inside the message;
// negative object numbers and ground object indices past the table are
// skipped, the objects' owner skips the numbers it does not know.

#include <bit>
#include <string>

#include "base/interfaces.h"
#include "base/packed_positions.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_handlers.h"
#include "net/client/object_events.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/combat_messages.h"
#include "net/hooks/world_messages.h"

namespace NET {

namespace {

constexpr int kGroupHeader = 5;
// Messages 28 and 75 share this length with different layouts: 28 has three bytes, a 16-bit damage
// and a 32-bit packed point (3 + 2 + 4), 75 has one byte, a 16-bit damage and three 16-bit offsets
// (1 + 2 + 6). Changing either layout's length means the two can no longer share one walker.
constexpr int kHitEntry = 9;

COMBAT_MESSAGES& Combat() {
    return GAME::Use<COMBAT_MESSAGES>();
}

// Sign-extends, so 0xFFFF reads as -1 and the handlers can reject it with a plain "< 0" test.
int S16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(U16(at));
}

// Asks for the own statistics when the player's plane has a client record.
void RefreshStatistics(VNET& client) {
    // A client id of 0 stands for no plane or no client record, and then nothing is asked.
    const std::uint32_t clientId = Combat().PlayerPlaneClientId();
    if (clientId != 0)
        client.SendCode25(static_cast<std::int32_t>(clientId), client.ArenaPlayerIndex());
}

// 22: an object destroyed by another.
void OnObjectDestroyed(VNET&, const std::uint8_t* message, int length) {
    // Seven bytes are the code, two bytes that are not read here, and the two object numbers at 3
    // and 5.
    if (length < 7)
        return;
    const int victim = S16(message + 3);
    const int killer = S16(message + 5);
    if (victim >= 0 && killer >= 0)
        Combat().ObjectDestroyed(victim, killer);
}

// 23, 93: start slots, one answer per queued plane in order.
void OnStartSlots(VNET& client, const std::uint8_t* message, int length) {
    constexpr int kRecord = 3;
    for (int at = 1; at + kRecord <= length; at += kRecord) {
        // The plane leaves the queue before its answer is looked at, so a refused plane uses up
        // its record too and the following answers stay matched to their planes. With no plane
        // waiting, the remaining records have nobody to go to.
        const void* plane = client.Batches().TakeWaitingPlane();
        if (plane == nullptr)
            return;
        // Only the third byte of the record is used; 255 means no spot was given and is passed on
        // as -1.
        const int spot = message[at + 2];
        Combat().StartSlotAnswered(plane, spot == 255 ? -1 : spot);
    }
}

// Walks the groups of 28 and 75: a target, a shooter, a count and the
// count's entries, each only while whole.
template <class ENTRY>
void ForEachGroupEntry(const std::uint8_t* message, int length, ENTRY entry) {
    // A single group of two entries takes 1 + 5 + 18 = 24 bytes; cut to 23, it still delivers the
    // first entry and stops before the second.
    int at = 1;
    while (at + kGroupHeader <= length) {
        const int first = S16(message + at);
        const int second = S16(message + at + 2);
        const int count = message[at + 4];
        at += kGroupHeader;
        // The position advances with every entry, so after the loop it stands on the next group's
        // header. A count of 0 goes straight there.
        for (int i = 0; i < count; ++i, at += kHitEntry) {
            if (at + kHitEntry > length)
                return;
            // Tested per entry instead of skipping the group, because the entries of a rejected
            // group must still be stepped over to find the next header.
            if (first >= 0 && second >= 0)
                entry(first, second, message + at);
        }
    }
}

void OnPlaneHits(VNET& client, const std::uint8_t* message, int length) {
    // Read once for the whole message and handed on with every hit in it.
    const int sender = client.MessageSender();
    ForEachGroupEntry(message, length, [sender](int target, int shooter, const std::uint8_t* entry) {
        COMBAT_MESSAGES::HIT hit;
        hit.a = entry[0];
        // The second byte goes to c and the third to b; the wire order is not the order of the
        // field names.
        hit.c = entry[1];
        hit.b = entry[2];
        hit.damage = static_cast<float>(U16(entry + 3));
        int y = 0;
        int x = 0;
        int z = 0;
        // The point unpacks as y, x, z and each axis has its own scale: a raw 100 becomes 1.0 in
        // x, 2.0 in y and 4.0 in z. Mixing up the outputs would misplace the hit without any
        // error.
        GAME::UnpackHitPoint(U32(entry + 5), &y, &x, &z);
        hit.offset[0] = static_cast<float>(x) / 100.0f;
        hit.offset[1] = static_cast<float>(y) / 50.0f;
        hit.offset[2] = static_cast<float>(z) / 25.0f;
        Combat().PlaneHit(target, shooter, hit, sender);
    });
}

// The offsets are plain signed 16-bit numbers used without scaling, unlike the packed point of
// message 28.
void OnShipHits(VNET&, const std::uint8_t* message, int length) {
    ForEachGroupEntry(message, length, [](int ship, int attacker, const std::uint8_t* entry) {
        const float offset[3] = {static_cast<float>(S16(entry + 3)), static_cast<float>(S16(entry + 5)),
                                 static_cast<float>(S16(entry + 7))};
        Combat().ShipHit(ship, attacker, entry[0], static_cast<float>(U16(entry + 1)), offset);
    });
}

// 29: damage records of 8 bytes.
void OnPlaneDamage(VNET&, const std::uint8_t* message, int length) {
    constexpr int kRecord = 8;
    for (int at = 1; at + kRecord <= length; at += kRecord) {
        const int victim = S16(message + at);
        const int shooter = S16(message + at + 2);
        // A record with a negative number is passed over alone; the records after it are still
        // applied.
        if (victim >= 0 && shooter >= 0)
            Combat().PlaneDamaged(victim, shooter, message[at + 4], message[at + 5],
                                  static_cast<float>(U16(message + at + 6)));
    }
}

// 30: ground objects destroyed (with their age in units of 1024 ms) or
// repaired; the first index past the table ends the message.
void OnGroundObjectStates(VNET&, const std::uint8_t* message, int length) {
    const int count = Combat().GroundObjectCount();
    MESSAGE_READER reader(message, length);
    std::int32_t word = 0;
    while (reader.Word(word)) {
        // The low 15 bits are the index and the top bit means destroyed. The words 0x8005, 3
        // report object 5 destroyed 3 * 1024 = 3072 ms ago, while 0x0005 alone reports it
        // repaired.
        const int index = word & 0x7FFF;
        if (index >= count)
            return;
        // A repaired object has no age word, so this branch must finish before the second read,
        // which would otherwise swallow the next object's word.
        if ((word & 0x8000) == 0) {
            Combat().GroundObjectDamaged(index, false, 0, false);
            continue;
        }
        std::int32_t age = 0;
        if (!reader.Word(age))
            return;
        Combat().GroundObjectDamaged(index, true, static_cast<std::uint32_t>(age) * 1024u, false);
    }
}

// 33: an object's loss announced.
void OnObjectLost(VNET& client, const std::uint8_t* message, int length) {
    OBJECT_EVENT event;
    if (DecodeObjectEvent(message + 1, length - 1, event) == 0)
        return;
    // ObjectLost comes first because it applies the event; the tests after it only decide whether
    // the statistics are worth asking for.
    if (!Combat().ObjectLost(event) || event.kind == 1 || event.killer.cause < 0)
        return;
    const std::uint32_t own = Combat().PlayerPlaneClientId();
    // Only a loss credited to the player's own client changes the player's statistics.
    if (own != 0 && own == event.killer.clientId)
        RefreshStatistics(client);
}

// 36: ground objects the player destroyed, with their scores.
void OnGroundObjectsScored(VNET& client, const std::uint8_t* message, int length) {
    constexpr int kRecord = 7;
    constexpr int kLineColour = 32;
    constexpr int kCollapsing = 2;
    COMBAT_MESSAGES& combat = Combat();
    const int count = combat.GroundObjectCount();
    if (!combat.HasPlayerPlane() || count <= 0)
        return;
    // Asked once per message, before the records are walked, and so even when every record is then
    // skipped.
    RefreshStatistics(client);
    ARENA_SCREENS& screens = GAME::Use<ARENA_SCREENS>();
    for (int at = 1; at + kRecord <= length; at += kRecord) {
        const int index = S16(message + at);
        const int camp = message[at + 2];
        // The four bytes are the bit pattern of a float, not a whole number to convert.
        const float score = std::bit_cast<float>(U32(message + at + 3));
        std::string typeName;
        int typeClass = 0;
        // The range tests must stand before the call, which gets the index as it is. The call also
        // fills typeName and typeClass, so neither can be used earlier.
        if (index < 0 || index >= count || !combat.GroundObjectBurned(index, typeName, typeClass))
            continue;
        if (typeClass == kCollapsing)
            continue;
        // Camp 255 selects a text without values; any other camp gets the text that takes the
        // camp's title and the object's type name.
        const int text = camp == 255 ? 203 : 129;
        const ARENA_SCREENS::TEXT_VALUES values =
            camp == 255 ? ARENA_SCREENS::TEXT_VALUES{}
                        : ARENA_SCREENS::TEXT_VALUES{GAME::Use<WORLD_MESSAGES>().CampTitle(camp), typeName};
        screens.LogText(text, values, kLineColour);
        screens.QueueScoreText(text, values, 978);
        GAMER_CLIENT* own = client.OwnGamerClient();
        const int word = combat.GroundScoreWord();
        if (score > 0 && own != nullptr && word >= 0 && word < static_cast<int>(own->statistics.size())) {
            // The slot holds the float's bits in an integer array, so readers must cast it back
            // the same way. The score replaces the old value, while word 20 counts up by one for
            // each scored object; a score of 0 changes neither.
            own->statistics[static_cast<std::size_t>(word)] = std::bit_cast<std::int32_t>(score);
            ++own->statistics[20];
        }
    }
    // Shown once after the loop, so all texts queued by this message are handled together.
    screens.ShowQueuedScoreMessages();
}

// 51: computer units' events of 6 bytes; only whole records are read.
void OnUnitEvents(VNET&, const std::uint8_t* message, int length) {
    constexpr int kRecord = 6;
    for (int at = 1; at + kRecord <= length; at += kRecord) {
        // The low 10 bits are the unit and the upper 6 the event's kind: 0x0C05 is unit 5 with
        // kind 3. Every negative second number is reduced to -1.
        const int word = U16(message + at);
        const int other = S16(message + at + 2);
        Combat().UnitEvent(word & 0x3FF, other < 0 ? -1 : other, word >> 10, U16(message + at + 4));
    }
}

void OnPlaneStart(VNET&, const std::uint8_t* message, int length) {
    // The state is the byte at 4, hence the minimum of 5; the byte at 3 is not used.
    if (length >= 5 && S16(message + 1) >= 0)
        Combat().PlaneStart(S16(message + 1), message[4]);
}

// 72: one ground object destroyed or repaired.
void OnGroundObjectState(VNET&, const std::uint8_t* message, int length) {
    if (length < 3)
        return;
    // Same bit layout as a word of message 30, but no age follows, so the age is passed as 0.
    const int word = U16(message + 1);
    if ((word & 0x7FFF) < Combat().GroundObjectCount())
        Combat().GroundObjectDamaged(word & 0x7FFF, (word & 0x8000) != 0, 0, false);
}

void OnPlaneState(VNET& client, const std::uint8_t* message, int length) {
    // Everything after the object number goes on undecoded with its length, which may be 0.
    if (length >= 3 && S16(message + 1) >= 0)
        Combat().PlaneState(S16(message + 1), message + 3, length - 3, client.MessageSender());
}

// 76: the player's kill confirmed; the statistics are asked for again.
void OnKillConfirmed(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5 || S16(message + 3) < 0 || Combat().PlayerPlaneClientId() == 0)
        return;
    // The statistics are asked for only if the kill was accepted for this object number.
    if (Combat().KillConfirmed(S16(message + 3)))
        RefreshStatistics(client);
}

// 80 with group 0: objects to remove.
void OnObjectsRemoved(VNET&, const std::uint8_t* message, int length) {
    // Other group numbers are ignored here.
    if (length < 2 || message[1] != 0)
        return;
    // The numbers are read unsigned, so none is filtered as negative; an odd last byte is left
    // unread.
    for (int at = 2; at + 2 <= length; at += 2) Combat().RemoveObject(U16(message + at));
}

void OnAttackerRenumbered(VNET&, const std::uint8_t* message, int length) {
    // Seven bytes are the code and three unsigned 16-bit numbers, passed on without a range test.
    if (length >= 7)
        Combat().RenumberAttacker(U16(message + 1), U16(message + 3), U16(message + 5));
}

}  // namespace

// Appends to the list, leaving entries already in it alone. Codes 23 and 93 have the same record
// layout and share one handler.
void AddCombatHandlers(HANDLER_LIST& list) {
    list.insert(list.end(), {{22, &OnObjectDestroyed},
                             {23, &OnStartSlots},
                             {93, &OnStartSlots},
                             {28, &OnPlaneHits},
                             {29, &OnPlaneDamage},
                             {30, &OnGroundObjectStates},
                             {33, &OnObjectLost},
                             {36, &OnGroundObjectsScored},
                             {51, &OnUnitEvents},
                             {55, &OnPlaneStart},
                             {72, &OnGroundObjectState},
                             {73, &OnPlaneState},
                             {75, &OnShipHits},
                             {76, &OnKillConfirmed},
                             {80, &OnObjectsRemoved},
                             {94, &OnAttackerRenumbered}});
}

}  // namespace NET
