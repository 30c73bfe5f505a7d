// The damage commit at the end of a step: the sections hits moved during the
// step become the committed ones.

#include "flight/model/plane_physics.h"

void PLN_PHYS::CommitDamage(int, int skipElements) {
    if (skipElements == 0)
        UpdateDamageState();
    for (int i = 0; i < kSections; ++i)
        if ((pendingSectionMask & (1u << i)) != 0)
            sectionValues[i] = pendingSectionValues[i];
    brokenSectionMask = static_cast<std::uint16_t>(brokenSectionMask | pendingSectionMask);
    everBrokenSectionMask = static_cast<std::uint16_t>(everBrokenSectionMask | pendingSectionMask);
    pendingSectionMask = 0;
}

void PLN_PHYS::OnCargoLost(int) {}
