#pragma once

// What the steps ask of the arena's screens (the arena map, the plane
// headquarters, the notice that no place is free): declared on the screens'
// floor, answered by the headquarters' module, installed by the shell.

struct HQ_SCREENS {
    static constexpr const char* kInterfaceName = "HQ_SCREENS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~HQ_SCREENS();

    virtual void OpenArenaMap() = 0;
    virtual void OpenPlaneHq() = 0;
    virtual void OpenNoPlace() = 0;
    virtual void RestoreArenaAfterVideoRestart() = 0;
};
