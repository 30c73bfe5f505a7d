/*
 * Builds the shared settings with their defaults on first use and hands out that one changeable
 * object.
 */
#include "ai/framework/unit_settings.h"

namespace AI {

UNIT_SETTINGS& UnitSettings() {
    static UNIT_SETTINGS settings;
    return settings;
}

}  // namespace AI
