#pragma once

// A recording SCRIPT_MISSION for tests.

#include "script/script_mission.h"

namespace SCRIPT_TEST {

class FAKE_SCRIPT_MISSION : public SCRIPT_MISSION {
public:
    void UpdateDynamicMissions() override { ++updates; }
    void DeleteDynamicMissions() override { ++deletes; }
    int updates = 0;
    int deletes = 0;
};

}  // namespace SCRIPT_TEST
