#include "cockpit/view_state.h"

#include <cmath>

#include "base/interfaces.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_host.h"

namespace COCKPIT {

VIEW_FILM_MARKS::VIEW_FILM_MARKS() {
    // Far from any value, so that the first change of each is written.
    for (auto& pair : angles) pair[0] = pair[1] = -1000.0f;
    for (float& value : values) value = -1000.0f;
    orbitDistance = -1000.0f;
}

VIEW_STATE& View() {
    static VIEW_STATE view;
    return view;
}

void ResetView() {
    View() = VIEW_STATE();
}

void ForgetViewObject(const INTERFACE_OBJECT* object) {
    VIEW_STATE& view = View();
    if (object == nullptr)
        return;
    if (view.seenFromInside == object) {
        ShowOwnModel(object, true);
        view.seenFromInside = nullptr;
    }
    if (view.target == object) {
        // The turret scene lets go of the model before it goes; a view with
        // no host installed (no world) has none there.
        if (view.turret)
            if (VIEW_HOST* host = GAME::Installed<VIEW_HOST>())
                host->SetTurretSceneObject(nullptr);
        view.target = nullptr;
    }
    if (view.second == object)
        view.second = nullptr;
}

float WrapAngle(float angle) {
    float wrapped = std::fmod(angle, kTwoPi);
    if (wrapped < 0.0f)
        wrapped += kTwoPi;
    return wrapped >= kTwoPi ? 0.0f : wrapped;
}

float AngleOfVector2D(float a, float b) {
    if (std::fabs(a) < 0.00001f && std::fabs(b) < 0.00001f)
        return 0.0f;
    return WrapAngle(std::atan2(b, a));
}

}  // namespace COCKPIT
