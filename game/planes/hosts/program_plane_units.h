#pragma once

// The planes' filings for the computer units in the program: a flying
// plane's place as an air target by its unit handle, a plane on the ground
// filed as a ground target and an obstacle in the units' ground registries
// (GROUND_REGISTRIES) through a small record of its own, and the plane's
// unit event sent to the receivers of PLANE_UNIT_EVENT.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "base/events/receivers.h"
#include "planes/core/plane_unit_registry.h"

namespace PLANES {

// A plane's unit event: the event type numbered program-wide, its value 4,
// the plane's and the addressee's handles.
struct PLANE_UNIT_EVENT {
    static constexpr std::intptr_t kValue = 4;
    GAME::EVENT_TYPE event;
    std::uint32_t from = 0, to = 0;
};

class PROGRAM_PLANE_UNIT_REGISTRY : public PLANES::PLANE_UNIT_REGISTRY {
public:
    PROGRAM_PLANE_UNIT_REGISTRY();
    ~PROGRAM_PLANE_UNIT_REGISTRY() override;
    void Place(PLANES::PLANE_REGISTRATION kind, std::uint32_t unit, const VECTOR3& position) override;
    void Remove(PLANES::PLANE_REGISTRATION kind, std::uint32_t unit) override;
    void PostUnitEvent(std::uint32_t from, std::uint32_t to) override;

    // The filed place of a unit as the kind; null when not filed.
    const VECTOR3* FiledAt(PLANES::PLANE_REGISTRATION kind, std::uint32_t unit) const;
    // The unit events a unit posted.
    int EventsPosted(std::uint32_t unit) const;

private:
    class FILING;
    std::map<std::pair<PLANES::PLANE_REGISTRATION, std::uint32_t>, std::unique_ptr<FILING>> filed_;
    std::map<std::uint32_t, int> posted_;
};

}  // namespace PLANES
