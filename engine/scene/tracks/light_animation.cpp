#include "scene/tracks/light_animation.h"

#include "core/runtime/wakeup.h"
#include "render/device/render_interface.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"
#include "scene/view/light.h"

LIGHT_ANIMATION::LIGHT_ANIMATION(const LIGHT_ANIMATION& other)
    : OBJECT_CONTROLLER(other),
      radius(CloneTrack(other.radius.get())),
      color(CloneTrack(other.color.get())),
      intensity(CloneTrack(other.intensity.get())) {
    attached = 0;
}

const CORE::STRING& LIGHT_ANIMATION::GetTypeName() const {
    static const CORE::STRING name("C_LIGHT6");
    return name;
}

void LIGHT_ANIMATION::Read(VFS::ISTREAM& stream) {
    radius = ReadTrack<RADIUS_CONTROLLER>(stream);
    color = ReadTrack<COLOR_CONTROLLER>(stream);
    intensity = ReadTrack<I_CONTROLLER>(stream);
}

int LIGHT_ANIMATION::Process(OBJECT& owner) {
    const auto* light = dynamic_cast<const RLIGHT*>(owner.robject);
    RENDER::LIGHT* device = light ? light->GetDeviceLight() : nullptr;
    if (!device)
        return 0;
    int running = 0;
    if (radius)
        running |= radius->Process(device->desc.size);
    if (color) {
        FRGB rgb{device->desc.color.x, device->desc.color.y, device->desc.color.z};
        running |= color->Process(rgb);
        device->desc.color = VECTOR3{rgb.r, rgb.g, rgb.b};
    }
    float factor = 1.0f;
    if (intensity && intensity->Process(factor)) {
        running = 1;
        device->desc.color = VECTOR3{device->desc.color.x * factor, device->desc.color.y * factor,
                                     device->desc.color.z * factor};
    }
    return running;
}

namespace REGISTRY {

class LIGHTCONTROLLER_FACTORY6 : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return "C_LIGHT6"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        auto controller = std::make_unique<LIGHT_ANIMATION>();
        controller->Read(*stream);
        return controller.release();
    }
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::LIGHTCONTROLLER_FACTORY6, 0> lightControllerFactory6;
}  // namespace
