/*
 * Turns players' requests into calls on a scene's production and appends the replies to `out`.
 * OnMessage checks code and length, and the handlers then read fixed offsets without a check of
 * their own. Between messages it keeps the value percentages, a count of paratroopers aboard per
 * camp and the deliveries waiting for a value. A delivery can take two steps: OnCargoRequest
 * stores what the scene refused and sends a 118, and OnDeliveryValue settles it when that number
 * comes back. The production's shared needs carry costs into a service call and shortfalls out, so
 * they are set again before each one.
 */
#include "world/airfield/airfield_host.h"

#include <algorithm>
#include <cmath>

#include "core/base/byte_order.h"
#include "world/arena/production.h"

namespace AIRFIELD_SERVICES {

namespace {

using CORE::LoadLE16;
using CORE::StoreLE16;

// In the first room field this marks a settle request, which hands units back and gets no answer.
constexpr int kSettleValue = 0xFFFF;

// The reply starts zeroed, so a handler that refuses can send it as it stands. The two client
// bytes are copied in the order they came.
MESSAGE Answer(int code, int size, const std::uint8_t* clientNumber) {
    MESSAGE answer(static_cast<std::size_t>(size), 0);
    answer[0] = static_cast<std::uint8_t>(code);
    answer[1] = clientNumber[0];
    answer[2] = clientNumber[1];
    return answer;
}

// The shared needs with the values in entries 1 to n (entry 0 held 0).
void SetNeeds(std::initializer_list<std::int32_t> values) {
    PRODUCTION::AMOUNTS& needs = PRODUCTION::Production().Needs();
    // Cleared first so that entries beyond the given values do not keep amounts from an earlier
    // call.
    needs.fill(0);
    std::size_t at = 1;
    for (std::int32_t value : values) needs[at++] = value;
}

// Refused amount of one kind for what is left of a value: the part the
// value pays for, or the whole refused amount when it pays more.
std::int32_t RefusedShare(std::int32_t refused, int percent, std::int32_t& left, bool& goOn) {
    // With refused 200 at 50 percent the cost is 100. If 150 is left, the whole 200 is returned as
    // -200 and 50 stays. If only 40 is left, the result is -80 and goOn turns false. A percentage
    // of 0 costs nothing, so with `left` at 0 or more the division by percent is not reached.
    const std::int64_t cost = percent > 0 ? static_cast<std::int64_t>(refused) * percent / 100 : 0;
    if (left < cost) {
        goOn = false;
        return static_cast<std::int32_t>(-(static_cast<std::int64_t>(left) * 100 / percent));
    }
    left = static_cast<std::int32_t>(left - cost);
    return -refused;
}

}  // namespace

int MessageSize(int code) {
    switch (code) {
        case kCampStatus:
            return kCampStatusSize;
        case kServiceRequest:
            return kServiceRequestSize;
        case kServiceAnswer:
            return kServiceAnswerSize;
        case kCargoRequest:
            return kCargoRequestSize;
        case kCargoAnswer:
            return kCargoAnswerSize;
        case kParatrooperRequest:
            return kParatrooperRequestSize;
        case kParatrooperAnswer:
            return kParatrooperAnswerSize;
        case kParatroopersSpent:
            return kParatroopersSpentSize;
        case kDeliveryValue:
            return kDeliveryValueSize;
        default:
            return 0;
    }
}

// Code 113 has its signed count in byte 1, which moves the client number to byte 2.
int ClientNumberOffset(int code) {
    switch (code) {
        case kServiceRequest:
        case kCargoRequest:
            return 1;
        case kParatrooperRequest:
            return 2;
        default:
            return -1;
    }
}

AIRFIELD_HOST& AirfieldHost() {
    static AIRFIELD_HOST host;
    return host;
}

void AIRFIELD_HOST::SetPercent(int kind, int percent) {
    if (kind >= 0 && kind < 3)
        percents_[static_cast<std::size_t>(kind)] = percent;
}

// The percentages are not touched, so they stay as last set.
void AIRFIELD_HOST::Reset() {
    aboard_.fill(0);
    pending_.clear();
}

void AIRFIELD_HOST::OnMessage(HOST_WORLD& world, const std::uint8_t* message, int length, int sequence,
                              MESSAGES& out) {
    // The size is a minimum: a longer message passes and its extra bytes are not read. Known codes
    // without a handler here, such as 60, end in the default case.
    if (length < 1 || MessageSize(message[0]) == 0 || length < MessageSize(message[0]))
        return;
    switch (message[0]) {
        case kServiceRequest:
            OnServiceRequest(world, message, out);
            break;
        case kCargoRequest:
            OnCargoRequest(world, message, sequence, out);
            break;
        case kParatrooperRequest:
            OnParatrooperRequest(world, message, out);
            break;
        case kParatroopersSpent:
            OnParatroopersSpent(message);
            break;
        case kDeliveryValue:
            OnDeliveryValue(message, out);
            break;
        default:
            break;
    }
}

void AIRFIELD_HOST::OnServiceRequest(HOST_WORLD& world, const std::uint8_t* message, MESSAGES& out) {
    const std::uint32_t word = LoadLE16(message + 3);
    const std::int32_t value = static_cast<std::int32_t>(LoadLE16(message + 5));
    const std::int32_t wanted[2] = {static_cast<std::int32_t>(LoadLE16(message + 7)),
                                    static_cast<std::int32_t>(LoadLE16(message + 9))};
    const std::int32_t room[2] = {static_cast<std::int32_t>(LoadLE16(message + 11)),
                                  static_cast<std::int32_t>(LoadLE16(message + 13))};
    const std::int32_t halfRoom[2] = {static_cast<std::int32_t>(LoadLE16(message + 15)),
                                      static_cast<std::int32_t>(LoadLE16(message + 17))};
    // Only the first room field is tested, though the player's program fills all four with this
    // value.
    const bool settle = room[0] == kSettleValue;
    MESSAGE answer = Answer(kServiceAnswer, kServiceAnswerSize, message + 1);
    answer[3] = (word & kFullServiceBit) != 0 ? kFullService : 0;
    const int scene = static_cast<int>(word & 0x7FFF);
    PRODUCTION::PRODUCTION_SCENE* production =
        scene < world.SceneCount() ? world.SceneProduction(scene) : nullptr;
    // The zeroed answer is still sent because the player's program clears its pending mark on it.
    if (production == nullptr || !production->HasStorage()) {
        if (!settle)
            out.push_back(answer);
        return;
    }
    const std::uint32_t now = world.Now();
    if (settle) {
        SetNeeds({wanted[0], wanted[1]});
        production->ReturnUnits(kValueUnits, value, now);
        return;
    }
    SetNeeds({wanted[0], wanted[1]});
    // A trial call with false: it leaves in the shared needs what each column lacks, which the
    // loop below reads.
    if (production->ServeRequest(kValueUnits, value, false, now) == 0)
        answer[3] |= kNotCovered;
    // This is a reference to the shared array, not a copy. The loop must be done with it before
    // SetNeeds writes the granted amounts.
    const PRODUCTION::AMOUNTS& shortfalls = PRODUCTION::Production().Needs();
    std::int32_t granted[2];
    for (int i = 0; i < 2; ++i) {
        const std::int32_t shortfall = shortfalls[static_cast<std::size_t>(kFuelColumn + i)];
        if (shortfall == 0) {
            granted[i] = wanted[i];
            // Shifting by i relies on the ammunition flags lying one bit above the fuel flags: 2
            // becomes 4 and 16 becomes 32.
            answer[3] |= static_cast<std::uint8_t>(wanted[i] != 0 ? kFillFuel << i : kNoFuelChange << i);
        } else {
            // For wanted 800, shortfall 300, room 400 and halfRoom 200, the 500 available is cut
            // to 400. With a shortfall of 700 only 100 is available, and halfRoom lifts it to 200.
            // As halfRoom is never negative, neither is the grant, which the 16-bit field needs.
            granted[i] = std::max(std::min(wanted[i] - shortfall, room[i]), halfRoom[i]);
        }
    }
    // The trial left shortfalls in the needs, so the granted amounts replace them before the
    // second call, made with true.
    SetNeeds({granted[0], granted[1]});
    production->ServeRequest(kValueUnits, value, true, now);
    StoreLE16(answer.data() + 4, static_cast<std::uint32_t>(granted[0]));
    StoreLE16(answer.data() + 6, static_cast<std::uint32_t>(granted[1]));
    out.push_back(answer);
}

void AIRFIELD_HOST::OnCargoRequest(HOST_WORLD& world, const std::uint8_t* message, int sequence,
                                   MESSAGES& out) {
    const std::uint32_t word = LoadLE16(message + 3);
    // Amounts by kind 0, 1, 2 (the message holds them from kind 2 down).
    const std::int32_t amounts[3] = {static_cast<std::int32_t>(LoadLE16(message + 9)),
                                     static_cast<std::int32_t>(LoadLE16(message + 7)),
                                     static_cast<std::int32_t>(LoadLE16(message + 5))};
    MESSAGE answer = Answer(kCargoAnswer, kCargoAnswerSize, message + 1);
    // The scene has only 14 bits here because the two top bits are flags: 0xC005 is a load with an
    // answer wanted, for scene 5.
    const int scene = static_cast<int>(word & 0x3FFF);
    PRODUCTION::PRODUCTION_SCENE* production =
        scene < world.SceneCount() ? world.SceneProduction(scene) : nullptr;
    if (production == nullptr) {
        out.push_back(answer);
        return;
    }
    if ((word & kLoadBit) != 0) {
        for (int kind = 2; kind >= 0; --kind) {
            const std::int32_t amount = amounts[kind];
            if (amount == 0)
                continue;
            // TakeResources returns what it could not take: 500 asked with 120 returned grants
            // 380. Kind 2 goes to byte 3, kind 1 to byte 5 and kind 0 to byte 7.
            const std::int32_t granted = amount - production->TakeResources(kind, amount, false);
            StoreLE16(answer.data() + 3 + 2 * (2 - kind), static_cast<std::uint32_t>(granted));
        }
        out.push_back(answer);
        return;
    }
    std::int32_t refused[3];
    // The delivery is made before the answer bit is looked at, so cargo is added even when the
    // sender wants no word of what was refused.
    for (int kind = 2; kind >= 0; --kind)
        refused[kind] =
            amounts[kind] != 0 ? production->AddResource(kind, amounts[kind], false, world.Now()) : 0;
    if ((word & kAnswerWantedBit) == 0 || (refused[0] == 0 && refused[1] == 0 && refused[2] == 0))
        return;
    // With the default percentages 100, 100 and 0, refused amounts of 200, 50 and 300 give 250.
    // The 64-bit sum is clamped below to fit its 16-bit field.
    std::int64_t value = 0;
    for (int kind = 0; kind < 3; ++kind)
        value += static_cast<std::int64_t>(refused[kind]) * percents_[static_cast<std::size_t>(kind)] / 100;
    PENDING_DELIVERY delivery;
    // The same masked number is stored and sent, since OnDeliveryValue finds the delivery by it:
    // 0x8005 becomes 5 in both places.
    delivery.sequence = sequence & 0x7FFF;
    delivery.scene = scene;
    delivery.value = static_cast<int>(std::clamp<std::int64_t>(value, 0, 65535));
    for (int kind = 0; kind < 3; ++kind) delivery.refused[kind] = refused[kind];
    // The 118 has no client field, so the number is kept here for the later answer.
    delivery.client = static_cast<int>(LoadLE16(message + 1));
    MESSAGE offer(kDeliveryValueSize, 0);
    offer[0] = kDeliveryValue;
    StoreLE16(offer.data() + 1, static_cast<std::uint32_t>(delivery.sequence));
    StoreLE16(offer.data() + 3, static_cast<std::uint32_t>(scene));
    StoreLE16(offer.data() + 5, static_cast<std::uint32_t>(delivery.value));
    out.push_back(offer);
    pending_.push_back(delivery);
}

void AIRFIELD_HOST::OnDeliveryValue(const std::uint8_t* message, MESSAGES& out) {
    const int sequence = static_cast<int>(LoadLE16(message + 1));
    const int scene = static_cast<int>(LoadLE16(message + 3));
    std::int32_t left = static_cast<std::int32_t>(LoadLE16(message + 5));
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [sequence](const PENDING_DELIVERY& d) { return d.sequence == sequence; });
    if (found == pending_.end())
        return;
    // Copied because the erase invalidates `found`. Every entry with this number goes, so a
    // repeated 118 finds nothing.
    const PENDING_DELIVERY delivery = *found;
    std::erase_if(pending_, [sequence](const PENDING_DELIVERY& d) { return d.sequence == sequence; });
    if (delivery.scene != scene || left == 0)
        return;
    // The value pays for kind 2 first, then kind 1, then kind 0; what it
    // does not pay for is refused.
    std::int32_t refused[3] = {};
    // Take refused amounts of 200, 100 and 50 for kinds 0, 1 and 2, the default percentages and a
    // value of 250. Kind 2 costs nothing and gives -50, kind 1 costs 100 and gives -100, and the
    // remaining 150 gives -150 for kind 0.
    bool goOn = true;
    refused[2] = RefusedShare(delivery.refused[2], percents_[2], left, goOn);
    if (goOn && left > 0) {
        refused[1] = RefusedShare(delivery.refused[1], percents_[1], left, goOn);
        if (goOn)
            refused[0] = RefusedShare(delivery.refused[0], percents_[0], left, goOn);
    }
    if (refused[0] == 0 && refused[1] == 0 && refused[2] == 0)
        return;
    // Amounts are stored as negative 16-bit numbers. The sign tells the player's program that this
    // reports refused cargo and not a granted load.
    MESSAGE answer(kCargoAnswerSize, 0);
    answer[0] = kCargoAnswer;
    StoreLE16(answer.data() + 1, static_cast<std::uint32_t>(delivery.client));
    for (int kind = 2; kind >= 0; --kind)
        StoreLE16(answer.data() + 3 + 2 * (2 - kind), static_cast<std::uint32_t>(refused[kind]));
    out.push_back(answer);
}

