/*
 * Words the mission's hit, destruction and loss reports and builds the table of type descriptors
 * that word them. A report takes a pattern from the game texts by number, fills it with side
 * names, owners, verbs and values, and passes the finished line to LogEvent of the
 * OBJECT_TYPE_REPORTS it was given. The base type picks its patterns through virtual text numbers,
 * while the ground types replace the hit reports with their own fixed texts. OBJECT_TYPE_TABLE
 * owns the descriptors, which exist only between its create and delete calls.
 */
#include "mission/weapons/mission_object_types.h"

#include <cstdio>

#include "base/events/game_clock.h"
#include "base/text_format.h"
#include "files/game_texts.h"
#include "mission/records/game_log.h"

namespace {

// Upper bound handed to FillTextBounded for each report line, since owner names and titles come
// from outside and have no fixed length.
constexpr int kReportLimit = 1024;

// The arguments are raw character pointers, so the strings behind them must live until the call
// returns. Temporaries made in the same expression do.
std::string Fill(const std::string& pattern, std::initializer_list<GAME::TEXT_ARG> args) {
    return GAME::FillTextBounded(kReportLimit, pattern.c_str(), args).c_str();
}

// A value fills its placeholder as text ("%s").
std::string ValueText(double value) {
    // With %g at its default six digits the longest result, such as -1.79769e+308, fits easily.
    // 12.5 gives "12.5", 100.0 gives "100" and 1234567 gives "1.23457e+06".
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// The eight side names follow each other from this entry, so side 3 reads entry 35.
constexpr int kSideNameEntry = 32;

}  // namespace

std::string PROGRAM_OBJECT_TYPE_REPORTS::GameText(int number) {
    return GAME::GameText(number);
}

// Sides outside 0 to 7, including the -1 of an unset party or record, give an empty name and do
// not touch the file.
std::string PROGRAM_OBJECT_TYPE_REPORTS::SideName(int side) {
    if (side < 0 || side >= 8)
        return std::string();
    // The flag is set only by a successful load, so after a failure the next name asked for tries
    // the file again.
    if (!namesLoaded_)
        namesLoaded_ = names_.Load("SYS\\CampsNames.str") != 0;
    const char* name = names_.GetString(kSideNameEntry + side);
    return name != nullptr ? name : "";
}

int PROGRAM_OBJECT_TYPE_REPORTS::DestructionVerb() {
    return GAME_LOG::PickDestructionVerb(GAME::GAME_TIME::GetFrameTime());
}

bool PROGRAM_OBJECT_TYPE_REPORTS::AreSidesHostile(int a, int b) {
    return GAME_LOG::AreSidesHostile(a, b) != 0;
}

// The line goes in as an argument of a fixed "%s", so a percent sign in a player's name is printed
// and not read as a format.
void PROGRAM_OBJECT_TYPE_REPORTS::LogEvent(int colour, const std::string& line) {
    GAME_LOG::LogGameEvent(colour, "%s", line.c_str());
}

// There is no space between side and owner field: side "A", field "B" and name "C" give "AB C".
std::string PPT_TYPE_BASE::DisplayName(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY& party) {
    return Fill("%s%s %s",
                {reports.SideName(party.side).c_str(), party.ownerField.c_str(), party.ownerName.c_str()});
}

std::string PPT_TYPE_BASE::ReportWord(OBJECT_TYPE_REPORTS& reports) const {
    return reports.GameText(GetWeaponName() != kNoText ? kWeaponWordText : reports.DestructionVerb());
}

// Four patterns are possible, by known or unknown attacker and with or without value; a plane uses
// 91, 92, 93 and 94 for them. The side argument counts only without an attacker, as a known one
// brings its own side.
std::string PPT_TYPE_BASE::ReportPartHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY* attacker, int side,
                                         bool withValue, int partText, double value) const {
    const std::string word = ReportWord(reports);
    const std::string part = reports.GameText(partText);
    const std::string shown = ValueText(value);
    if (attacker != nullptr) {
        const std::string pattern = reports.GameText(withValue ? GetPartHitValueText() : GetPartHitText());
        const std::string sideName = reports.SideName(attacker->side);
        // The argument list must follow the chosen pattern in number and order: the value form
        // takes the plain form's arguments and the value as the last one.
        reports.LogEvent(
            kReportColour,
            withValue
                ? Fill(pattern, {sideName.c_str(), attacker->ownerField.c_str(), attacker->ownerName.c_str(),
                                 word.c_str(), part.c_str(), shown.c_str()})
                : Fill(pattern, {sideName.c_str(), attacker->ownerField.c_str(), attacker->ownerName.c_str(),
                                 word.c_str(), part.c_str()}));
        return DisplayName(reports, *attacker);
    }
    const std::string pattern =
        reports.GameText(withValue ? GetAnonPartHitValueText() : GetAnonPartHitText());
    const std::string sideName = reports.SideName(side);
    reports.LogEvent(kReportColour,
                     withValue ? Fill(pattern, {sideName.c_str(), word.c_str(), part.c_str(), shown.c_str()})
                               : Fill(pattern, {sideName.c_str(), word.c_str(), part.c_str()}));
    return std::string();
}

