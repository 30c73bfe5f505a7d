#include "render_d8/d8_creator.h"

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_interface.h"

namespace RENDER {

namespace {

WAKEUP<D8CREATE_HELPER, 0> creator;

}  // namespace

void D8CREATE_HELPER::OnEvent(ENUMERATE_INTERFACES*) {
    D8CreateInterface();
}

// An adapter without modes is dropped only when it could not render in a
// window either: windowed rendering needs no full-screen mode. The world
// loader's water switch is this renderer's from the moment it is offered.
void D8CreateInterface() {
    if (CORE::GetBoolSetting("xd8render", 0))
        return;
    SetWaterSwitch(&SetWaterEnabled);
    auto* d8 = new D8_INTERFACE;
    if (!d8->Init() || (d8->displayModes.Count() == 0 && !d8->CanRenderWindowed()))
        delete d8;
}

}  // namespace RENDER
