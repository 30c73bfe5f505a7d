/*
 * Turns one object's end into a report. ReportObjectDestroyed first settles the kill credit, which
 * may reset the killer record or turn a landing into a destruction, and then picks line and score
 * by the resulting type. Destructions and crashes go through ReportKill, which takes verb and
 * score from DestroyedScore. The online filter and the store flag come last because they work on
 * the finished score.
 */
#include "mission/network/destruction_reports.h"

#include "base/text_format.h"

namespace MISSION_LOOP {

namespace {

constexpr int kPlayerKillColour = 11;
constexpr int kFriendlyKillColour = 12;

std::string Filled(const std::string& pattern, std::initializer_list<GAME::TEXT_ARG> args) {
    return std::string(GAME::FillText(pattern.c_str(), args).c_str());
}

// The verb and score of a destroyed object (score 0: not scored).
int DestroyedScore(const DESTROYED_OBJECT& object, int type, const REPORT_CONTEXT& context,
                   std::string& verb) {
    // The general verb stands for every ground object; planes and parachutists are tested before
    // the object type and return at once.
    verb = context.destroyedVerb;
    if (object.plane) {
        verb = type == kReportCrashed ? context.crashedVerb : context.destroyedVerb;
        return 3;
    }
    if (object.parachutist) {
        verb = context.parachutistVerb;
        return 5;
    }
    switch (object.objectType) {
        case kTankType:
            return 7;
        case kVanType:
        case kCarType:
        case kSoldierType:
            return 8;
        case kShipType:
            return 9;
        default:
            return 0;
    }
}

void ReportKill(DESTROYED_OBJECT& object, int type, const REPORT_CONTEXT& context,
                DESTRUCTION_REPORT& report) {
    std::string verb;
    report.score = DestroyedScore(object, type, context, verb);
    const KILLER_RECORD& killer = object.killer;
    // Without a killer the score already set stands, but the line, colour and tallies keep their
    // defaults.
    if (killer.kind < 0)
        return;
    std::string killerOwner;
    if (context.killerAir) {
        if (!killer.name.empty())
            killerOwner = killer.ownerField;
        // The player is recognised by owner name alone, and only inside the air branch, so a
        // ground killer never yields a player kill line.
        if (context.playerExists && context.playerOwnerName == killer.name) {
            report.playerKillLine = object.sideName + object.ownerField + " " + object.ownerName;
            report.colour = context.hostileToPlayer ? kPlayerKillColour : kFriendlyKillColour;
            if (object.plane)
                report.planesKilled = 1;
            else if (object.objectType == kTankType)
                report.tanksKilled = 1;
        }
    }
    report.line = Filled(context.killLine,
                         {context.killerSideName.c_str(), killerOwner.c_str(), context.killerTypeName.c_str(),
                          verb.c_str(), object.sideName.c_str(), object.ownerName.c_str()});
    if (!context.killerWeaponName.empty())
        report.line += " " + context.killerWeaponName;
}

}  // namespace

DESTRUCTION_REPORT ReportObjectDestroyed(DESTROYED_OBJECT& object, int type, const REPORT_CONTEXT& context) {
    DESTRUCTION_REPORT report;
    if (object.plane && type == kReportCrashLanded) {
        report.counts = object.overHostileScene ? 1 : 0;
        if (object.hitDamagePercent < context.killCreditPercent) {
            // Copied out first because the reset below would blank both. With a credit of 20
            // percent, damage of 19 resets the record and 20 keeps it.
            const std::string name = object.killer.name, owner = object.killer.ownerField;
            object.killer = KILLER_RECORD();
            object.killer.playerId = 0;
            object.killer.name = name;
            object.killer.ownerField = owner;
        }
    }
    // Must run before the switch: with a credit of 20 percent, a landing with 25 percent damage
    // and a known killer side is reported as destroyed and scored by ReportKill.
    if (type == kReportLanded && object.hitDamagePercent >= context.killCreditPercent &&
        object.killer.side >= 0)
        type = kReportDestroyed;
    switch (type) {
        case kReportLanded:
            report.line = Filled(context.landedLine, {object.sideName.c_str(), object.ownerField.c_str(),
                                                      object.ownerName.c_str()});
            report.score = object.plane ? 1 : !object.hasNumber ? 14 : object.killer.number < 0 ? 12 : 5;
            break;
        case kReportCrashLanded:
            if (object.plane) {
                report.line =
                    Filled(context.crashLandedLine,
                           {object.sideName.c_str(), object.ownerField.c_str(), object.ownerName.c_str()});
                report.score = object.killer.kind < 0 ? 2 : 13;
            }
            break;
        case kReportDestroyed:
        case kReportCrashed:
            ReportKill(object, type, context, report);
            break;
        case kReportRemoved:
            type = kReportMissionEnd;
            break;
        default:
            break;
    }
    // Online these objects lose line and score whatever the switch chose, while a player kill line
    // and tallies from ReportKill remain.
    if (context.online && ((object.plane && object.noScore) || object.parachutist)) {
        report.line.clear();
        report.score = 0;
    }
    report.type = type;
    report.store = report.score != 14;
    return report;
}

}  // namespace MISSION_LOOP
