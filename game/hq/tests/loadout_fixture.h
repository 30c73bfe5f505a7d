#pragma once

// The loadout rules' test bed: the test store tables, game texts "T<n>"
// with each text's placeholders after '|', metric units, three plane types
// (a fighter with wing rockets, bombs and tanks, a heavy bomber, a
// transport) over the plane fake.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "defs/game_def.h"
#include "hq/arming/loadout_boxes.h"
#include "hq/arming/loadout_plane.h"
#include "hq/testing/fake_loadout_plane.h"

namespace HQ_TESTING {

// Rack and bomb words of the three mounts, both wings alike.
HQ::LOADOUT_CHOICE Words(std::uint32_t wingRack, std::uint32_t wingBombs, std::uint32_t centreRack,
                         std::uint32_t centreBombs);
std::uint32_t Rockets(int kind, unsigned count);
std::uint32_t Bombs(int kind, unsigned count);

// A fighter (class 0): per wing 4 rockets of kind 1, 2 of kind 2 and one
// bomb of kind 2, a 300 kg tank; a 400 kg centre tank and 6 centre rockets
// of kind 3; rocket and bomb arms 0.1 apart.
PLANES::PLANE_TYPE_LOADOUT Fighter();
// A heavy bomber (class 3): 6 bombs of kind 1 and one of kind 5 in the
// centre, one bomb of kind 5 and one of kind 1 a wing, a centre torpedo of
// kind 1.
PLANES::PLANE_TYPE_LOADOUT HeavyBomber();
// A transport (class 5) of 10 paratroopers and a centre limit of 500 kg.
PLANES::PLANE_TYPE_LOADOUT Transport();

class LoadoutTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The boxes over a fresh plane of the type, the working entry a copy of
    // the stored one (or the default), all four boxes updated with it.
    void Open(const PLANES::PLANE_TYPE_LOADOUT& type, const GAME_DEF_RULES* rules = nullptr,
              const PILOT_FILE_ENTRY* stored = nullptr);
    const HQ::LOADOUT_LIST& List(HQ::LOADOUT_BOX box) const { return boxes->List(box); }
    std::vector<std::uint32_t> Values(HQ::LOADOUT_BOX box) const;
    // The text of the element of that value; "" when the list has none.
    std::string Text(HQ::LOADOUT_BOX box, std::uint32_t value) const;
    bool Offers(HQ::LOADOUT_BOX box, std::uint32_t value) const { return List(box).Find(value) >= 0; }
    std::uint32_t Selected(HQ::LOADOUT_BOX box) const;

    PLANES::PLANE_TYPE_LOADOUT type;
    std::unique_ptr<FAKE_LOADOUT_PLANE> plane;
    PILOT_FILE_ENTRY working;
    std::unique_ptr<HQ::LOADOUT_BOXES> boxes;
    int savedMetric = 0;
};

}  // namespace HQ_TESTING
