/*
 * Turns the packed byte records of the server's scene answers into the map view's own structures,
 * and gives both map screens a few small queries. The record readers work on single bytes, so
 * records need no alignment.
 */
#include "hq/maps/map_screen_support.h"

#include <vector>

#include "defs/game_def.h"
#include "hud/map_view.h"
#include "hud/map_world.h"

namespace HQ {

namespace {

constexpr int kTypeM = 1;

}  // namespace

// Starts at the highest byte and shifts in an unsigned value, whatever the host's byte order: 01
// 02 00 00 gives 513.
std::int32_t RecordInt(const std::uint8_t* p) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | p[i];
    return static_cast<std::int32_t>(value);
}

// Unsigned, 0 to 65535: 34 12 gives 4660.
int RecordScene(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}

void PassSceneStates(MAPI::MAP* view, int count, const std::uint8_t* records) {
    // A missing view, missing records or an empty answer is ignored, so callers need not check.
    if (view == nullptr || records == nullptr || count <= 0)
        return;
    std::vector<MAPI::OBJECT_STATE> states(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* r = records + 3 * i;
        states[static_cast<std::size_t>(i)] = {RecordScene(r), r[2]};
    }
    view->OnObjectStates(count, states.data());
}

void PassSceneProduction(MAPI::MAP* view, int count, const std::uint8_t* records) {
    if (view == nullptr || records == nullptr || count <= 0)
        return;
    std::vector<MAPI::OBJECT_PLACE> places(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each record is 2 bytes of scene, nine 32-bit values in groups of three at 2, 14 and 26,
        // and three level bytes at 38. The second amount of record 1 thus starts at 41 + 14 + 4 =
        // 59.
        const std::uint8_t* r = records + 41 * i;
        MAPI::OBJECT_PLACE& place = places[static_cast<std::size_t>(i)];
        place.scene = RecordScene(r);
        for (int k = 0; k < 3; ++k) {
            place.weights[k] = RecordInt(r + 2 + 4 * k);
            place.amounts[k] = RecordInt(r + 14 + 4 * k);
            place.percentages[k] = RecordInt(r + 26 + 4 * k);
            place.levels[k] = r[38 + k];
        }
    }
    view->OnObjectPlaces(count, places.data());
}

void RedrawMap(MAPI::MAP* view) {
    if (view != nullptr)
        view->Invalidate(0);
}

bool ShowsHoldings() {
    const MAPI::MAP_WORLD& world = MAPI::MAP_WORLD::Current();
    return world.SessionExists() && world.Rules().type == kTypeM;
}

std::uint32_t MapScreenNow() {
    return GetCalendarTime();
}

}  // namespace HQ
