// The exports of the network clock.

#include "qlnknet/channel/time_sync.h"
#include "qlnknet/library/library_state.h"

using QLNK::Library;

namespace {

bool Synchronised(int state) {
    return state == QLNK::kTimeSampling || state == QLNK::kTimeSynchronised || state == QLNK::kTimeSuspended;
}

}  // namespace

extern "C" {

uint32_t qlnkGetTime(void) {
    QLNK::CHANNEL& channel = Library().channel;
    return Synchronised(channel.TimeState()) ? channel.NetworkMilliseconds() : 0;
}

int qlnkGetNetworkTime(uint64_t* pTime) {
    QLNK::LIBRARY& lib = Library();
    lib.log.Category(QLNK::kLogCalls, "qlnkGetNetworkTime\n");
    int result = 0;
    std::uint64_t time = 0;
    if (Synchronised(lib.channel.TimeState())) {
        time = lib.channel.NetworkTime();
    } else {
        lib.log.Category(QLNK::kLogTimeSync, "Time not yet synchronized!\n");
        result = -100;
    }
    if (pTime)
        *pTime = time;
    lib.log.Category(QLNK::kLogArguments, "qlnkGetNetworkTime returns %d\n", result);
    return result;
}

int qlnkGetTimeState(void) {
    switch (Library().channel.TimeState()) {
        case QLNK::kTimeNotStarted:
        case QLNK::kTimeFirstSync:
            return -100;
        case QLNK::kTimeSampling:
        case QLNK::kTimeSynchronised:
        case QLNK::kTimeSuspended:
            return 0;
        case QLNK::kTimeNoAnswer:
            return -2;
        case 6:
            return -101;
        default:
            return -110;
    }
}

}  // extern "C"
