#include "worldfx/shadow_installer.h"

#include "core/runtime/wakeup.h"
#include "scene/records/record_factory.h"
#include "scene/view/world.h"
#include "worldfx/stencil_shadows.h"

int SHADOW_INSTALLER::Process(OBJECT&) {
    if (WORLD* world = WORLD::GetCurrent()) {
        // The temporary pass gives its hold on the shared resources back
        // when it goes; the world keeps its copy.
        const STENCIL_SHADOWS pass;
        world->AddController(pass);
    }
    return 0;
}

namespace REGISTRY {

// "C_SUN_SHADOW": the stream is released unread.
class SHADOW_FACTORY : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return "C_SUN_SHADOW"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>&) override { return new SHADOW_INSTALLER; }
};

}  // namespace REGISTRY

namespace {
WAKEUP<SHADOW_INSTALLER::TYPE_REGISTRATOR, 0> shadowInstallerType;
WAKEUP<REGISTRY::SHADOW_FACTORY, 0> shadowFactory;
}  // namespace
