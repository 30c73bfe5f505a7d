/*
 * Asks for service, cargo and paratroopers on behalf of the player's plane and applies the answers
 * to the plane and the log. With a server, a command queues a request and an answer handler
 * finishes the work later; without one, cargo commands use the scene's production at once. Loading
 * fills the plane first and asks afterwards, so an answer confirms, trims or removes what is
 * already aboard. Requests that stop the engines also set a pending time, which the matching
 * answer clears. What a plane cannot hold of a grant goes back in another request.
 */
#include "world/airfield/airfield_player.h"

#include <algorithm>
#include <cmath>

#include "core/base/byte_order.h"
#include "prefs/game_config.h"
#include "world/arena/production.h"

namespace AIRFIELD_SERVICES {

namespace {

using CORE::LoadLE16;
using CORE::StoreLE16;

constexpr int kWarning = 13, kNews = 14;

// A weight rounded into a 16-bit field (negative and oversized held).
std::int32_t Round16(float value) {
    // Rounds first, halves away from zero, then clamps: 12.5 gives 13, -3 gives 0 and 70000 gives
    // 65535.
    return std::clamp<std::int32_t>(static_cast<std::int32_t>(std::lround(value)), 0, 0xFFFF);
}

std::int32_t RoomLeft(float capacity, float current) {
    return current >= capacity ? 0 : Round16(capacity - current);
}

std::string WeightText(float kilograms) {
    return std::to_string(ConvertWeight(static_cast<int>(std::lround(kilograms)), 0)) + " " +
           WeightUnitText();
}

}  // namespace

AIRFIELD_PLAYER& AirfieldPlayer() {
    static AIRFIELD_PLAYER player;
    return player;
}

// The fields are value, wanted fuel, wanted payload, the two rooms and the two half rooms, stored
// in bytes 5 to 18. The host reads them by position, so the order must match its service handler.
MESSAGE ServiceRequest(int client, std::uint32_t sceneWord, const std::int32_t fields[7]) {
    MESSAGE message(kServiceRequestSize, 0);
    message[0] = kServiceRequest;
    StoreLE16(message.data() + 1, static_cast<std::uint32_t>(client));
    StoreLE16(message.data() + 3, sceneWord);
    for (int i = 0; i < 7; ++i) StoreLE16(message.data() + 5 + 2 * i, static_cast<std::uint32_t>(fields[i]));
    return message;
}

MESSAGE CargoRequest(int client, std::uint32_t sceneWord, const std::int32_t amounts[3]) {
    MESSAGE message(kCargoRequestSize, 0);
    message[0] = kCargoRequest;
    StoreLE16(message.data() + 1, static_cast<std::uint32_t>(client));
    StoreLE16(message.data() + 3, sceneWord);
    // The array is indexed by kind but written from kind 2 down: kind 2 at byte 5, kind 1 at 7 and
    // kind 0 at 9.
    for (int kind = 2; kind >= 0; --kind)
        StoreLE16(message.data() + 5 + 2 * (2 - kind), static_cast<std::uint32_t>(amounts[kind]));
    return message;
}

MESSAGE ParatrooperRequest(int client, int count, std::uint32_t sceneWord) {
    MESSAGE message(kParatrooperRequestSize, 0);
    message[0] = kParatrooperRequest;
    // The count has one signed byte, so 200 is sent as 127 and does not wrap to a negative, which
    // would mean unloading.
    message[1] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(count, -128, 127)));
    StoreLE16(message.data() + 2, static_cast<std::uint32_t>(client));
    StoreLE16(message.data() + 4, sceneWord);
    return message;
}