// Weapon types get a destruction verb here too, unlike ReportPartHit, where ReportWord gives them
// text 20.
void PPT_TYPE_BASE::ReportHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY* attacker, int side) const {
    const std::string verb = reports.GameText(reports.DestructionVerb());
    if (attacker != nullptr) {
        reports.LogEvent(kReportColour,
                         Fill(reports.GameText(GetHitText()),
                              {reports.SideName(attacker->side).c_str(), attacker->ownerField.c_str(),
                               attacker->ownerName.c_str(), verb.c_str()}));
        return;
    }
    reports.LogEvent(kReportColour, Fill(reports.GameText(GetAnonHitText()),
                                         {reports.SideName(side).c_str(), verb.c_str()}));
}

// The player is recognised by exact name alone. The line then takes colour 11 when the killer's
// side is hostile and 12 when it is not; for other victims, or when PlayerName answers false, it
// stays 0.
void PPT_TYPE_BASE::LogVictimMessage(OBJECT_TYPE_REPORTS& reports, const LAST_HIT_RECORD& victim,
                                     const REPORT_PARTY& killer, const std::string& message) const {
    int colour = 0;
    std::string player;
    if (reports.PlayerName(player) && player == victim.name) {
        colour = reports.AreSidesHostile(victim.side, killer.side) ? kHostileColour : kFriendlyColour;
        // Runs before the message is logged, so whatever the handler reports comes ahead of the
        // line itself.
        reports.PlayerVictim(killer, message);
    }
    reports.LogEvent(colour, message);
}

// Air types name the victim by prefix and name, the others by the type's own text.
void PPT_TYPE_BASE::ReportDestroyedBy(OBJECT_TYPE_REPORTS& reports, const LAST_HIT_RECORD& victim,
                                      const REPORT_PARTY& killer, int verbText) const {
    const std::string victimSide = reports.SideName(victim.side);
    const std::string killerSide = reports.SideName(killer.side);
    const std::string verb = reports.GameText(verbText);
    if (!IsAirType()) {
        // Ground types ignore the name passed in, so an empty one will do. This branch logs in
        // colour 0 and never checks for the player.
        const std::string type = GetTypeName(reports, std::string());
        reports.LogEvent(0, Fill(reports.GameText(kDestroyedGroundText),
                                 {victimSide.c_str(), type.c_str(), verb.c_str(), killerSide.c_str(),
                                  killer.ownerField.c_str(), killer.ownerName.c_str()}));
        return;
    }
    std::string message = Fill(reports.GameText(kDestroyedAirText),
                               {victimSide.c_str(), victim.prefix.c_str(), victim.name.c_str(), verb.c_str(),
                                killerSide.c_str(), killer.ownerField.c_str(), killer.ownerName.c_str()});
    // The weapon's name is joined on after the filled pattern: a rocket adds a space and text 45,
    // a plane adds nothing.
    if (GetWeaponName() != kNoText)
        message += " " + reports.GameText(GetWeaponName());
    LogVictimMessage(reports, victim, killer, message);
}

