/*
 * Turns the loss of a local unit, or of one of its parts, into the record and messages for the
 * server. ReportUnitLoss first settles the number, then describes the destroyed object and its
 * killer, lets ReportObjectDestroyed decide type and score, and passes these to SendObjectLoss.
 * The outcome is either attached to the unit's network record or sent through the client at once,
 * and is also returned to the caller.
 */
#include "sortie/world/program_unit_losses.h"

#include "core/base/debug_log.h"
#include "mission/network/destruction_reports.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "planes/core/player_plane.h"
#include "sortie/player/program_player_planes.h"
#include "units/net/unit_net_object.h"
#include "units/unit_life.h"

namespace SORTIE {

namespace {

constexpr int kRemoteKillerKind = 2;

// -1 while the client has no gamer of its own. KillerOf turns away negative player numbers first,
// so this value can never match an attacker.
int LocalClient(const NET::VNET& client) {
    const NET::GAMER_CLIENT* own = client.OwnGamerClient();
    return own != nullptr ? static_cast<int>(own->clientId) : -1;
}

// The killer record of the unit's last attacker: the local player's plane
// as its own report names it, another client's player as a remote object
// of that client, a computer unit by its side alone.
MISSION_LOOP::KILLER_RECORD KillerOf(const AI::UNIT_ATTACKER& attacker, int localClient) {
    MISSION_LOOP::KILLER_RECORD killer;
    killer.side = attacker.side;
    // For an attacker that is not a player only the side is filled in; the other fields keep their
    // defaults.
    if (!attacker.isPlayer || attacker.playerNumber < 0)
        return killer;
    killer.clientIndex = attacker.playerNumber;
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    // Without a current plane even the local player's own kill is recorded in the remote form,
    // since the plane's identity cannot be read.
    if (plane == nullptr || attacker.playerNumber != localClient) {
        killer.kind = kRemoteKillerKind;
        return killer;
    }
    killer.kind = plane->IsFree();
    killer.number = plane->Number();
    killer.playerId = plane->GetOwnerValue();
    killer.name = plane->GetOwnerName();
    killer.ownerField = plane->GetOwnerField(false);
    return killer;
}

// The part's number: the unit's low ten bits and the place above them.
int PartNumber(int number, int place) {
    // Unit 5 at place 2 gives 5 | 2048 = 2053. Higher bits of the unit's number are masked off so
    // that they cannot mix with the place, and a negative number stays -1.
    return number < 0 ? -1 : (number & 0x3FF) | (place << 10);
}

}  // namespace

UNIT_LOSS_REPORT ReportUnitLoss(GAME_OBJECT& object, int place, bool store, int reason) {
    UNIT_LOSS_REPORT out;
    auto* unit = dynamic_cast<AI::GAME_UNIT*>(&object);
    NET::VNET* client = NET::VNET::Instance();
    // The early returns give a report with reported false and number -1, so a caller can tell that
    // nothing was done.
    if (unit == nullptr || client == nullptr || unit->IsRemote())
        return out;
    out.number = place > 0 ? PartNumber(unit->Number(), place) : unit->LossNumber();
    if (out.number < 0)
        return out;
    const int localClient = LocalClient(*client);
    MISSION_LOOP::DESTROYED_OBJECT destroyed;
    // Any part at place 1 or more is reported as a van, whatever type the whole unit has.
    destroyed.objectType = place > 0 ? MISSION_LOOP::kVanType : unit->GetObjectType();
    destroyed.side = unit->Side();
    destroyed.ownerName = unit->GetOwnerName();
    destroyed.ownerField = unit->GetOwnerField(false);
    // If no attacker is known, the killer record stays at its defaults and the loss is still
    // reported.
    if (AI::UNIT_ATTACKER attacker;
        place == 0 ? unit->LossAttacker(attacker) : unit->PartLossAttacker(place, attacker))
        destroyed.killer = KillerOf(attacker, localClient);
    MISSION_LOOP::REPORT_CONTEXT context;
    context.online = true;
    context.killCreditPercent = KillCreditPercent();
    const MISSION_LOOP::DESTRUCTION_REPORT report =
        MISSION_LOOP::ReportObjectDestroyed(destroyed, reason, context);
    out.score = report.score;

    MISSION_LOOP::LOSS_OBJECT loss;
    loss.number = out.number;
    loss.ownerClientIndex = localClient;
    MISSION_LOOP::LOSS_CONTEXT where;
    where.online = true;
    where.localClientIndex = localClient;
    where.sendingSuspended = client->StopSending() || client->Suspended();
    // Only the whole unit can keep its loss on a network record; for a part the pointer stays
    // null, which makes keep false.
    AI::UNIT_NET_OBJECT* record = place == 0 ? unit->NetObject() : nullptr;
    // All three must hold: the caller asks for it, the report's rules allow it, and there is a
    // record to hold it.
    const bool keep = store && report.store && record != nullptr;
    MISSION_LOOP::LOSS_OUTCOME outcome = MISSION_LOOP::SendObjectLoss(
        keep, loss, destroyed.killer, report.type, report.score, report.counts, where);
    out.reported = outcome.reported;
    // This must come before the move into out.kept below, or the record would be handed a vector
    // already moved from.
    if (keep)
        record->SetDeletionRecord(outcome.stored);
    out.kept = std::move(outcome.stored);
    // The messages are sent while outcome still holds them; only afterwards are they moved into
    // the result.
    for (const std::vector<std::uint8_t>& message : outcome.sent)
        client->SendGame(message.data(), static_cast<int>(message.size()));
    out.sent = std::move(outcome.sent);
    DebugLogPrintf(nullptr, "Unit loss to the server: %s %d, reason %d, score %d%s\n", unit->GetClassName(),
                   out.number, report.type, report.score, keep ? " (kept for the deletion)" : "");
    return out;
}

}  // namespace SORTIE