// Returns 1 only when a service request was queued. A result of 0 does not mean `out` is
// unchanged: away from an airfield, a cargo or paratrooper request may already have been added.
int AIRFIELD_PLAYER::RequestAirfieldService(PLAYER_WORLD& world, bool full, bool atAirfield, MESSAGES& out) {
    SERVICE_PLANE* plane = world.Plane();
    if (plane == nullptr || !world.ServerConnected() || !world.CampaignGame())
        return 0;
    const int client = world.ClientNumber();
    if (atAirfield) {
        const int scene = plane->AirfieldScene();
        if (scene < 0)
            return 0;
        std::int32_t fields[7];
        std::uint32_t word = static_cast<std::uint32_t>(scene) & 0x7FFF;
        // Full service asks for the whole cost and the whole ordered load. What is aboard now is
        // not deducted, and the rooms are the full capacities and their halves.
        if (full) {
            word |= kFullServiceBit;
            fields[0] = std::clamp(plane->Cost(), 0, 0xFFFF);
            fields[1] = Round16(plane->OrderedFuel());
            fields[2] = Round16(plane->OrderedPayload());
            fields[3] = Round16(plane->FuelCapacity());
            fields[4] = Round16(plane->FullAmmunition());
            fields[5] = fields[3] / 2;
            fields[6] = fields[4] / 2;
        } else {
            const std::int64_t value =
                static_cast<std::int64_t>(plane->Cost()) * plane->HealthPercent() / 100;
            fields[0] = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, 0xFFFF));
            // Only the difference is asked for: ordered 500 with 320 aboard gives 180. A plane
            // holding more than its order asks for 0.
            fields[1] = std::max(Round16(plane->OrderedFuel()) - Round16(plane->CurrentFuel()), 0);
            fields[2] = std::max(Round16(plane->OrderedPayload()) - Round16(plane->CurrentPayload()), 0);
            fields[3] = RoomLeft(plane->FuelCapacity(), plane->CurrentFuel());
            fields[4] = RoomLeft(plane->FullAmmunition(), plane->CurrentPayload());
            // The space up to half capacity, which the host grants even when its stores fall
            // short. A capacity of 1000 with 350 aboard gives 150, and with 600 aboard gives 0.
            fields[5] = RoomLeft(plane->FuelCapacity() / 2, plane->CurrentFuel());
            fields[6] = RoomLeft(plane->FullAmmunition() / 2, plane->CurrentPayload());
            // With nothing to ask for, no message is sent and the engines are left running.
            if (fields[0] == 0 && fields[1] == 0 && fields[2] == 0)
                return 0;
        }
        plane->StopEngines();
        servicePending_ = world.Now();
        out.push_back(ServiceRequest(client, word, fields));
        return 1;
    }
    if (plane->Excluded())
        return 0;
    const VECTOR3 position = plane->Position();
    float distance = 0;
    const int nearest = world.NearestScene(position, plane->Camp(), distance);
    float goods[3] = {};
    plane->Goods(goods);
    // Goods take precedence over paratroopers, so at most one unloading request is sent.
    const bool carriesGoods = plane->CargoType() >= 2 && goods[0] + goods[1] + goods[2] > 0;
    if (nearest >= 0 && (carriesGoods || plane->Paratroopers() > 0)) {
        // The mask clears both flag bits. For cargo that means a delivery with no answer wanted,
        // and for paratroopers no report of those refused.
        const std::uint32_t word = static_cast<std::uint32_t>(nearest) & 0x3FFF;
        if (carriesGoods) {
            const std::int32_t amounts[3] = {Round16(goods[0]), Round16(goods[1]), Round16(goods[2])};
            out.push_back(CargoRequest(client, word, amounts));
        } else {
            out.push_back(ParatrooperRequest(client, -plane->Paratroopers(), word));
        }
        // Done after the amounts were read into the request. It does not depend on kSettleReach,
        // which limits only the settling below.
        plane->UnloadCargo();
    }
    if (nearest < 0 || distance > kSettleReach)
        return 0;
    // The complement of the share used at an airfield: a cost of 4000 with HealthPercent 25 gives
    // 3000 here and 1000 there. The product is 64-bit so that a large cost cannot overflow.
    const std::int64_t value =
        static_cast<std::int64_t>(plane->Cost()) * (100 - plane->HealthPercent()) / 100;
    // kNoRoom in the first room field makes the host treat this as settling. No answer follows, so
    // servicePending_ is not set.
    const std::int32_t fields[7] = {static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, 0xFFFF)),
                                    Round16(plane->CurrentFuel()),
                                    Round16(plane->CurrentPayload()),
                                    static_cast<std::int32_t>(kNoRoom),
                                    static_cast<std::int32_t>(kNoRoom),
                                    static_cast<std::int32_t>(kNoRoom),
                                    static_cast<std::int32_t>(kNoRoom)};
    out.push_back(ServiceRequest(client, static_cast<std::uint32_t>(nearest) & 0x7FFF, fields));
    return 1;
}

