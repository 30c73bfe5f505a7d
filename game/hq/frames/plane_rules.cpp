/*
 * Decides what the player may fly and from where, by combining the game definition, the pilot
 * record, the loaded types and airfields, and the shared headquarters state.
 * BuildAvailablePlaneList filters the types; offline it also picks the current one, while in a
 * connected game it sends the ids out and leaves the list empty until TakePlaneLimits fills it,
 * after which ChooseCurrentPlane can pick. The chosen type lives in the pilot record and the
 * airfield in the globals, and ComputeFlyState reads both.
 */
#include "hq/frames/plane_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/hq_world.h"
#include "mission/records/pilot_records.h"
#include "net/client/game_client.h"

namespace UI {
namespace {

constexpr int kPilotCamps = 5;
constexpr int kFlyText = 1569;
constexpr int kFloatingAirfield = 4;
constexpr int kAirfieldKindMask = 7;
constexpr int kMost58Types = 128;
constexpr int kOfferedInHq = 0x100;
constexpr std::int64_t kHour = 3600;

PILOT_CHOICE* Pilot() {
    PILOT_RECORDS* records = GAME::Installed<PILOT_RECORDS>();
    return records != nullptr ? records->CurrentPilot() : nullptr;
}

const GAME_DEF* Definition() {
    return CurrentGameDef();
}

const GAME_DEF_RULES::PLANE_SETTING* Setting(int type) {
    const GAME_DEF* definition = Definition();
    if (definition == nullptr || type < 0 || type >= GAME_DEF_RULES::kPlaneTypes)
        return nullptr;
    return &definition->planes[type];
}

// Bit n of campMask stands for camp n: a mask of 5 lets camps 0 and 2 fly the type. Without a
// definition the answer is false.
bool CampMayFly(int type, int camp) {
    const GAME_DEF_RULES::PLANE_SETTING* setting = Setting(type);
    return setting != nullptr && camp >= 0 && camp < kPilotCamps && (setting->campMask & (1 << camp)) != 0;
}

bool Connected() {
    return NET::VNET::Instance() != nullptr;
}

int FindInAvailable(int type) {
    const CORE::ARRAY<PLANE_ID_LIMIT>& planes = AvailablePlanes();
    for (int i = 0; i < planes.Count(); ++i)
        if (planes[i].planeType == type)
            return i;
    return -1;
}

bool Usable(const HQ_AIRFIELD& airfield) {
    return airfield.state != 0;
}

const HQ_AIRFIELD* FindAirfield(const std::vector<HQ_AIRFIELD>& airfields, int id) {
    for (const HQ_AIRFIELD& airfield : airfields)
        if (airfield.id == id)
            return &airfield;
    return nullptr;
}

// The first usable airfield of the camp and kinds that has parking.
const HQ_AIRFIELD* FindAirfieldOfCamp(const std::vector<HQ_AIRFIELD>& airfields, int camp, int kindMask) {
    for (const HQ_AIRFIELD& airfield : airfields)
        if (airfield.camp == camp && (airfield.kind & kindMask) != 0 && Usable(airfield) &&
            airfield.spots > 0)
            return &airfield;
    return nullptr;
}

// The n-th airfield (from 0) of the camp by initial camp, when it is still
// the camp's and usable.
const HQ_AIRFIELD* StartAirfieldOfCamp(const std::vector<HQ_AIRFIELD>& airfields, int camp, int n) {
    int seen = 0;
    for (const HQ_AIRFIELD& airfield : airfields) {
        if (airfield.initialCamp != camp)
            continue;
        // Lost airfields are counted too, so the number keeps its meaning as airfields change
        // hands: with n = 1 and the camp's second airfield taken, the answer is null, not the
        // third one.
        if (seen++ == n)
            return airfield.camp == camp && Usable(airfield) ? &airfield : nullptr;
    }
    return nullptr;
}

// Tries four sources in turn: the camp's numbered start airfield, the start airfield for all, the
// first one with parking, and last the lowest id. In a single-group game the camp is not compared,
// and the camp's own start airfield is passed over.
const HQ_AIRFIELD* DefaultAirfield(const std::vector<HQ_AIRFIELD>& airfields, int camp, bool single) {
    const GAME_DEF* definition = Definition();
    if (definition != nullptr && !single && camp >= 0 && camp < GAME_DEF_RULES::kCamps &&
        definition->startAirfield[camp] >= 0)
        if (const HQ_AIRFIELD* found = StartAirfieldOfCamp(airfields, camp, definition->startAirfield[camp]))
            return found;
    if (definition != nullptr && definition->startAirfieldAll >= 0) {
        const HQ_AIRFIELD* found = FindAirfield(airfields, definition->startAirfieldAll);
        if (found != nullptr && Usable(*found) && (single || found->camp == camp))
            return found;
    }
    const HQ_AIRFIELD* parking = nullptr;
    if (single) {
        for (int c = 0; c < kPilotCamps && parking == nullptr; ++c)
            parking = FindAirfieldOfCamp(airfields, c, kAirfieldKindMask);
    } else {
        parking = FindAirfieldOfCamp(airfields, camp, kAirfieldKindMask);
    }
    if (parking != nullptr && (single || parking->camp == camp))
        return parking;
    const HQ_AIRFIELD* lowest = nullptr;
    for (const HQ_AIRFIELD& airfield : airfields)
        if (Usable(airfield) && (single || airfield.camp == camp) &&
            (lowest == nullptr || airfield.id < lowest->id))
            lowest = &airfield;
    return lowest;
}

// Seconds since the game was made on the 32-bit calendar clock; a clock
// behind the creation counts as 0.
std::int64_t ElapsedSeconds() {
    const GAME_DEF* definition = Definition();
    const std::uint32_t created = definition != nullptr ? definition->creationCalendarTime : 0;
    // Unsigned subtraction wraps and the cast gives the result its sign back: a clock at 90 with
    // creation at 100 gives -10, which becomes 0.
    const std::int32_t elapsed = static_cast<std::int32_t>(GetCalendarTime() - created);
    return elapsed < 0 ? 0 : elapsed;
}

}  // namespace

bool SingleGroupGame() {
    const GAME_DEF* definition = Definition();
    return definition != nullptr && definition->camps != nullptr &&
           definition->camps->fewerThanTwoGroups != 0;
}

int PlayerCamp() {
    const PILOT_CHOICE* pilot = Pilot();
    return pilot != nullptr && pilot->side >= 0 && pilot->side < kPilotCamps ? pilot->side : -1;
}

int ChosenPlaneType(int camp) {
    const PILOT_CHOICE* pilot = Pilot();
    if (pilot == nullptr || camp < 0 || camp >= kPilotCamps)
        return -1;
    return pilot->planes[static_cast<std::size_t>(camp)];
}

void SetChosenPlaneType(int camp, int type) {
    PILOT_CHOICE* pilot = Pilot();
    if (pilot != nullptr && camp >= 0 && camp < kPilotCamps)
        pilot->planes[static_cast<std::size_t>(camp)] = type;
}

const HQ_PLANE_TYPE* FindHqPlaneType(int type) {
    for (const HQ_PLANE_TYPE& candidate : HqWorld().PlaneTypes())
        if (candidate.type == type)
            return &candidate;
    return nullptr;
}

// Only an offline game whose definition has a start other than 1 and a non-zero
// NoAirfieldSelection denies the choice.
int IsAirfieldSelectionAllowed() {
    if (Connected())
        return 1;
    const GAME_DEF* definition = Definition();
    if (definition == nullptr)
        return 1;
    if (definition->start == 1)
        return 1;
    const int* none = definition->ExtraInt("NoAirfieldSelection");
    return none == nullptr || *none == 0 ? 1 : 0;
}

void ChooseDefaultAirfield() {
    if (IsAirfieldSelectionAllowed() == 0)
        return;
    const std::vector<HQ_AIRFIELD> airfields = HqWorld().Airfields();
    if (const HQ_AIRFIELD* chosen = DefaultAirfield(airfields, PlayerCamp(), SingleGroupGame()))
        SetSelectedAirfield(chosen->id);
}

void BuildAvailablePlaneList() {
    PreferredPlaneType() = -1;
    CORE::ARRAY<PLANE_ID_LIMIT>& planes = AvailablePlanes();
    planes.Clear();
    const int camp = PlayerCamp();
    const int chosen = ChosenPlaneType(camp);
    const std::vector<HQ_PLANE_TYPE>& types = HqWorld().PlaneTypes();
    std::vector<std::uint8_t> ids;
    for (const HQ_PLANE_TYPE& type : types) {
        if ((type.flags & kOfferedInHq) == 0 || !CampMayFly(type.type, camp))
            continue;
        int seconds = 0;
        // Answer 0 without seconds means there is no start to wait for, so the type is dropped. A
        // type that is still to come stays listed: with rollingStart 2 and one hour gone, seconds
        // is 3600.
        if (CheckPlaneSchedule(type.type, &seconds, 1) == 0 && seconds == 0)
            continue;
        planes.Add(PLANE_ID_LIMIT{type.type, 0});
        if (static_cast<int>(ids.size()) < kMost58Types)
            ids.push_back(static_cast<std::uint8_t>(type.typeId));
        if (type.type == chosen)
            PreferredPlaneType() = type.type;
    }
    if (NET::VNET* client = NET::VNET::Instance()) {
        // The server answers with the counts in use (message 58 back).
        SetChosenPlaneType(camp, -1);
        if (!ids.empty())
            client->SendCode58(ids.data(), static_cast<int>(ids.size()));
        // PreferredPlaneType is left standing, so the former choice can still be taken up once the
        // list is filled.
        planes.Clear();
        return;
    }
    SetChosenPlaneType(camp, PreferredPlaneType());
    if (PreferredPlaneType() != -1)
        return;
    for (int i = 0; i < planes.Count(); ++i) {
        int seconds = 0;
        if (IsPlaneAvailable(planes[i].planeType, &seconds) != 0) {
            SetChosenPlaneType(camp, planes[i].planeType);
            return;
        }
    }
}

// Clears the choice, tries preferred, then walks the list in order. An empty list answers 0 with
// the stored choice at -1, whereas a list with nothing available answers -1.
int ChooseCurrentPlane(int preferred) {
    const int camp = PlayerCamp();
    SetChosenPlaneType(camp, -1);
    const CORE::ARRAY<PLANE_ID_LIMIT>& planes = AvailablePlanes();
    if (planes.Count() == 0)
        return 0;
    int seconds = 0;
    if (preferred != -1 && FindInAvailable(preferred) >= 0 && IsPlaneAvailable(preferred, &seconds) != 0)
        SetChosenPlaneType(camp, preferred);
    for (int i = 0; i < planes.Count() && ChosenPlaneType(camp) == -1; ++i)
        if (IsPlaneAvailable(planes[i].planeType, &seconds) != 0)
            SetChosenPlaneType(camp, planes[i].planeType);
    return ChosenPlaneType(camp);
}

// checkStop 1 serves the building of the list and adds the tests of stop hour and service date;
// IsPlaneAvailable passes 0 and judges by camp and start hour.
int CheckPlaneSchedule(int type, int* seconds, int checkStop) {
    *seconds = 0;
    if (!CampMayFly(type, PlayerCamp()))
        return 0;
    const GAME_DEF* definition = Definition();
    // CampMayFly was true, so the definition exists and type lies within planes; neither is tested
    // again.
    if (definition->rollingPlaneSetActive == 0)
        return 1;
    const HQ_PLANE_TYPE* loaded = FindHqPlaneType(type);
    if (loaded == nullptr)
        return 0;
    const GAME_DEF_RULES::PLANE_SETTING& setting = definition->planes[type];
    const std::int64_t elapsed = ElapsedSeconds();
    // The stop hour is judged before the start hour: with rollingStop 5 the type is out from 18000
    // seconds on, and seconds stays 0.
    if (checkStop == 1 && setting.rollingStop >= 0 && elapsed >= setting.rollingStop * kHour)
        return 0;
    if (setting.rollingStart >= 0) {
        const std::int64_t start = setting.rollingStart * kHour;
        *seconds = static_cast<int>(elapsed >= start ? elapsed - start : start - elapsed);
        return elapsed >= start ? 1 : 0;
    }
    // Applies only to a type with neither start nor stop hour. Year 43 and month 6 give a limit
    // just under 1943.06, so a date of 1943.05 passes and 1943.08 does not.
    if (checkStop == 1 && setting.rollingStop < 0) {
        // The limit in double, compared with the float date as it is stored.
        const double date = definition->rollingYear + definition->rollingMonth * 0.01;
        if (loaded->serviceDate > date + 1900 - 0.00001)
            return 0;
    }
    return 1;
}

int IsPlaneAvailable(int type, int* seconds) {
    *seconds = 0;
    const int at = FindInAvailable(type);
    if (at < 0)
        return 0;
    const int allowed = AllowedPlaneCount(type);
    // limit holds the planes in use: with 4 allowed and 4 in use the type is refused, and seconds
    // stays 0 as there is no wait to show. An allowance of 0 or above 5000 skips the test.
    if (allowed >= 1 && allowed <= kUnlimitedPlanes && AvailablePlanes()[at].limit >= allowed)
        return 0;
    return CheckPlaneSchedule(type, seconds, 0);
}

int AllowedPlaneCount(int type) {
    const GAME_DEF_RULES::PLANE_SETTING* setting = Setting(type);
    if (setting == nullptr || setting->hasLimits == 0)
        return 0;
    int allowed = setting->limitBase;
    if (setting->limitDivisor != 0) {
        // Only whole steps count: base 2, scale 10 and divisor 4 give 4, and a cap of 3 brings
        // that to 3. A cap of 0 is no cap, and without a divisor the base stands uncapped.
        allowed += PlaneLimitScale() / setting->limitDivisor;
        if (setting->limitCap != 0 && setting->limitCap < allowed)
            allowed = setting->limitCap;
    }
    return allowed;
}

void TakePlaneLimits(const NET::EVENT_PLANE_ID_LIMIT& event) {
    const std::vector<HQ_PLANE_TYPE>& types = HqWorld().PlaneTypes();
    CORE::ARRAY<PLANE_ID_LIMIT>& planes = AvailablePlanes();
    planes.Clear();
    for (const PLANE_ID_LIMIT& limit : event.limits)
        for (const HQ_PLANE_TYPE& type : types)
            if ((type.typeId & 0xFF) == limit.planeType) {
                // BuildAvailablePlaneList sends ids as single bytes, so the match is on the low
                // byte; the stored entry carries the list index instead and keeps the order of the
                // event.
                planes.Add(PLANE_ID_LIMIT{type.type, limit.limit});
                break;
            }
}

FLY_STATE ComputeFlyState() {
    FLY_STATE state;
    state.caption = GAME::GameText(kFlyText);
    const int camp = PlayerCamp();
    const int type = ChosenPlaneType(camp);
    const int choosing = IsAirfieldSelectionAllowed();
    const HQ_PLANE_TYPE* loaded = FindHqPlaneType(type);
    // Any of these leaves the button off with the bare caption. A missing airfield selection
    // counts only where the player may choose one.
    if ((choosing != 0 && SelectedAirfieldId() == -1) || camp == -1 || ArenaEnabled() == 0 || type == -1 ||
        !CampMayFly(type, camp) || loaded == nullptr)
        return state;
    state.caption += " " + loaded->name;
    state.enabled = 1;
    if (choosing == 0)
        return state;
    const std::vector<HQ_AIRFIELD> airfields = HqWorld().Airfields();
    const HQ_AIRFIELD* airfield = FindAirfield(airfields, SelectedAirfieldId());
    if (airfield == nullptr || (airfield->camp != camp && !SingleGroupGame())) {
        // Writes the shared selection, so the next call already stops at the test above.
        SetSelectedAirfield(-1);
        state.enabled = 0;
    } else if (airfield->kind == kFloatingAirfield) {
        // On a carrier's deck the type needs the flag for the landing mode in force; the selection
        // is kept, so another type can still use it.
        const bool real = Definition() != nullptr && Definition()->carrierLandingReal != 0;
        if ((real ? loaded->carrierReal : loaded->carrierEasy) == 0)
            state.enabled = 0;
    }
    return state;
}

}  // namespace UI
