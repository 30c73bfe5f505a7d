#pragma once

// The arming page's 3D plane view: the picture control "PLANE_3D_MODEL"
// drawing the page's display-only plane, with its stores, lit in a small
// scene of its own inside the control's rectangle. Choosing a type takes
// two idle calls: the first shows the busy cursor and has the page hide its
// plane controls (so the cursor is drawn before the frame stalls), the
// second has the page build the plane and places it before the camera.
// Resting the pointer over the view turns the model towards the pointer at
// 45 degrees a second.

#include <cstdint>
#include <functional>
#include <memory>

#include "dialogs/control.h"

class OBJECT;
class SCENE;
namespace PLANES {
class PLANE;
}

namespace UI {

// What the view asks of its page.
class PLANE_VIEW_OWNER {
public:
    virtual ~PLANE_VIEW_OWNER() = default;
    // The shown plane is destroyed (its model already out of the view).
    virtual void DropPlane() = 0;
    // Before the build: the screen disabled, the plane's controls hidden.
    virtual void PreparePlane() = 0;
    // The plane of the type built and its controls updated; null when it
    // cannot be built (the page then restores the screen itself).
    virtual PLANES::PLANE* BuildPlane(int type) = 0;
    // After the build: the controls shown again, the screen enabled.
    virtual void PlaneReady() = 0;
    // The plane choice holds the focus (its list may be open over the view).
    virtual bool PlaneChoiceFocused() = 0;
};

class PLANE_3D_MODEL : public PICTURE {
public:
    explicit PLANE_3D_MODEL(PLANE_VIEW_OWNER& owner);
    ~PLANE_3D_MODEL() override;

    // The shown model leaves the view and the page drops its plane at once;
    // the type (-1: none) is built on the second idle call from now.
    void SetPlane(int type);
    // The shown model leaves the view before the page frees its plane.
    void ForgetPlane();
    int OnIdle(int x, int y) override;
    void Process(int flag) override;
    // The scene in the control's rectangle with the render states saved
    // and restored around it (only while a plane is shown).
    void RenderScene();

    int RequestedType() const { return requested_; }
    PLANES::PLANE* Shown() const { return plane_; }
    // The clock read for dt (the system's milliseconds cut to 32 bits).
    std::function<std::uint32_t()> clock;

private:
    void Place();
    void SetCursorLook(int look);

    PLANE_VIEW_OWNER& owner_;
    std::unique_ptr<SCENE> scene_;
    OBJECT* camera_ = nullptr;
    PLANES::PLANE* plane_ = nullptr;
    int requested_ = -1;
    bool pending_ = false;
    std::uint32_t previous_ = 0;
    int cursorLook_ = -1;
};

}  // namespace UI
