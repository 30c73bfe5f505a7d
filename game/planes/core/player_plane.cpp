/*
 * Keeps the player's plane's tally of hits on other objects during a network game and turns it
 * into flight messages. AddHit gathers hits into one record per target, and the report methods
 * take records out as they announce them, so a hit is announced once. ReportFlightHits closes the
 * tally and adds the hits this plane took itself. The code also builds the line marks drawn for
 * the plane on a screen and holds the pointer to the current player's plane.
 */
#include "planes/core/player_plane.h"

#include <algorithm>
#include <cmath>

#include "base/events/receivers.h"
#include "core/base/debug_log.h"
#include "defs/camp_alliances.h"
#include "files/game_texts.h"
#include "planes/core/plane_world.h"
#include "planes/core/table_message.h"
#include "planes/damage/plane_parts.h"
#include "scene/objects/scene_object.h"

namespace PLANES {

namespace {

// Not owned: SetCurrent only stores the pointer, and the plane's destructor clears it.
PLAYER_PLANE* g_current = nullptr;

// The fraction is dropped toward zero before the limits apply: 2.9 gives 2 and -2.9 gives -2.
int Clamp(float value, int limit) {
    return std::clamp(static_cast<int>(value), -limit, limit);
}

// A target is known by its owner's number together with its object number; one without an owner
// counts as owner -1, the same value AddHit stores.
bool SameTarget(const PLAYER_HIT_RECORD& record, const GAME_OBJECT& target) {
    const OWNER_RECORD* owner = target.Owner();
    return record.ownerClient == (owner != nullptr ? owner->number : -1) &&
           record.objectNumber == target.Number();
}

// An in-flight message of the string table to the flight messages' receivers.
void ShowFlightMessage(int text, std::initializer_list<GAME::TEXT_ARG> args) {
    ShowTableMessage(text, args);
}

// The one-hit text takes no count, so it gets four arguments and the other text five; their order
// has to fit the string table's texts.
void ShowHitReport(const PLAYER_HIT_REPORT& report) {
    const std::string camp = CampTitle(report.camp);
    if (report.text == PLAYER_PLANE::kOneHitText)
        ShowFlightMessage(report.text,
                          {camp.c_str(), report.ownerField.c_str(), report.ownerName.c_str(), report.total});
    else
        ShowFlightMessage(report.text, {camp.c_str(), report.ownerField.c_str(), report.ownerName.c_str(),
                                        report.count, report.total});
}

}  // namespace

// Gives an empty string when there is no name table or no name for the camp, so callers can always
// pass its c_str() on.
std::string CampTitle(int camp) {
    const CAMP_ALLIANCES* names = CampNameTable();
    const char* name = names != nullptr ? names->CampName(camp, true) : nullptr;
    return name != nullptr ? name : "";
}

std::string PlayerHitName(int camp, const std::string& ownerField, const std::string& ownerName) {
    return CampTitle(camp) + ownerField + " " + ownerName;
}

PLAYER_PLANE::PLAYER_PLANE(PLANE_TYPE_TABLE& types, int typeId, int country)
    : PLANE(types, typeId, true, false, country) {
    SetMarkHalfSize(kMarkHalfSize);
}

PLAYER_PLANE::~PLAYER_PLANE() {
    // Another plane may have become current in the meantime; destroying this one must not clear
    // that pointer.
    if (g_current == this)
        g_current = nullptr;
}

PLAYER_PLANE* PLAYER_PLANE::Current() {
    return g_current;
}

void PLAYER_PLANE::SetCurrent(PLAYER_PLANE* plane) {
    g_current = plane;
}

// Builds the mark around the screen point x, y: a small cross in the camp's colour, a heading line
// and, with a hostile position given, a pointer toward it. World y grows upward on the mark while
// screen y grows downward, so the y parts are subtracted. Without a model the heading is (0, 1,
// 0), a line straight up.
std::vector<SCREEN_MARK_LINE> PLAYER_PLANE::ScreenMarkLines(int x, int y, int campColour,
                                                            const VECTOR3* hostile, int hostileColour) const {
    std::vector<SCREEN_MARK_LINE> lines{{x - 2, y - 2, x + 2, y + 2, campColour},
                                        {x - 2, y + 2, x + 2, y - 2, campColour}};
    VECTOR3 forward{0.0f, 1.0f, 0.0f};
    if (Model() != nullptr) {
        const MATRIX4& m = Model()->localMatrix;
        forward = VECTOR3{m.m[1][0], m.m[1][1], m.m[1][2]};
    }
    const int dx = Clamp(forward.x * kMarkHalfSize, kMarkHalfSize);
    const int dy = Clamp(forward.y * kMarkHalfSize, kMarkHalfSize);
    lines.push_back({x, y, x + dx, y - dy, 15});
    if (hostile != nullptr) {
        const VECTOR3 own = ModelPosition();
        const float ex = hostile->x - own.x, ey = hostile->y - own.y;
        const float distance = std::sqrt(ex * ex + ey * ey);
        // A hostile exactly above or below has no direction across the ground; skipping it avoids
        // a division by zero.
        if (distance > 0.0f) {
            const int limit = kMarkSize / 3;
            // Dividing by the distance leaves direction alone, so the line does not show how far
            // the hostile is. An offset of 3 and 4 has distance 5 and gives 0.6 and 0.8 of a third
            // of the mark's size.
            const int px = Clamp(ex * kMarkSize / 3.0f / distance, limit);
            const int py = Clamp(ey * kMarkSize / 3.0f / distance, limit);
            lines.push_back({x, y, x + px, y - py, hostileColour});
        }
    }
    return lines;
}

// Offline hits are dropped, so the reports then find nothing to show.
void PLAYER_PLANE::AddHit(const GAME_OBJECT& target, float value) {
    PLANE_WORLD& world = PlaneWorld();
    if (!world.Online())
        return;
    for (PLAYER_HIT_RECORD& record : hitRecords_) {
        if (!SameTarget(record, target))
            continue;
        // Each value is cut to a whole number before it is added: hits of 2.9 and 3.9 total 5, not
        // 6.
        record.total += static_cast<int>(value);
        record.time = world.GameTime();
        ++record.count;
        return;
    }
    // Camp and owner texts are taken at the first hit and kept; later hits change only the total,
    // time and count.
    PLAYER_HIT_RECORD record;
    const OWNER_RECORD* owner = target.Owner();
    record.time = world.GameTime();
    record.total = static_cast<int>(value);
    record.ownerClient = owner != nullptr ? owner->number : -1;
    record.objectNumber = target.Number();
    record.ownerValue = target.GetOwnerValue();
    record.count = 1;
    record.camp = target.Side();
    record.ownerName = target.GetOwnerName();
    record.ownerField = target.GetOwnerField(true);
    hitRecords_.push_back(record);
}

PLAYER_HIT_REPORT PLAYER_PLANE::Report(const PLAYER_HIT_RECORD& record) {
    PLAYER_HIT_REPORT report;
    report.text = record.count < 2 ? kOneHitText : kHitsText;
    report.camp = record.camp;
    report.ownerField = record.ownerField;
    report.ownerName = record.ownerName;
    report.count = record.count;
    report.total = record.total;
    return report;
}

// Reports and forgets the hits on one target; a later hit on it starts a new record at count 1.
// With no record, nothing is shown and the result is empty.
std::optional<PLAYER_HIT_REPORT> PLAYER_PLANE::ReportHitsOn(const GAME_OBJECT& target) {
    const auto found = std::find_if(hitRecords_.begin(), hitRecords_.end(),
                                    [&target](const PLAYER_HIT_RECORD& r) { return SameTarget(r, target); });
    if (found == hitRecords_.end())
        return std::nullopt;
    // The report is a copy made before the erase, which invalidates found.
    PLAYER_HIT_REPORT report = Report(*found);
    hitRecords_.erase(found);
    ShowHitReport(report);
    return report;
}

std::vector<PLAYER_HIT_REPORT> PLAYER_PLANE::ReportAllHits() {
    std::vector<PLAYER_HIT_REPORT> reports;
    for (const PLAYER_HIT_RECORD& record : hitRecords_) reports.push_back(Report(record));
    // The records are cleared before the messages go out, so a hit added while they are shown is
    // neither lost nor able to disturb the loop.
    hitRecords_.clear();
    for (const PLAYER_HIT_REPORT& report : reports) ShowHitReport(report);
    return reports;
}

// The hits dealt are reported first, then those taken. With no attacker counted it ends there.
void PLAYER_PLANE::ReportFlightHits() {
    ReportAllHits();
    const PLANE_ATTACKER& by = HitBy();
    if (by.count == 0)
        return;
    const std::string camp = CampTitle(by.camp);
    if (by.count < 2)
        ShowFlightMessage(kHitByOnceText, {camp.c_str(), by.ownerName.c_str(), by.ownerText.c_str(), by.sum});
    else
        ShowFlightMessage(kHitByText,
                          {camp.c_str(), by.ownerName.c_str(), by.ownerText.c_str(), by.count, by.sum});
    // Cleared last, since the messages above still read the attacker's data through by; without it
    // the next call would announce the same hits again.
    ClearHitBy();
}

}  // namespace PLANES
