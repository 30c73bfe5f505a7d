// The manoeuvre words of "mission_plane".

#include "sortie/world/mission_plane_maneuvers.h"

#include <deque>
#include <map>

#include "ai/framework/unit.h"
#include "ai/guns/gun_target.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"

namespace SORTIE {

namespace {
// The waiting words of each plane, first in first out, keyed by the plane's address. An entry
// never holds an empty queue: QueueManeuvers adds none for an empty list, and StartQueuedManeuver
// erases the entry with its last word.
std::map<const PLANES::PLANE*, std::deque<std::string>>& Queues() {
    static std::map<const PLANES::PLANE*, std::deque<std::string>> queues;
    return queues;
}
// The nearest hostile unit of an index to the plane that the test accepts.
template <class ACCEPT>
AI::UNITI* NearestHostile(const PLANES::PLANE& plane, AI::TARGET_KIND kind, ACCEPT accept) {
    const VECTOR3 at = plane.GetPosition();
    const std::uint32_t enemies = plane.GetEnemyMask();
    AI::UNITI* best = nullptr;
    float bestDistance = 0.0f;
    for (AI::TARGET_ENTRY* entry = AI::TARGET_ENTRY::FirstInList(kind); entry != nullptr;
         entry = entry->NextInList()) {
        AI::GUNTARGET& target = entry->GetGunTarget();
        AI::UNITI* unit = target.AsUnit();
        // Entries without a unit are passed over, and the side mask must share a bit with the
        // plane's enemy mask. The accept test runs last, only for hostile units.
        if (unit == nullptr || (target.GetSideMask() & enemies) == 0 || !accept(target))
            continue;
        const VECTOR3 p = target.GetPosition();
        const float d =
            (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
        // Squared distances order the same as real ones, so no root is needed. On a tie the
        // earlier entry in the list stays.
        if (best == nullptr || d < bestDistance) {
            best = unit;
            bestDistance = d;
        }
    }
    return best;
}

// A word that needs a target takes the nearest hostile unit of its kind:
// the ship attacks a unit on open water, the pursuit a plane, the dive
// attack a unit on the ground.
void TakeTarget(const PLANES::PLANE& plane, const std::string& name, PILOTS::MNVR_PARAMS& params) {
    AI::UNITI* unit = nullptr;
    if (name == "bship" || name == "tship") {
        unit = NearestHostile(plane, AI::TARGET_KIND::kGround, [](AI::GUNTARGET& target) {
            const VECTOR3 p = target.GetPosition();
            const int surface = GAME::Use<PLANES::PLANE_WORLD>().SurfaceType(p.x, p.y);
            return surface == 1 || surface == 6;
        });
    } else if (name == "aiming") {
        unit = NearestHostile(plane, AI::TARGET_KIND::kAir, [](AI::GUNTARGET&) { return true; });
    } else if (name == "dive2tgt") {
        unit = NearestHostile(plane, AI::TARGET_KIND::kGround, [](AI::GUNTARGET&) { return true; });
    }
    // Without a target the flag stays unset, and the manoeuvre is still started with the other
    // parameters.
    if (unit == nullptr)
        return;
    params.flags |= PILOTS::MNVR_PARAMS::kTargetGun;
    params.target = unit;
}

// "H=" and whole metres, -1 (the manoeuvre's own choice) to 99,999.
bool ReadHeight(const std::string& item, PILOTS::MNVR_PARAMS& params) {
    const std::string value = item.substr(2);
    if (value == "-1") {
        params.H = -1.0f;
    } else if (!value.empty() && value.size() <= 5 &&
               value.find_first_not_of("0123456789") == std::string::npos) {
        params.H = static_cast<float>(std::stoi(value));
    } else {
        return false;
    }
    params.flags |= PILOTS::MNVR_PARAMS::kHGiven;
    return true;
}

}  // namespace

std::string ManeuverWordName(const std::string& word) {
    return word.substr(0, word.find(':'));
}

// A word without a colon is valid and leaves the parameters alone. On false, items read before the
// bad one have already changed them. For "spin:2,H=-1" the first item "2" sets counts[2] to 2, the
// second sets H to -1 and its flag.
bool ReadManeuverWordParams(const std::string& word, PILOTS::MNVR_PARAMS& params) {
    const std::size_t colon = word.find(':');
    if (colon == std::string::npos)
        return true;
    std::size_t at = colon + 1;
    while (true) {
        const std::size_t comma = word.find(',', at);
        const std::string item = word.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        if (item == "classic") {
            params.flags |= PILOTS::MNVR_PARAMS::kClassic;
        } else if (item.rfind("H=", 0) == 0) {
            if (!ReadHeight(item, params))
                return false;
        } else if (!item.empty() && item.size() <= 3 &&
                   item.find_first_not_of("0123456789") == std::string::npos && std::stoi(item) <= 255) {
            params.counts[2] = static_cast<std::uint8_t>(std::stoi(item));
        } else {
            return false;
        }
        if (comma == std::string::npos)
            return true;
        at = comma + 1;
    }
}

// The parameters read here are thrown away; only whether they can be read matters.
bool IsManeuverWord(const std::string& word) {
    PILOTS::MNVR_PARAMS params;
    return PILOTS::ManeuverRegistry().Find(ManeuverWordName(word)) != nullptr &&
           ReadManeuverWordParams(word, params);
}

// Words are appended behind those still waiting and are not checked here, so each must already
// have passed IsManeuverWord.
void QueueManeuvers(PLANES::PLANE& plane, const std::vector<std::string>& shortNames) {
    if (shortNames.empty())
        return;
    std::deque<std::string>& queue = Queues()[&plane];
    queue.insert(queue.end(), shortNames.begin(), shortNames.end());
}

void StartQueuedManeuver(PLANES::PLANE& plane) {
    const auto at = Queues().find(&plane);
    if (at == Queues().end())
        return;
    // The pilot is asked before a word is taken, so a busy pilot leaves the queue untouched. Each
    // call starts one word at most.
    if (plane.Pilot().IsManeuver())
        return;
    // A copy, since pop_front destroys the queued string. front() is valid because no entry is
    // ever empty.
    const std::string word = at->second.front();
    at->second.pop_front();
    if (at->second.empty())
        Queues().erase(at);
    const std::string name = ManeuverWordName(word);
    const PILOTS::MNVRFACTORY* factory = PILOTS::ManeuverRegistry().Find(name);
    PILOTS::MNVR_PARAMS params;
    ReadManeuverWordParams(word, params);
    TakeTarget(plane, name, params);
    // The word has left the queue by now, so whatever the answer it is not tried again; the answer
    // is only logged.
    const int answer = PILOTS::StartManeuver(*factory, plane, params);
    DebugLogPrintf(nullptr, "Plane manoeuvre: %s %s answer %d\n", plane.GetName(), name.c_str(), answer);
}

// Needed when a plane goes away, or a later plane at the same address would inherit its words. The
// pointer serves only as a key and is not followed; an unknown plane does nothing.
void ForgetManeuvers(const PLANES::PLANE* plane) {
    Queues().erase(plane);
}

void ForgetAllManeuvers() {
    Queues().clear();
}

}  // namespace SORTIE