void AIRFIELD_PLAYER::OnMessage(PLAYER_WORLD& world, const std::uint8_t* message, int length, MESSAGES& out) {
    if (length < 1 || MessageSize(message[0]) == 0 || length < MessageSize(message[0]))
        return;
    switch (message[0]) {
        case kServiceAnswer:
            OnServiceAnswer(world, message);
            break;
        case kCargoAnswer:
            OnCargoAnswer(world, message, out);
            break;
        case kParatrooperAnswer:
            OnParatrooperAnswer(world, message, out);
            break;
        default:
            break;
    }
}

void AIRFIELD_PLAYER::OnServiceAnswer(PLAYER_WORLD& world, const std::uint8_t* message) {
    // Cleared before the plane is looked up, so an answer that finds no plane still ends the wait.
    servicePending_ = 0;
    SERVICE_PLANE* plane = world.Plane();
    if (plane == nullptr)
        return;
    const std::uint8_t flags = message[3];
    const float fuel = static_cast<float>(LoadLE16(message + 4));
    const float ammunition = static_cast<float>(LoadLE16(message + 6));
    const bool full = (flags & kFullService) != 0;
    // When both supplies are filled, Repair(true) is the only change to the plane. Otherwise each
    // supply is handled on its own after Repair(false).
    if ((flags & kFillFuel) != 0 && (flags & kFillAmmunition) != 0) {
        plane->Repair(true);
        if (!full)
            plane->SendStateMessage();
    } else {
        plane->Repair(false);
        // Three cases: the fill flag sets the tank to capacity whatever amount the message holds,
        // the no-change flag leaves it alone, and with neither the amount in the message is used.
        if ((flags & kFillFuel) != 0) {
            plane->RefitKeepFuelDamage();
            plane->SetFuel(plane->FuelCapacity());
        } else if ((flags & kNoFuelChange) == 0) {
            // In full service the amount replaces the fuel aboard; otherwise it goes through
            // SetFuelAboveBase. The full flag in the answer is the one the request carried.
            if (full) {
                world.Log(kWarning, 159, WeightText(fuel));
                if (plane->FuelDamaged())
                    world.Log(kWarning, 160, "");
                plane->RepairFuelDamage();
                plane->SetFuel(fuel);
            } else {
                plane->SetFuelAboveBase(fuel);
                // The float comes straight from a 16-bit integer, so comparing it with 0 is exact.
                if (fuel == 0)
                    world.Log(kWarning, 163, "");
            }
        }
        if ((flags & kFillAmmunition) != 0) {
            plane->RefitKeepArmamentDamage();
            plane->SetAmmunition(plane->FullAmmunition());
        } else if ((flags & kNoAmmunitionChange) == 0) {
            if (full) {
                world.Log(kWarning, 161, WeightText(ammunition));
                if (plane->ArmamentDamaged())
                    world.Log(kWarning, 162, "");
                plane->SetAmmunition(ammunition);
                plane->RepairArmamentDamage();
                plane->MarkRearmed();
            } else {
                plane->AddAmmunition(ammunition);
                if (ammunition == 0)
                    world.Log(kWarning, 164, "");
            }
        }
        // Sent once, after both supplies have been dealt with.
        plane->SendStateMessage();
    }
    if ((flags & kNotCovered) != 0) {
        world.Log(kWarning, 229, "");
        world.Log(kWarning, 230, "");
    }
}

