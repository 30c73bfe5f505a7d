/*
 * Process pulls a fresh ARROW_FRAME from the source on every call and turns it into the arrow's
 * local matrix and hidden state.
 */
#include "cockpit/displays/takeoff_arrow_object.h"

#include "cockpit/displays/takeoff_arrow.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"

namespace COCKPIT {

namespace {
WAKEUP<ARROW3D_DRAW_CNTRL::TYPE_REGISTRATOR, 0> arrowDrawType;
}  // namespace

int ARROW3D_DRAW_CNTRL::Process(OBJECT& arrow) {
    ARROW_FRAME frame;
    // Without a source or a frame, the hidden state keeps its last value too.
    if (source_ == nullptr || !source_->ReadArrowFrame(frame))
        return 1;
    arrow.SetLocalMatrix(ArrowMatrix(frame.camera, frame.takeOffDirection));
    // The null requester: the arrow's own blinking.
    arrow.SetHiddenBy(!ArrowShown(frame.pilotEyeView, frame.frameTime), nullptr);
    return 1;
}

}  // namespace COCKPIT
