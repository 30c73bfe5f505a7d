/*
 * Turns a flight-end code and what is known of the killer into one settled result. The killer
 * record is settled first, from the caller's killer or through the player's resolver. The code is
 * then rewritten where damage and killer call for another result, and the switch on the rewritten
 * code fills in text, view, score and report lines. The player argument is also output: its killer
 * record, hit damage and two flags can change on the way.
 */
#include "mission/player/flight_result.h"

#include "base/text_format.h"

namespace MISSION_LOOP {

FLIGHT_END_TEXTS::~FLIGHT_END_TEXTS() = default;

namespace {

constexpr int kLeaveBit = 0x10;
// ORed into a code that carries no result 1 to 9: 0x10 alone becomes 0x1A, whose low four bits
// read 10 and so still match no result.
constexpr int kUnsettledBits = 0x0A;
constexpr int kCaptureLimit = 95;
constexpr int kNoScoreReason = 10;

enum : int {
    kLandedText = 192,
    kLandedReasonText = 32,
    kCrashLandedText = 33,
    kCrashLandedByText = 207,
    kCapturedText = 199,
    kCrashReasonText = 34,
    kShotDownText = 35,
    kCrashedVerb = 36,
    kShotDownVerb = 37,
    kParachutistVerb = 38,
    kDestroyedByText = 130,
    kDamagedLandingText = 30,
    kCrashedText = 31,
};

std::string Fill(const std::string& pattern, std::initializer_list<GAME::TEXT_ARG> args) {
    return GAME::FillTextBounded(FLIGHT_RESULT::kTextLimit, pattern.c_str(), args).c_str();
}

int ViewByState(const FLIGHT_END_PLAYER& player) {
    if (!player.isPlane)
        return FLIGHT_RESULT::kNoView;
    return player.flightState == 0 ? FLIGHT_RESULT::kOutsideView : FLIGHT_RESULT::kSecondView;
}

// The parachutist's score when it lands or is captured.
int ParachutistScore(const FLIGHT_END_PLAYER& player) {
    return player.killer.number < 0 ? 12 : 5;
}

}  // namespace

// The remainder keeps the draw's sign, so a negative draw always means capture. A draw of 197
// leaves 96 and the parachutist escapes.
bool ParachutistCaptured(std::int32_t draw) {
    return draw % 101 <= kCaptureLimit;
}

FLIGHT_RESULT SettleFlightEnd(int code, const FLIGHT_KILLER* killer, FLIGHT_END_PLAYER& player,
                              int killCredit, std::int32_t captureDraw, FLIGHT_END_TEXTS& texts) {
    FLIGHT_RESULT out;
    out.code = code;
    int r = code & 15;
    FLIGHT_KILLER& record = player.killer;
    if (killer != nullptr) {
        player.hitListCleared = true;
        record = *killer;
    } else if (r >= 1 && r <= 3 && player.hitDamage < killCredit) {
        // Damage below the kill credit is forgotten before the code is rewritten. With a credit of
        // 30, a plane landing with damage 20 keeps result 1, while damage 40 with no killer named
        // turns it into 7.
        player.hitDamage = 0;
        player.hitStrengthReset = true;
        record.Clear();
    }
    // A killer given clears the hit list: no older hit overrules it.
    if (player.resolveKiller && !player.hitListCleared)
        player.resolveKiller(record);

    // Tests the result as it came in, before any rewriting. A code 0x12 that becomes 0x15 below
    // still takes its counts byte from the ground the plane came down on.
    if (player.isPlane && (r == 2 || r == 3))
        out.counts = player.enemyGround ? 1 : 0;
    // A landing or an exit after a hit counts as shot down by the last attacker.
    if ((r == 1 || (code & kLeaveBit) != 0) && player.hitDamage >= killCredit && record.NamesKiller())
        out.code = (code & kLeaveBit) | 5;
    // Without a named killer a plane cannot be reported as destroyed by someone: a damaged landing
    // becomes 7 and result 6 becomes 8, so 0x16 gives 0x18.
    if (player.isPlane && !record.NamesKiller()) {
        if (player.hitDamage > 0 && r == 1)
            out.code = (out.code & kLeaveBit) | 7;
        else if (r == 6)
            out.code = (out.code & kLeaveBit) | 8;
    }
    // Read again because the code may have changed: 0x11 rewritten to 0x15 must enter case 5, not
    // the landing case.
    r = out.code & 15;

    // The text source is asked about side and kind just when a killer is named, so it never gets
    // the -1 that stands for none here.
    const std::string side = record.NamesKiller() ? texts.SideName(record.side) : std::string();
    const std::string described =
        record.NamesKiller() ? texts.DescribedName(record.kind, record.name) : std::string();
    const bool airType = record.NamesKiller() && texts.IsAirType(record.kind);
    auto deathLine = [&](const std::string& name) {
        return Fill("%s%s %s", {side.c_str(), record.ownerField.c_str(), name.c_str()});
    };
    switch (r) {
        case 1:
            out.text = texts.GameText(player.landingReason == 0 ? kLandedText : kLandedReasonText);
            out.view = FLIGHT_RESULT::kOutsideView;
            // The parachutist leaves here, before the no-score rule at the end, which applies to
            // planes. No object number gives 14; otherwise the score is 12 or 5 by the killer's
            // number.
            if (!player.isPlane) {
                out.score = player.number < 0 ? 14 : ParachutistScore(player);
                return out;
            }
            out.score = player.landingReason == kNoScoreReason ? 0 : 1;
            break;
        case 2:
            if (!player.isPlane) {
                if (player.enemyGround && ParachutistCaptured(captureDraw)) {
                    out.text = texts.GameText(kCapturedText);
                    out.counts = 1;
                    out.score = ParachutistScore(player);
                } else {
                    // A parachutist who is not captured ends with empty text, no view and score 0,
                    // and does not count as a loss.
                    out.counts = 0;
                }
                return out;
            }
            out.view = FLIGHT_RESULT::kOutsideView;
            if (!record.NamesKiller()) {
                out.text = texts.GameText(kCrashLandedText);
                out.score = 2;
            } else {
                out.text = Fill(texts.GameText(kCrashLandedByText),
                                {side.c_str(), record.ownerField.c_str(), described.c_str()});
                if (airType)
                    out.deathLine = deathLine(described);
                out.score = 13;
            }
            break;
        case 3:
            out.text =
                Fill(texts.GameText(kCrashReasonText), {texts.CrashReasonText(player.landingReason).c_str()});
            out.view = FLIGHT_RESULT::kOutsideView;
            out.score = record.NamesKiller() ? 13 : 2;
            break;
        case 4:
            out.text = Fill(texts.GameText(kShotDownText),
                            {side.c_str(), record.ownerField.c_str(), record.name.c_str()});
            out.view = player.isPlane && player.flightState == 0 ? FLIGHT_RESULT::kOutsideView
                                                                 : FLIGHT_RESULT::kSecondView;
            // Uses the recorded name as it stands, not the described one, and skips the air-type
            // test of results 2, 5 and 6. The same line serves as death and kill line.
            out.deathLine = deathLine(record.name);
            out.killLine = out.deathLine;
            out.score = 4;
            break;
        case 5:
        case 6: {
            int verb = kCrashedVerb;
            if (r == 5) {
                verb = player.isPlane ? kShotDownVerb : kParachutistVerb;
                out.view = player.isPlane ? FLIGHT_RESULT::kOutsideView : FLIGHT_RESULT::kNoView;
                out.score = player.isPlane ? 3 : 5;
            } else {
                out.view = ViewByState(player);
                out.score = 3;
            }
            // Without a named killer the text stays empty, though view and score are already set.
            // Result 6 gets here that way just for a parachutist, as a plane's was changed to 8.
            if (record.NamesKiller()) {
                if (airType)
                    out.deathLine = deathLine(described);
                out.text =
                    Fill(texts.GameText(kDestroyedByText), {side.c_str(), record.ownerField.c_str(),
                                                            described.c_str(), texts.GameText(verb).c_str()});
                // The weapon is appended after the pattern is filled, so the joined text has to be
                // cut again.
                const std::string weapon = texts.WeaponName(record.kind);
                if (!weapon.empty())
                    out.text =
                        GAME::Truncated((out.text + " " + weapon).c_str(), FLIGHT_RESULT::kTextLimit).c_str();
            }
            break;
        }
        case 7:
            out.text = texts.GameText(kDamagedLandingText);
            out.view = FLIGHT_RESULT::kOutsideView;
            out.score = 1;
            break;
        case 8:
            out.text = texts.GameText(kCrashedText);
            out.view = ViewByState(player);
            out.score = 1;
            break;
        case 9:
            // Wipes the killer so that it is not carried into the next plane, and returns with
            // text, view and score at their defaults.
            player.hitListCleared = true;
            record.Clear();
            out.relocate = true;
            return out;
        default:
            out.code |= kUnsettledBits;
            break;
    }
    // Comes after the switch so that it overrides whatever score a case gave the plane.
    if (player.isPlane && player.noScore)
        out.score = 0;
    // Some cases take their text straight from the table without Fill, so the limit is applied
    // here for them too.
    out.text = GAME::Truncated(out.text.c_str(), FLIGHT_RESULT::kTextLimit).c_str();
    return out;
}

}  // namespace MISSION_LOOP
