/*
 * Turns loss and destruction events into reports worded by the object type that caused them, and
 * handles the case where the player is the victim. The two Report functions differ in how they map
 * an event's reason to a verb and in whether they accept kind 13; both then share ReportLoss.
 * PlayerVictim sends its text through the score queue in a session and straight to the host
 * otherwise.
 */
#include "cockpit/hosts/program_victim_reports.h"

#include "base/interfaces.h"
#include "cockpit/score_queue.h"
#include "files/game_texts.h"
#include "net/hooks/combat_messages.h"
#include "planes/core/player_plane.h"
#include "prefs/game_config.h"
#include "world/objects/game_object.h"

namespace COCKPIT {

namespace {

constexpr int kVictimScoreText = 977;
constexpr int kShotDownVerb = 37;
constexpr int kDestroyedVerb = 36;
constexpr int kKilledVerb = 38;
constexpr int kKilledReason = 4;
constexpr int kShotDownReason = 5;
constexpr int kDestroyedReason = 6;
constexpr int kLostKind = 13;

// The loss worded by the cause's type: lost after the killer's hits, or
// destroyed with the verb (0: not worded).
void ReportLoss(const OBJECT_TYPE_TABLE& types, OBJECT_TYPE_REPORTS& reports, const NET::OBJECT_EVENT& event,
                const PLANES::PLANE* victim, const PLANES::PLANE* killer, int verb) {
    const PPT_TYPE_BASE* type = types.Get(event.killer.cause);
    // Both planes are needed because the names and owner fields of victim and killer are read from
    // them.
    if (type == nullptr || victim == nullptr || killer == nullptr)
        return;
    const LAST_HIT_RECORD record{event.killer.cause, victim->Side(), victim->GetOwnerField(false),
                                 victim->GetOwnerName()};
    const REPORT_PARTY by{event.killer.camp, killer->GetOwnerField(false), killer->GetOwnerName(), killer};
    // Kind 13 is tested first, so such an event is reported as a loss even when its reason also
    // gave a verb.
    if (event.kind == kLostKind)
        type->ReportLossBy(reports, record, by);
    else if (verb != 0)
        type->ReportDestroyedBy(reports, record, by, verb);
}

bool InSession() {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    // No installed services count as no session.
    return services != nullptr && services->SessionExists();
}

}  // namespace

bool PROGRAM_VICTIM_REPORTS::PlayerName(std::string& name) {
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (player == nullptr)
        return false;
    name = player->GetOwnerName();
    return true;
}

void PROGRAM_VICTIM_REPORTS::PlayerVictim(const REPORT_PARTY& killer, const std::string& message) {
    // Kept even when there is no player plane or killer object, so KillerName follows each report.
    killerName_ = PPT_TYPE_BASE::DisplayName(*this, killer);
    PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (player != nullptr && killer.object != nullptr)
        player->ReportHitsOn(*killer.object);
    const COCKPIT::SCORE_TEXT score{
        GAME::FillGameText(kVictimScoreText, {message.c_str(), FormatClock(LocalTimeMinutes()).c_str()}),
        kVictimScoreText};
    // Offline no server update would come to release a queued message, so it is shown at once;
    // without an installed host it is dropped.
    if (InSession())
        COCKPIT::ScoreQueue().Queue(score);
    else if (GAME::IsInstalled<COCKPIT::SCORE_QUEUE_HOST>())
        GAME::Use<COCKPIT::SCORE_QUEUE_HOST>().Show(score);
}

void ReportSessionLoss(const OBJECT_TYPE_TABLE& types, OBJECT_TYPE_REPORTS& reports,
                       const NET::OBJECT_EVENT& event, const PLANES::PLANE* victim,
                       const PLANES::PLANE* killer) {
    // Reason 4 gives verb 38 and reason 5 gives 37. Any other reason, 6 included, gives 0, and
    // then only kind 13 is reported.
    const int verb = event.reason == kShotDownReason ? kShotDownVerb
                     : event.reason == kKilledReason ? kKilledVerb
                                                     : 0;
    ReportLoss(types, reports, event, victim, killer, verb);
}

void ReportDestroyedPlane(const OBJECT_TYPE_TABLE& types, OBJECT_TYPE_REPORTS& reports,
                          const NET::OBJECT_EVENT& event, const PLANES::PLANE* victim,
                          const PLANES::PLANE* killer) {
    const int verb = event.reason == kShotDownReason    ? kShotDownVerb
                     : event.reason == kDestroyedReason ? kDestroyedVerb
                                                        : 0;
    // Kind 13 is left out here, since ReportLoss would word it as a loss; ReportSessionLoss is the
    // one that reports it. Reason 4 gives verb 0 here and stays silent.
    if (event.kind != kLostKind)
        ReportLoss(types, reports, event, victim, killer, verb);
}

}  // namespace COCKPIT
