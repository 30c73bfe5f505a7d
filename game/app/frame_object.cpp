/*
 * Supplies the frame object's class and its factory. CreateFrameObject finds them only through the
 * two strings, so these must stay equal to the factory's group and class names.
 */
#include "app/frame_object.h"

#include "app/chopper_application.h"
#include "core/runtime/factory.h"
#include "core/runtime/wakeup.h"

namespace {

class VEX_TIPA_SCRIPT_CLASS : public TIPA_SCRIPT {
public:
    void ParseCommandLine() override { AppState().alwaysRun = 1; }
    void Step() override {}
};

class VEX_FACTORY : public CORE::CFACTORY<TIPA_SCRIPT> {
public:
    CORE::STRING GetClassName() const override { return "VEX"; }
    CORE::STRING GetGroupName() const override { return "TIPA_SCRIPT"; }
    // Each call makes a new object; the factory keeps no pointer to it.
    TIPA_SCRIPT* CreateInstance(REFERENCEABLE*) override { return new VEX_TIPA_SCRIPT_CLASS(); }
};

WAKEUP<VEX_FACTORY, 0> vexFactory;

}  // namespace

TIPA_SCRIPT* CreateFrameObject() {
    return CORE::CreateObjectAs<TIPA_SCRIPT>("TIPA_SCRIPT", "VEX");
}
