/*
 * Packs ships into fixed byte records and rebuilds them on the receiving side. A creation record
 * yields a copy at the origin, and the state records that follow give it its pose, controls and
 * damage flags. Writers and readers share the byte offsets and scales, so a change to one has to
 * be made in the other. The readers check the length before they touch the data, and the two
 * record readers fill their output only once the checks have passed.
 */
#include "units/ships/ship_net.h"

#include <algorithm>
#include <cmath>

#include "base/packed_positions.h"
#include "units/net/net_fields.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_radar.h"
#include "units/ships/ship_types.h"
#include "units/ships/ship_unit.h"
#include "units/tanks/tank_unit.h"

namespace AI {

namespace SHIP_NET_LOCAL {

// The scales fit each value into a signed 16-bit field: pitch of a quarter turn and heading or
// roll of a half turn both come to about 32760, speed reaches just under 64, and turn rate about
// 0.157.
constexpr float kPitchScale = 20855.664f;
constexpr float kAngleScale = 10427.832f;
constexpr float kControlScale = 32767.0f;
constexpr float kSpeedScale = 512.0f;
constexpr float kTurnScale = 208601.2f;

}  // namespace SHIP_NET_LOCAL

using namespace SHIP_NET_LOCAL;

void WriteShipCreation(const SHIP_CREATION& c, std::uint8_t out[SHIP_CREATION::kBytes]) {
    // The low four bits mark a ship and the side sits in bits 4 to 6, so side 2 gives 0x26.
    out[0] = static_cast<std::uint8_t>(((c.side & 7) << 4) | 6);
    out[1] = static_cast<std::uint8_t>(c.typeCode & 0xFF);
    // Deck and group go as signed numbers, so the -1 that stands for none survives.
    Put16(out + 2, static_cast<std::int16_t>(c.airfield));
    Put16(out + 4, static_cast<std::int16_t>(c.group));
}

bool ReadShipCreation(const std::uint8_t* data, std::size_t size, SHIP_CREATION* out, std::string* error) {
    // Each refusal writes through error without a test, so the caller has to pass a string.
    if (data == nullptr || size < SHIP_CREATION::kBytes) {
        *error = "the creation record is cut short";
        return false;
    }
    if ((data[0] & 0x0F) != 6) {
        *error = "the creation record is not a ship's";
        return false;
    }
    // Three bits can hold up to 7, so 5 to 7 have to be refused here.
    const int side = (data[0] >> 4) & 7;
    if (side > 4) {
        *error = "the creation record's side is above 4";
        return false;
    }
    out->side = side;
    out->typeCode = data[1];
    out->airfield = Get16(data + 2);
    out->group = Get16(data + 4);
    return true;
}

void WriteShipState(const SHIP_STATE& s, std::uint8_t out[SHIP_STATE::kBytes]) {
    const float p[3] = {s.position.x, s.position.y, s.position.z};
    GAME::PackPositionFine(out, p);
    // The packed position fills the bytes before offset 9. A heading of pi/2 is written as 16380
    // and a speed of 10 as 5120.
    Put16(out + 9, Cut16(s.pitch * kPitchScale));
    Put16(out + 11, Cut16(s.heading * kAngleScale));
    Put16(out + 13, Cut16(s.roll * kAngleScale));
    out[15] = static_cast<std::uint8_t>(s.flags & 7);
    Put16(out + 16, Cut16(s.rudder * kControlScale));
    Put16(out + 18, Cut16(s.engine * kControlScale));
    Put16(out + 20, Cut16(s.speed * kSpeedScale));
    Put16(out + 22, Cut16(s.turnRate * kTurnScale));
}

bool ReadShipState(const std::uint8_t* data, std::size_t size, SHIP_STATE* out) {
    if (data == nullptr || size < SHIP_STATE::kBytes)
        return false;
    float p[3];
    GAME::UnpackPositionFine(data, p);
    out->position = VECTOR3{p[0], p[1], p[2]};
    out->pitch = Get16(data + 9) / kPitchScale;
    out->heading = Get16(data + 11) / kAngleScale;
    out->roll = Get16(data + 13) / kAngleScale;
    out->flags = data[15] & 7;
    out->rudder = Get16(data + 16) / kControlScale;
    out->engine = Get16(data + 18) / kControlScale;
    out->speed = Get16(data + 20) / kSpeedScale;
    out->turnRate = Get16(data + 22) / kTurnScale;
    return true;
}

SHIP_STATE StateOf(const SHIP& ship, bool leader) {
    const SHIP_MOTION& m = ship.Motion();
    SHIP_STATE s;
    s.position = m.position;
    s.pitch = m.pitch, s.heading = m.heading, s.roll = m.roll;
    s.flags = (leader ? SHIP_STATE::kLeader : 0) | (ship.dead ? SHIP_STATE::kDead : 0) |
              (ship.sinking ? SHIP_STATE::kSinking : 0);
    s.rudder = m.rudder, s.engine = m.engine, s.speed = m.speed, s.turnRate = m.turnRate;
    return s;
}

void ApplyShipState(SHIP& ship, const SHIP_STATE& s) {
    SHIP_MOTION& m = ship.Motion();
    m.position = s.position;
    m.pitch = s.pitch, m.heading = s.heading, m.roll = s.roll;
    // The setters clamp the received controls again to -1 to 1.
    m.SetRudder(s.rudder), m.SetEngine(s.engine);
    m.speed = s.speed, m.turnRate = s.turnRate;
    // The angles were written directly, so the axes would still show the old pose without this
    // call.
    m.AxesFromAngles();
    // States repeat the flag, so the ship's own mark lets the event, the radar switch-off and the
    // unregistering happen once. The event goes out while the ship still counts as alive. A later
    // state without the flag does not revive it.
    if ((s.flags & SHIP_STATE::kDead) != 0 && !ship.dead) {
        ship.SendEvent1();
        ship.dead = true;
        if (ship.Radar() != nullptr)
            ship.Radar()->SwitchOff();
        ship.UnregisterTarget();
    }
    if ((s.flags & SHIP_STATE::kSinking) != 0)
        ship.StartSinking();
}

SHIP_CREATION CreationOf(const SHIP_MEMBER& member) {
    const SHIP& ship = member.Ship();
    SHIP_CREATION c;
    c.side = ship.side;
    c.typeCode = ship.Type().record.NetTypeCode() & 0xFF;
    // Both the deck and its airfield may be null; either way the record carries -1.
    const TERRAIN_WORLD::FLOAT_AF* deck = ship.Deck() != nullptr ? ship.Deck()->Airfield() : nullptr;
    c.airfield = deck != nullptr ? deck->id : -1;
    c.group = member.group != nullptr ? member.group->Number() : -1;
    return c;
}

bool SendShipState(SHIP_MEMBER& ship, int kind) {
    std::uint8_t bytes[SHIP_STATE::kBytes];
    WriteShipState(StateOf(ship.Ship(), ship.leader), bytes);
    // The countdown restarts whether or not the setting lets the state go out.
    ship.sendCountdown = SHIP_MEMBER::kSendCountdown;
    if (SendAICoordSetting() == 0)
        return false;
    ship.SendNetState(kind, bytes);
    return true;
}

std::unique_ptr<SHIP_MEMBER> CreateNetworkShip(SHIP_TYPES& types, const std::uint8_t* record,
                                               std::size_t size) {
    SHIP_CREATION c;
    std::string error;
    // The reason for a refusal is dropped here; the caller sees only null.
    if (!ReadShipCreation(record, size, &c, &error))
        return nullptr;
    SHIPINFO* type = types.FindByNetCode(c.typeCode);
    if (type == nullptr)
        return nullptr;
    // Position and direction are placeholders until ApplyShipState brings the first received pose.
    auto ship = std::make_unique<SHIP>(*type, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, true);
    ship->side = c.side;
    ship->name = type->name;
    ship->MakeCopyDeck(c.airfield);
    // The member takes ownership and leaves the local pointer null, so side, name and deck have to
    // be set before this.
    auto member = std::make_unique<SHIP_MEMBER>(std::move(ship));
    member->netAirfieldNumber = c.airfield;
    // The group number is only noted; the copy joins no group here.
    member->netGroupNumber = c.group;
    return member;
}

void WriteDeckConfirmMessage(int deck, int deckFlags, int shipNumber, std::uint8_t out[kDeckMessageBytes]) {
    out[0] = kDeckConfirmMessage;
    // Only the low byte of the deck number travels, so 300 would arrive as 44.
    out[1] = static_cast<std::uint8_t>(deck & 0xFF);
    out[2] = static_cast<std::uint8_t>(deckFlags & 0xFF);
    Put16(out + 3, static_cast<std::int16_t>(shipNumber));
}

void WriteDeckStateMessage(int deck, int shipNumber, int state, std::uint8_t out[kDeckMessageBytes]) {
    out[0] = kDeckStateMessage;
    out[1] = static_cast<std::uint8_t>(deck & 0xFF);
    // The ship number comes before the state here, while the confirm message has its flags at byte
    // 2 and the number at 3.
    Put16(out + 2, static_cast<std::int16_t>(shipNumber));
    out[4] = static_cast<std::uint8_t>(state & 0xFF);
}

std::vector<SHIP_NET_HIT> ReadShipHitMessage(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kBlockHead = 5, kHit = 9;
    std::vector<SHIP_NET_HIT> hits;
    std::size_t at = 0;
    // The position advances only after a length check, so it never passes size and the unsigned
    // subtraction cannot wrap. A block with a count of 0 is just its five-byte head, and reading
    // goes on behind it.
    while (data != nullptr && size - at >= kBlockHead) {
        const int ship = Get16(data + at), attacker = Get16(data + at + 2);
        const int count = data[at + 4];
        at += kBlockHead;
        for (int i = 0; i < count; ++i) {
            // A block of 14 bytes that claims two hits yields the first one, since its head and
            // one hit use them all.
            if (size - at < kHit)
                return hits;
            SHIP_NET_HIT h;
            h.ship = ship, h.attacker = attacker;
            h.kind = data[at];
            // Put together as unsigned, low byte first, so powers above 32767 stay positive: bytes
            // 0x2C and 0x01 give 300.
            h.power = static_cast<std::uint16_t>(data[at + 1] | (data[at + 2] << 8));
            h.point =
                VECTOR3{static_cast<float>(Get16(data + at + 3)), static_cast<float>(Get16(data + at + 5)),
                        static_cast<float>(Get16(data + at + 7))};
            hits.push_back(h);
            at += kHit;
        }
    }
    return hits;
}

// Blocks can be joined end to end, since the reader takes one after another.
std::string WriteShipHitBlock(int ship, int attacker, const std::vector<SHIP_NET_HIT>& hits) {
    std::string out;
    const auto put16 = [&out](int v) {
        std::uint8_t b[2];
        Put16(b, static_cast<std::int16_t>(v));
        out.push_back(static_cast<char>(b[0])), out.push_back(static_cast<char>(b[1]));
    };
    put16(ship), put16(attacker);
    // The count is a single byte, so hits after the first 255 are left out.
    const std::size_t n = std::min<std::size_t>(hits.size(), 255);
    out.push_back(static_cast<char>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const SHIP_NET_HIT& h = hits[i];
        out.push_back(static_cast<char>(h.kind & 0xFF));
        out.push_back(static_cast<char>(h.power & 0xFF)),
            out.push_back(static_cast<char>((h.power >> 8) & 0xFF));
        // The fraction is cut toward zero: 12.7 is sent as 12 and -12.7 as -12.
        put16(static_cast<int>(h.point.x)), put16(static_cast<int>(h.point.y)),
            put16(static_cast<int>(h.point.z));
    }
    return out;
}

}  // namespace AI