void AIRFIELD_HOST::OnParatrooperRequest(HOST_WORLD& world, const std::uint8_t* message, MESSAGES& out) {
    // The count is a signed byte: zero or more asks to load, below zero unloads.
    int count = static_cast<std::int8_t>(message[1]);
    const std::uint32_t word = LoadLE16(message + 4);
    MESSAGE answer(kParatrooperAnswerSize, 0);
    answer[0] = kParatrooperAnswer;
    answer[1] = message[2];
    answer[2] = message[3];
    const int scene = static_cast<int>(word & 0x7FFF);
    PRODUCTION::PRODUCTION_SCENE* production =
        scene < world.SceneCount() ? world.SceneProduction(scene) : nullptr;
    const int camp = production != nullptr ? production->Camp() : -1;
    if (production == nullptr || camp < 0 || camp >= kCamps) {
        out.push_back(answer);
        return;
    }
    int& aboard = aboard_[static_cast<std::size_t>(camp)];
    if (count >= 0) {
        // With a limit of 30, 10 in the field and 15 aboard, a request for 12 gets 5. If the limit
        // is already passed the count turns negative, both blocks below are skipped and the answer
        // says 0.
        const int available = world.ParatrooperLimit(camp) - world.ParatroopersInField(camp) - aboard;
        count = std::min(count, available);
        if (count > 0) {
            const std::int32_t shortfall =
                production->TakeResources(kParatrooperKind, count * kParatrooperWeight, false);
            // Five paratroopers weigh 100. A shortfall of 30 is 1.5 of them, which rounds to 2, so
            // 3 are granted.
            count -= static_cast<int>(std::lround(static_cast<double>(shortfall) / kParatrooperWeight));
        }
        if (count > 0) {
            aboard += count;
            answer[3] = static_cast<std::uint8_t>(count);
        }
        out.push_back(answer);
        return;
    }
    const int unloaded = -count;
    // The whole unloaded number leaves the count, and those the scene refuses are not counted
    // aboard again.
    aboard = std::max(aboard - unloaded, 0);
    const std::int32_t refused =
        production->AddResource(kParatrooperKind, unloaded * kParatrooperWeight, false, world.Now());
    // Only whole paratroopers are reported: a refused weight of 50 gives 2.
    const int back = refused / kParatrooperWeight;
    if ((word & kUnloadAnswerBit) != 0 && back != 0) {
        answer[3] = static_cast<std::uint8_t>(static_cast<std::int8_t>(-back));
        out.push_back(answer);
    }
}

void AIRFIELD_HOST::OnParatroopersSpent(const std::uint8_t* message) {
    const int camp = static_cast<std::int8_t>(message[1]);
    if (camp < 0 || camp >= kCamps)
        return;
    int& aboard = aboard_[static_cast<std::size_t>(camp)];
    // The spent number is read as a signed byte, and the count is held at 0 or above.
    aboard = std::max(aboard - static_cast<std::int8_t>(message[2]), 0);
}

}  // namespace AIRFIELD_SERVICES
