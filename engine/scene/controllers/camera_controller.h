#pragma once

// The base of the controllers that move a camera object (cockpit, view, map,
// bomb-sight cameras...). Subclasses supply Process, Clone and the type name.
// The base keeps the program-wide list of attached camera controllers and,
// while at least one camera controller exists, the twelve camera-motion
// console variables "cm_*" (floats that keep their values between
// registrations).

#include "core/containers/array.h"
#include "core/runtime/controller.h"

class CAM_CONTROLLER : public OBJECT_CONTROLLER {
public:
    CAM_CONTROLLER();
    CAM_CONTROLLER(const CAM_CONTROLLER& other);
    CAM_CONTROLLER& operator=(const CAM_CONTROLLER&) = default;
    ~CAM_CONTROLLER() override;

    // Appends this controller to the attached list (twice when attached twice).
    void Attach(OBJECT& owner) override;
    // Removes every occurrence of this controller from the list.
    void OnDetach(OBJECT& owner) override;
    int GetTypeId() const override { return -1; }

    // The attached camera controllers, oldest first.
    static const CORE::ARRAY<CAM_CONTROLLER*>& Attached();

private:
    static void CountUp();
};
