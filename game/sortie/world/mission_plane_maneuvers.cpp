// The manoeuvre words of "mission_plane".

#include "sortie/world/mission_plane_maneuvers.h"

#include <deque>
#include <map>

#include "core/base/debug_log.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "planes/core/plane.h"

namespace SORTIE {

namespace {
std::map<const PLANES::PLANE*, std::deque<std::string>>& Queues() {
    static std::map<const PLANES::PLANE*, std::deque<std::string>> queues;
    return queues;
}
}  // namespace

bool IsManeuverWord(const std::string& word) {
    return PILOTS::ManeuverRegistry().Find(word) != nullptr;
}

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
    if (plane.Pilot().IsManeuver())
        return;
    const std::string name = at->second.front();
    at->second.pop_front();
    if (at->second.empty())
        Queues().erase(at);
    const PILOTS::MNVRFACTORY* factory = PILOTS::ManeuverRegistry().Find(name);
    const int answer = PILOTS::StartManeuver(*factory, plane, PILOTS::MNVR_PARAMS{});
    DebugLogPrintf(nullptr, "Plane manoeuvre: %s %s answer %d\n", plane.GetName(), name.c_str(), answer);
}

void ForgetManeuvers(const PLANES::PLANE* plane) {
    Queues().erase(plane);
}

void ForgetAllManeuvers() {
    Queues().clear();
}

}  // namespace SORTIE
