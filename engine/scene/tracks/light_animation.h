#pragma once

// LIGHT_ANIMATION ("C_LIGHT6" records): radius, colour and intensity key
// tracks written every frame into the device light of the owner's RLIGHT.
// The colour is written afresh and then scaled by the intensity while that
// track runs. The controller leaves once all three tracks have finished.

#include <memory>

#include "core/maths/frgb.h"
#include "core/runtime/controller.h"
#include "scene/tracks/animation_controller.h"
#include "scene/tracks/object_animation_control.h"

class LIGHT_ANIMATION : public OBJECT_CONTROLLER {
public:
    class RADIUS_CONTROLLER : public ANIMATION_TRACK<RADIUS_CONTROLLER, float> {
    public:
        static constexpr const char kTypeName[] = "LIGHT_ANIMATION::RADIUS_CONTROLLER";
    };
    class COLOR_CONTROLLER : public ANIMATION_TRACK<COLOR_CONTROLLER, FRGB> {
    public:
        static constexpr const char kTypeName[] = "LIGHT_ANIMATION::COLOR_CONTROLLER";
    };
    class I_CONTROLLER : public ANIMATION_TRACK<I_CONTROLLER, float> {
    public:
        static constexpr const char kTypeName[] = "LIGHT_ANIMATION::I_CONTROLLER";
    };

    LIGHT_ANIMATION() = default;
    LIGHT_ANIMATION(const LIGHT_ANIMATION& other);

    // Writes the tracks into the owner's device light; 0 once all have
    // finished, and 0 at once when the owner holds no device light.
    int Process(OBJECT& owner) override;
    OBJECT_CONTROLLER* Clone() const override { return new LIGHT_ANIMATION(*this); }
    const CORE::STRING& GetTypeName() const override;
    int GetTypeId() const override { return -1; }

    // Reads the three tracks of a record.
    void Read(VFS::ISTREAM& stream);

    std::unique_ptr<RADIUS_CONTROLLER> radius;
    std::unique_ptr<COLOR_CONTROLLER> color;
    std::unique_ptr<I_CONTROLLER> intensity;
};
