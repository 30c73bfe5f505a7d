#pragma once

// The program-wide settings of the computer units that mission scripts
// change: whether tanks and ships pay their deeds with resources, the
// soldier limit (a soldier type makes no more soldiers than it) and the
// tank group go-to strategy's arrival share (percent), empty-member
// switch, waiting time (seconds) and distance. The unit kinds read them.

namespace AI {

struct UNIT_SETTINGS {
    int tankUseRes = 0;
    int shipUseRes = 0;
    int soldierLimit = 50;
    int groupArrivalShare = 30;
    int groupCountEmpty = 1;
    int groupWaitSeconds = 180;
    int groupDistance = 900;
};

UNIT_SETTINGS& UnitSettings();

}  // namespace AI
