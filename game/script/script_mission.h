#pragma once

// What the mission script service asks of the running mission: the dynamic
// missions that scripts made, updated once per script frame and deleted when
// the service shuts down. The mission installs it; until then the program
// installs a stand-in that has none.

struct SCRIPT_MISSION {
    static constexpr const char* kInterfaceName = "SCRIPT_MISSION";
    static constexpr int kInterfaceVersion = 1;
    virtual ~SCRIPT_MISSION();

    virtual void UpdateDynamicMissions() = 0;
    virtual void DeleteDynamicMissions() = 0;
};
