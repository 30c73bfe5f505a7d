/*
 * Registers the motion variables when the first camera controller is constructed and removes them
 * when the last one is destroyed, using a count of live instances. Attachment is tracked
 * separately in a list shared by the whole program, so a controller can be alive without being
 * listed.
 */
#include "scene/controllers/camera_controller.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"

namespace {

constexpr const char* kMotionNames[12] = {
    "cm_moveleft", "cm_moveright", "cm_moveup",   "cm_movedown",  "cm_forward", "cm_back",
    "cm_bankleft", "cm_bankright", "cm_turnleft", "cm_turnright", "cm_turnup",  "cm_turndown",
};

float g_motion[12] = {};
int g_live = 0;

CORE::ARRAY<CAM_CONTROLLER*>& AttachedList() {
    static CORE::ARRAY<CAM_CONTROLLER*> list;
    return list;
}

void RegisterMotionVariables() {
    for (int i = 0; i < 12; ++i) {
        CONSOLE::RegisterVariable(kMotionNames[i], "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&g_motion[i]), 0,
                                  0);
    }
}

void UnregisterMotionVariables() {
    for (const char* name : kMotionNames) CONSOLE::UnregisterVariables(name);
}

}  // namespace

void CAM_CONTROLLER::CountUp() {
    if (g_live++ == 0)
        RegisterMotionVariables();
}

CAM_CONTROLLER::CAM_CONTROLLER() {
    CountUp();
}

CAM_CONTROLLER::CAM_CONTROLLER(const CAM_CONTROLLER& other) : OBJECT_CONTROLLER(other) {
    // Copies must count too, because the destructor lowers the count for them as well.
    CountUp();
}

CAM_CONTROLLER::~CAM_CONTROLLER() {
    if (--g_live == 0)
        UnregisterMotionVariables();
}

void CAM_CONTROLLER::Attach(OBJECT&) {
    AttachedList().Add(this);
}

void CAM_CONTROLLER::OnDetach(OBJECT&) {
    auto& list = AttachedList();
    // Runs backward so that an erase does not shift entries still to be visited.
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list[i] == this)
            list.Erase(i);
    }
}

const CORE::ARRAY<CAM_CONTROLLER*>& CAM_CONTROLLER::Attached() {
    return AttachedList();
}
