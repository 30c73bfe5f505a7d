#pragma once

// The take-off arrow's scene controller ("C_ARROW_DRAW"): every frame the
// arrow is drawn it stands in front of the camera along the take-off
// direction (ArrowMatrix) and blinks in the pilot-eye views, hidden in the
// others; without a frame to follow (no player's plane seen, no airfield)
// it stays where it was.

#include "core/maths/matrix.h"
#include "core/runtime/controller.h"

namespace COCKPIT {

struct ARROW_FRAME {
    MATRIX4 camera = MATRIX4::Identity;
    VECTOR3 takeOffDirection{0.0f, 1.0f, 0.0f};
    bool pilotEyeView = false;
    unsigned frameTime = 0;  // ms
};

class ARROW_SOURCE {
public:
    virtual ~ARROW_SOURCE() = default;
    // False while the camera is not on the player's plane or it has no airfield.
    virtual bool ReadArrowFrame(ARROW_FRAME& out) const = 0;
};

class ARROW3D_DRAW_CNTRL : public OBJECTCONTROLLERQ<ARROW3D_DRAW_CNTRL> {
public:
    static constexpr const char kClassName[] = "ARROW3D_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_ARROW_DRAW";

    explicit ARROW3D_DRAW_CNTRL(const ARROW_SOURCE* source = nullptr) : source_(source) {}
    int Process(OBJECT& arrow) override;

private:
    const ARROW_SOURCE* source_;
};

}  // namespace COCKPIT
