/*
 * Commits pending section damage into a model twice and checks which section values and mask bits
 * move. A set bit in the pending mask picks a section.
 */
#include <gtest/gtest.h>

#include "flight/model/plane_physics.h"

namespace {

TEST(DamageCommit, OnlyThePendingSectionsAreCommittedAndThePendingMaskClears) {
    PLN_PHYS model;
    for (int i = 0; i < PLN_PHYS_FIELDS::kSections; ++i) {
        model.sectionValues[i] = 10.0f + static_cast<float>(i);
        model.pendingSectionValues[i] = -1.0f - static_cast<float>(i);
    }
    model.brokenSectionMask = 0x4;
    model.everBrokenSectionMask = 0x104;
    // Bits 0 and 7. Committing ORs them into both other masks without clearing older bits: 0x4
    // becomes 0x85 and 0x104 becomes 0x185.
    model.pendingSectionMask = 0x81;
    model.CommitDamage(0, 0);
    for (int i = 0; i < PLN_PHYS_FIELDS::kSections; ++i) {
        const bool committed = i == 0 || i == 7;
        EXPECT_EQ(model.sectionValues[i],
                  committed ? -1.0f - static_cast<float>(i) : 10.0f + static_cast<float>(i))
            << i;
    }
    EXPECT_EQ(model.pendingSectionMask, 0);
    EXPECT_EQ(model.brokenSectionMask, 0x85);
    EXPECT_EQ(model.everBrokenSectionMask, 0x185);
    // Nothing pending: nothing moves.
    model.pendingSectionValues[1] = 99.0f;
    // With the mask already 0, the 99 waiting in section 1 is ignored.
    model.CommitDamage(0, 1);
    EXPECT_EQ(model.sectionValues[1], 11.0f);
    EXPECT_EQ(model.brokenSectionMask, 0x85);
}

}  // namespace