void AIRFIELD_PLAYER::OnCargoAnswer(PLAYER_WORLD& world, const std::uint8_t* message, MESSAGES& out) {
    cargoPending_ = 0;
    SERVICE_PLANE* plane = world.Plane();
    if (plane == nullptr)
        return;
    // By kind 0, 1, 2 (the message holds them from kind 2 down).
    const std::int32_t amounts[3] = {static_cast<std::int16_t>(LoadLE16(message + 7)),
                                     static_cast<std::int16_t>(LoadLE16(message + 5)),
                                     static_cast<std::int16_t>(LoadLE16(message + 3))};
    if (amounts[0] < 0 || amounts[1] < 0 || amounts[2] < 0) {
        constexpr int kRefusedText[3] = {272, 270, 271};
        // The order 1, 2, 0 logs texts 270, 271 and 272 in rising order.
        for (int kind : {1, 2, 0})
            if (amounts[kind] < 0)
                world.Log(kWarning, kRefusedText[kind], WeightText(static_cast<float>(-amounts[kind])));
        return;
    }
    float aboard[3] = {};
    plane->Goods(aboard);
    // The goods were loaded before the request went out, so equal amounts mean all of it was
    // granted. The request carried rounded weights, so the weights aboard are rounded the same way
    // here.
    if (amounts[0] == Round16(aboard[0]) && amounts[1] == Round16(aboard[1]) &&
        amounts[2] == Round16(aboard[2])) {
        world.Log(kNews, 254, "");
        return;
    }
    // Nothing was granted, so the goods loaded in advance are taken off again.
    if (amounts[0] == 0 && amounts[1] == 0 && amounts[2] == 0) {
        plane->UnloadCargo();
        world.Log(kWarning, 256, "");
        return;
    }
    constexpr int kLessText[3] = {259, 257, 258};
    constexpr int kGrantedText[3] = {262, 260, 261};
    for (int kind : {1, 2, 0}) {
        // A kind with less than what is aboard gets a warning with the granted weight. A kind
        // granted in full gets a news line, and one neither wanted nor granted gets no line.
        if (amounts[kind] < Round16(aboard[kind]))
            world.Log(kWarning, kLessText[kind], WeightText(static_cast<float>(amounts[kind])));
        else if (amounts[kind] != 0)
            world.Log(kNews, kGrantedText[kind], "");
    }
    const float wanted[3] = {static_cast<float>(amounts[0]), static_cast<float>(amounts[1]),
                             static_cast<float>(amounts[2])};
    float taken[3] = {};
    plane->SetGoods(wanted, taken);
    std::int32_t excess[3];
    // Granted 380 with 350.4 taken leaves 30 to give back.
    for (int kind = 0; kind < 3; ++kind) excess[kind] = std::max(amounts[kind] - Round16(taken[kind]), 0);
    if (excess[0] == 0 && excess[1] == 0 && excess[2] == 0)
        return;
    float distance = 0;
    const int scene = world.NearestScene(plane->Position(), plane->Camp(), distance);
    // The word has neither flag bit, so this is a delivery and the host sends no word of what the
    // scene refuses.
    if (scene >= 0)
        out.push_back(CargoRequest(world.ClientNumber(), static_cast<std::uint32_t>(scene) & 0x3FFF, excess));
}

void AIRFIELD_PLAYER::OnParatrooperAnswer(PLAYER_WORLD& world, const std::uint8_t* message, MESSAGES& out) {
    cargoPending_ = 0;
    SERVICE_PLANE* plane = world.Plane();
    if (plane == nullptr)
        return;
    const int count = static_cast<std::int8_t>(message[3]);
    // A negative count reports paratroopers refused when unloading. The plane is not changed.
    if (count < 0) {
        world.Log(kWarning, 280, std::to_string(-count));
        return;
    }
    // The plane took its paratroopers aboard before asking, so an equal count confirms them all.
    if (count == plane->Paratroopers()) {
        world.Log(kNews, 265, "");
        return;
    }
    if (count == 0) {
        plane->UnloadCargo();
        world.Log(kWarning, 266, "");
        return;
    }
    // The call takes a weight, and its result is used as the number that fitted. If 8 of 10 fit,
    // -2 is sent, which the host treats as unloading two.
    const int fitted = plane->SetParatrooperWeight(static_cast<float>(count * kParatrooperWeight));
    if (fitted >= count)
        return;
    float distance = 0;
    const int scene = world.NearestScene(plane->Position(), plane->Camp(), distance);
    if (scene >= 0)
        out.push_back(ParatrooperRequest(world.ClientNumber(), fitted - count,
                                         static_cast<std::uint32_t>(scene) & 0x7FFF));
}

}  // namespace AIRFIELD_SERVICES