// Has one wording for all types: no verb, no weapon and no separate ground form. The player check
// still applies.
void PPT_TYPE_BASE::ReportLossBy(OBJECT_TYPE_REPORTS& reports, const LAST_HIT_RECORD& victim,
                                 const REPORT_PARTY& killer) const {
    const std::string victimSide = reports.SideName(victim.side);
    const std::string killerSide = reports.SideName(killer.side);
    LogVictimMessage(reports, victim, killer,
                     Fill(reports.GameText(kLossText),
                          {victimSide.c_str(), victim.prefix.c_str(), victim.name.c_str(), killerSide.c_str(),
                           killer.ownerField.c_str(), killer.ownerName.c_str()}));
}

std::string PPT_TYPE_AIR::GetTypeName(OBJECT_TYPE_REPORTS& texts, const std::string& name) const {
    return name.empty() ? texts.GameText(kUnnamedText) : name;
}

std::string PPT_TYPE_GROUND::GetTypeName(OBJECT_TYPE_REPORTS& texts, const std::string&) const {
    return texts.GameText(nameText_);
}

// The attacker is ignored and the answer is empty even when one is known, so a caller gets no
// display name from a ground type. The side shown is the side argument. ReportWord gives a
// destruction verb here, as no ground type names a weapon.
std::string PPT_TYPE_GROUND::ReportPartHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY*, int side,
                                           bool withValue, int partText, double value) const {
    const std::string sideName = reports.SideName(side);
    const std::string word = ReportWord(reports);
    const std::string part = reports.GameText(partText);
    const std::string pattern = reports.GameText(withValue ? partHitValue_ : partHit_);
    reports.LogEvent(
        kReportColour,
        withValue ? Fill(pattern, {sideName.c_str(), word.c_str(), part.c_str(), ValueText(value).c_str()})
                  : Fill(pattern, {sideName.c_str(), word.c_str(), part.c_str()}));
    return std::string();
}

void PPT_TYPE_GROUND::ReportHit(OBJECT_TYPE_REPORTS& reports, const REPORT_PARTY*, int side) const {
    const std::string verb = reports.GameText(reports.DestructionVerb());
    reports.LogEvent(kReportColour,
                     Fill(reports.GameText(hit_), {reports.SideName(side).c_str(), verb.c_str()}));
}

// The position in the table is the type index stored in projectiles and last-hit records, so the
// order must not change. Indices 10 and 14 are both ships, as separate objects. A second call
// replaces the descriptors and leaves pointers from earlier Get calls dangling.
void OBJECT_TYPE_TABLE::CreateObjectTypeDescriptors() {
    for (int i = 0; i < 3; ++i) types_[static_cast<std::size_t>(i)] = std::make_unique<PPT_TYPE_PLANE>();
    for (int i = 3; i < 6; ++i) types_[static_cast<std::size_t>(i)] = std::make_unique<PPT_TYPE_DEFENCE>();
    types_[6] = std::make_unique<PPT_TYPE_CAR>();
    types_[7] = std::make_unique<PPT_TYPE_TANK>();
    types_[8] = std::make_unique<PPT_TYPE_UBOAT>();
    types_[9] = std::make_unique<PPT_TYPE_VAN>();
    types_[10] = std::make_unique<PPT_TYPE_SHIP>();
    types_[11] = std::make_unique<PPT_TYPE_ROCKET>();
    types_[12] = std::make_unique<PPT_TYPE_BOMB>();
    types_[13] = std::make_unique<PPT_TYPE_TORPEDO>();
    types_[14] = std::make_unique<PPT_TYPE_SHIP>();
    types_[15] = std::make_unique<PPT_TYPE_SOLDIER>();
}

// Empties the slots but keeps the array, so Get answers null afterwards. Pointers handed out
// before must no longer be used.
void OBJECT_TYPE_TABLE::DeleteObjectTypeDescriptors() {
    for (auto& type : types_) type.reset();
}

const PPT_TYPE_BASE* OBJECT_TYPE_TABLE::Get(int index) const {
    // The range is tested before the slot is read, so -1 or 16 gives null.
    return index >= 0 && index < kCount ? types_[static_cast<std::size_t>(index)].get() : nullptr;
}
