// The mission's unit orders ("<type> <x> <y> [count] [goto <x> <y> ...]"):
// any text is read into an order or refused with a reason, the go-to's
// points all read from the text.

#include <string>

#include "fuzz_engine.h"
#include "units/mission/mission_units.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    AI::MISSION_UNIT_ORDER order;
    std::string error;
    if (AI::ParseMissionUnit(text, &order, &error)) {
        if (order.count < 1 || order.count > 15 || order.waypoints.size() > size)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