namespace AIRFIELD_SERVICES {

void AIRFIELD_PLAYER::CargoCommand(PLAYER_WORLD& world, MESSAGES& out) {
    SERVICE_PLANE* plane = world.Plane();
    if (plane == nullptr || plane->Role() != kTransport || !plane->TypeCarriesCargo() || plane->Excluded() ||
        plane->Speed() > kCargoSpeed)
        return;
    float distance = 0;
    const int scene = world.NearestScene(plane->Position(), plane->Camp(), distance);
    if (scene < 0 || distance > kCargoReach)
        return;
    // With a server, a new command waits until the last cargo answer has come. Without one neither
    // test applies.
    if (world.ServerConnected() && (!world.CampaignGame() || cargoPending_ != 0))
        return;
    float goods[3] = {};
    plane->Goods(goods);
    // One command does both jobs: an empty plane loads and any other unloads. A plane whose cargo
    // type is below 1 does neither.
    const bool empty = plane->Paratroopers() == 0 && goods[0] + goods[1] + goods[2] <= 0;
    if (plane->CargoType() == 1)
        CargoParatroopers(world, *plane, scene, empty, out);
    else if (plane->CargoType() >= 2)
        CargoGoods(world, *plane, scene, empty, out);
}

void AIRFIELD_PLAYER::CargoParatroopers(PLAYER_WORLD& world, SERVICE_PLANE& plane, int scene, bool loading,
                                        MESSAGES& out) {
    const bool server = world.ServerConnected();
    // The top bit asks for word of refused paratroopers. It is set on loading too, where the host
    // does not look at it.
    const std::uint32_t word = (static_cast<std::uint32_t>(scene) & 0x7FFF) | kUnloadAnswerBit;
    // Left null with a server, as the server branches return before it is used.
    PRODUCTION::PRODUCTION_SCENE* production = server ? nullptr : world.SceneProduction(scene);
    if (loading) {
        // Loading the plane first gives the number to ask for.
        if (!plane.LoadCargo() || plane.Paratroopers() == 0)
            return;
        const int count = plane.Paratroopers();
        if (server) {
            plane.StopEngines();
            cargoPending_ = world.Now();
            out.push_back(ParatrooperRequest(world.ClientNumber(), count, word));
            return;
        }
        const std::int32_t wanted = count * kParatrooperWeight;
        // Without production the whole weight counts as missing, which leads to the unloading
        // branch. For 10 paratroopers the weight is 200, and a shortfall of 50 keeps 150.
        const std::int32_t shortfall =
            production != nullptr ? production->TakeResources(kParatrooperKind, wanted, false) : wanted;
        if (shortfall == 0) {
            world.Log(kNews, 265, "");
        } else if (shortfall >= wanted) {
            plane.UnloadCargo();
            world.Log(kWarning, 266, "");
        } else {
            plane.SetParatrooperWeight(static_cast<float>(wanted - shortfall));
        }
        return;
    }
    // Read before UnloadCargo, because this is the number to deliver.
    const int count = plane.Paratroopers();
    plane.UnloadCargo();
    if (count == 0)
        return;
    // Logged before the scene has taken anything, so a refusal shows up as a second line.
    world.Log(kNews, 267, "");
    if (server) {
        out.push_back(ParatrooperRequest(world.ClientNumber(), -count, word));
        return;
    }
    const std::int32_t delivered = count * kParatrooperWeight;
    // Without production everything delivered counts as refused and is logged as such.
    const std::int32_t refused =
        production != nullptr ? production->AddResource(kParatrooperKind, delivered, false, world.Now())
                              : delivered;
    if (refused > 0)
        world.Log(kWarning, 271, WeightText(static_cast<float>(refused)));
}

void AIRFIELD_PLAYER::CargoGoods(PLAYER_WORLD& world, SERVICE_PLANE& plane, int scene, bool loading,
                                 MESSAGES& out) {
    const bool server = world.ServerConnected();
    // The answer bit is always set here, so refused cargo is valued and reported. The load bit is
    // added only for loading.
    std::uint32_t word = (static_cast<std::uint32_t>(scene) & 0x3FFF) | kAnswerWantedBit;
    PRODUCTION::PRODUCTION_SCENE* production = server ? nullptr : world.SceneProduction(scene);
    if (loading) {
        if (!plane.LoadCargo())
            return;
        float goods[3] = {};
        plane.Goods(goods);
        const std::int32_t wanted[3] = {Round16(goods[0]), Round16(goods[1]), Round16(goods[2])};
        if (wanted[0] == 0 && wanted[1] == 0 && wanted[2] == 0)
            return;
        if (server) {
            plane.StopEngines();
            // The goods stay aboard while waiting, and OnCargoAnswer compares them with the grant.
            cargoPending_ = world.Now();
            out.push_back(CargoRequest(world.ClientNumber(), word | kLoadBit, wanted));
            return;
        }
        std::int32_t granted[3] = {};
        // Kinds are taken from 2 down, the order the host uses. A kind keeps a grant of 0 when
        // there is no production.
        for (int kind = 2; kind >= 0; --kind)
            if (wanted[kind] != 0)
                granted[kind] = wanted[kind] - (production != nullptr
                                                    ? production->TakeResources(kind, wanted[kind], false)
                                                    : wanted[kind]);
        if (granted[0] == wanted[0] && granted[1] == wanted[1] && granted[2] == wanted[2]) {
            world.Log(kNews, 254, "");
        } else if (granted[0] == 0 && granted[1] == 0 && granted[2] == 0) {
            plane.UnloadCargo();
            world.Log(kWarning, 256, "");
            return;
        } else {
            constexpr int kLessText[3] = {259, 257, 258};
            constexpr int kGrantedText[3] = {262, 260, 261};
            for (int kind : {1, 2, 0}) {
                if (granted[kind] < wanted[kind])
                    world.Log(kWarning, kLessText[kind], WeightText(static_cast<float>(granted[kind])));
                else if (granted[kind] != 0)
                    world.Log(kNews, kGrantedText[kind], "");
            }
        }
        const float amounts[3] = {static_cast<float>(granted[0]), static_cast<float>(granted[1]),
                                  static_cast<float>(granted[2])};
        float taken[3] = {};
        // Reached after a full grant too, so the plane ends up set from the whole-number weights
        // that the scene gave.
        plane.SetGoods(amounts, taken);
        return;
    }
    float goods[3] = {};
    plane.Goods(goods);
    // Taken before unloading, as they are what gets delivered. Goods that all round to 0 are
    // unloaded with no log line and no request.
    const std::int32_t amounts[3] = {Round16(goods[0]), Round16(goods[1]), Round16(goods[2])};
    plane.UnloadCargo();
    if (amounts[0] == 0 && amounts[1] == 0 && amounts[2] == 0)
        return;
    world.Log(kNews, 255, "");
    if (server) {
        out.push_back(CargoRequest(world.ClientNumber(), word, amounts));
        return;
    }
    constexpr int kRefusedText[3] = {272, 270, 271};
    for (int kind : {2, 1, 0}) {
        if (amounts[kind] == 0)
            continue;
        // The result is the part the scene did not take: 300 offered with 80 returned logs 80 as
        // refused.
        const std::int32_t refused = production != nullptr
                                         ? production->AddResource(kind, amounts[kind], false, world.Now())
                                         : amounts[kind];
        if (refused > 0)
            world.Log(kWarning, kRefusedText[kind], WeightText(static_cast<float>(refused)));
    }
}

}  // namespace AIRFIELD_SERVICES
