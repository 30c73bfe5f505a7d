// Broken-off parts in the program's ticks and the scripted wing break.

#include "sortie/flight/plane_breakup_script.h"

#include <algorithm>
#include <vector>

#include "core/base/debug_log.h"
#include "planes/core/plane.h"
#include "planes/crew/wreck_ring.h"
#include "planes/damage/plane_part.h"

namespace SORTIE {

namespace {

constexpr unsigned kBreakStep = 50;
constexpr int kLeftWingSection = 25;
constexpr int kMaxHits = 40;
// Hits just above what a worn wing's break asks for (5 on a fighter): each
// wears the wing a little, so the break comes while the wing keeps some
// strength. Strong hits wear it to nothing first, which puts the plane out
// of control and kills its pilot (his engine then idles).
constexpr float kHitStrength = 10.0f;

std::vector<PLANES::PLANE*>& Scheduled() {
    static std::vector<PLANES::PLANE*> planes;
    return planes;
}

bool LeftWingBroken(const PLANES::PLANE& plane) {
    return ((plane.pendingSectionMask | plane.brokenSectionMask) & 0x1) != 0;
}

// Hits on the left wing, 3 out from the centre line, by the plane itself
// (so the hostility test lets them through), until it breaks.
void BreakLeftWing(PLANES::PLANE& plane) {
    const VECTOR3 point{-3.0f, 0.0f, 0.0f};
    const int camp = plane.Side() == 3 ? 0 : 3;
    int hits = 0;
    while (!LeftWingBroken(plane) && hits < kMaxHits) {
        plane.ApplyDamage(0, 0, &plane, camp, kLeftWingSection, kHitStrength, &point);
        ++hits;
    }
    DebugLogPrintf(nullptr, "Plane wing shot: %s after %d hits, pending 0x%x at %.2f\n", plane.GetName(),
                   hits, plane.pendingSectionMask, plane.pendingSectionValues[0]);
}

}  // namespace

void ScheduleWingBreak(PLANES::PLANE& plane) {
    Scheduled().push_back(&plane);
}

void ForgetWingBreak(PLANES::PLANE* plane) {
    std::erase(Scheduled(), plane);
}

void RunScheduledWingBreaks() {
    const std::vector<PLANES::PLANE*> planes = Scheduled();
    for (PLANES::PLANE* plane : planes) {
        if (plane->stepCount < kBreakStep)
            continue;
        ForgetWingBreak(plane);
        BreakLeftWing(*plane);
    }
}

void StepBrokenOffParts() {
    PLANES::StepPlaneParts();
}

void LogBrokenSections(const PLANES::PLANE& plane) {
    if (plane.brokenSectionMask == 0)
        return;
    DebugLogPrintf(nullptr, "Plane sections: %s broken 0x%x, left wing at %.2f, right wing at %.2f\n",
                   plane.GetName(), plane.brokenSectionMask, plane.sectionValues[0], plane.sectionValues[1]);
}

void EndBrokenOffParts() {
    const PLANES::PLANE_PART_COUNTS& counts = PLANES::PlanePartCounts();
    int withWrecks = 0;
    PLANES::WRECK_RING& ring = PLANES::WreckRing();
    for (int slot = 0; slot < PLANES::WRECK_RING::kSlots; ++slot)
        if (const PLANES::TRUP* wreck = ring.At(slot))
            withWrecks += wreck->PartCount();
    DebugLogPrintf(nullptr,
                   "Plane parts at the mission's end: %d made, %d settled, %d ended, %d in water, %d left, "
                   "%d with wrecks\n",
                   counts.made, counts.settled, counts.ended, counts.inWater,
                   static_cast<int>(PLANES::PlaneParts().size()), withWrecks);
    PLANES::DeleteAllPlaneParts();
    Scheduled().clear();
}

}  // namespace SORTIE
