/*
 * Shows a plane's model inside a dialog picture and turns it with the mouse. SetPlane only records
 * a request; one idle call then prepares it under a busy cursor, and the next builds the plane,
 * places it before the camera and starts the clock. Later idle calls turn the model by the elapsed
 * time, and Process draws the scene over the picture. The plane comes from the owner and is only
 * referred to here, while the camera and scene belong to this class.
 */
#include "hq/arming/plane_3d_model.h"

#include <cmath>

#include "dialogs/dialog.h"
#include "dialogs/drawing.h"
#include "hq/arming/plane_view_motion.h"
#include "planes/core/plane.h"
#include "platform/system/clock.h"
#include "render/frontend/render_frontend.h"
#include "scene/controllers/camera_controller.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"

namespace UI {
namespace {

struct CURSOR_LOOK {
    const char* file;
    const char* alpha;
    int width, height, hotX, hotY;
};
// These values index kLooks, so both must keep the same order.
enum { kGameLook, kBusyLook, kMoveLook };
constexpr CURSOR_LOOK kLooks[] = {
    {"GUI_\\GameCur.bmp", "GUI_\\GameCurA.bmp", 20, 20, 0, 0},
    {"GUI_\\Busy.bmp", "GUI_\\BusyA.bmp", 13, 22, 6, 11},
    {"GUI_\\MoveCur.bmp", "GUI_\\MoveCurA.bmp", 30, 30, 15, 15},
};

constexpr float kAmbientFactor = 0.78431374f;
constexpr std::uint32_t kAmbient = 0xff46505au;

// The view's camera: at the origin looking along world +Y, Z up.
class PLANE_CAMERA_CONTROLLER : public CAM_CONTROLLER {
public:
    // Sends the local Z axis to world +Y and local Y to world -Z.
    int Process(OBJECT& owner) override {
        MATRIX4 m = MATRIX4::Identity;
        m.m[1][1] = 0.0f;
        m.m[1][2] = -1.0f;
        m.m[2][1] = 1.0f;
        m.m[2][2] = 0.0f;
        owner.SetLocalMatrix(m);
        return 1;
    }
    CONTROLLER* Clone() const override { return new PLANE_CAMERA_CONTROLLER(*this); }
    const CORE::STRING& GetTypeName() const override {
        static const CORE::STRING name("PLANE_CAMERA");
        return name;
    }
};

OBJECT* MakeCamera() {
    auto* parameters = new CAM_PARAMS_PROJECTED();
    // The angle is half the field of view in radians, 22.5 degrees, which gives a scale of about
    // 2.41.
    parameters->scale = 1.0f / std::tan(0.39269908f);  // a 45-degree field of view
    parameters->aspect = 1.0f;
    parameters->nearDistance = 0.1f;
    parameters->farDistance = 100.0f;
    parameters->ownSettings = 1;
    auto* camera = new OBJECT();
    auto* render = new RCAMERA("PLANE RCAMERA", parameters);
    render->localMatrix = CameraAxesFlip();
    camera->SetRenderObject(render);
    camera->controllers.AddAttached(PLANE_CAMERA_CONTROLLER(), false, *camera);
    return camera;
}

std::uint32_t SystemMilliseconds() {
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days.
    return static_cast<std::uint32_t>(platform::MonotonicMilliseconds());
}

void TurnObject(OBJECT* object, const HQ::PLANE_VIEW_TURN& turn) {
    if (object == nullptr)
        return;
    MATRIX4 m = object->localMatrix;
    HQ::TurnModelAxes(m, turn);
    object->SetLocalMatrix(m);
}

void PlaceObject(OBJECT* object, float height) {
    if (object == nullptr)
        return;
    // 11.25 degrees nose down towards the camera.
    object->SetDirectionUp({0.0f, 0.19509032f, 0.98078525f}, {0.0f, -0.98078525f, 0.19509032f});
    // Read after the direction is set, so the new rotation is kept and only the position row is
    // replaced.
    MATRIX4 m = object->localMatrix;
    m.m[3][0] = 0.0f;
    m.m[3][1] = height;
    m.m[3][2] = 0.0f;
    object->SetLocalMatrix(m);
}

}  // namespace

PLANE_3D_MODEL::PLANE_3D_MODEL(PLANE_VIEW_OWNER& owner)
    : PICTURE("PLANE_3D_MODEL"), clock(SystemMilliseconds), owner_(owner), scene_(std::make_unique<SCENE>()) {
    camera_ = MakeCamera();
    scene_->AddObject(camera_);
}

// Models and camera leave the scene before the camera and the scene are destroyed; the plane
// itself is not deleted here.
PLANE_3D_MODEL::~PLANE_3D_MODEL() {
    ForgetPlane();
    scene_->RemoveObject(camera_);
    delete camera_;
    scene_.reset();
}

// Lets go of the plane without calling the owner's DropPlane, unlike SetPlane.
void PLANE_3D_MODEL::ForgetPlane() {
    if (plane_ != nullptr && plane_->Model() != nullptr)
        scene_->RemoveObject(plane_->Model());
    plane_ = nullptr;
}

// The model leaves the scene before the owner drops the plane, so the scene holds no pointer to it
// by then. A second call before the build simply replaces the requested type.
void PLANE_3D_MODEL::SetPlane(int type) {
    if (plane_ != nullptr) {
        if (plane_->Model() != nullptr)
            scene_->RemoveObject(plane_->Model());
        plane_ = nullptr;
        owner_.DropPlane();
    }
    requested_ = type;
    pending_ = true;
}

void PLANE_3D_MODEL::SetCursorLook(int look) {
    if (look == cursorLook_)
        return;
    DIALOG* dialog = GetDialog();
    // Without a dialog the look is not recorded, so the next call tries again.
    if (dialog == nullptr)
        return;
    cursorLook_ = look;
    const CURSOR_LOOK& l = kLooks[look];
    dialog->cursor.picture = TEXTURE_DESC(l.file, l.alpha, 0.0f, 0.0f, 1.0f, 1.0f, 255);
    dialog->cursor.width = l.width;
    dialog->cursor.height = l.height;
    dialog->cursor.hotX = l.hotX;
    dialog->cursor.hotY = l.hotY;
}

int PLANE_3D_MODEL::OnIdle(int x, int y) {
    if (PICTURE::OnIdle(x, y) == 0)
        return 0;
    // Returning after this step puts the busy cursor in place before BuildPlane runs in the next
    // idle call.
    if (requested_ != -1 && pending_) {
        SetCursorLook(kBusyLook);
        pending_ = false;
        owner_.PreparePlane();
        return 1;
    }
    if (requested_ != -1) {
        SetCursorLook(kGameLook);
        const int type = requested_;
        // Cleared before the build, so a failed one is not repeated; the view stays empty until
        // SetPlane is called again.
        requested_ = -1;
        plane_ = owner_.BuildPlane(type);
        if (plane_ == nullptr)
            return 1;
        Place();
        // Read after the build, so the time it took does not count as turning time.
        previous_ = clock();
        owner_.PlaneReady();
        return 1;
    }
    if (plane_ == nullptr)
        return 1;
    const std::uint32_t now = clock();
    const std::uint32_t dt = HQ::ElapsedMilliseconds(now, previous_);
    // Updated even when the mouse is outside, so the model does not jump when it comes back.
    previous_ = now;
    const RECT r = ScreenRect();
    const bool inside = ContainsPoint(ScreenToClientX(x), ScreenToClientY(y)) != 0;
    if (!inside || owner_.PlaneChoiceFocused()) {
        SetCursorLook(kGameLook);
        return 1;
    }
    SetCursorLook(kMoveLook);
    const HQ::PLANE_VIEW_TURN turn = HQ::PlaneViewTurn(dt, x, y, r.left, r.top, r.right, r.bottom);
    TurnObject(plane_->Model(), turn);
    TurnObject(plane_->AttachedModel(), turn);
    return 1;
}

void PLANE_3D_MODEL::Place() {
    // Despite its name this is the distance along the camera's line of sight: a size of 12 places
    // the plane 36 away, inside the camera's range of 0.1 to 100.
    const float height = 3.0f * plane_->Size();
    PlaceObject(plane_->Model(), height);
    PlaceObject(plane_->AttachedModel(), height);
    if (plane_->Model() != nullptr)
        scene_->AddCamDepended(plane_->Model());
}

void PLANE_3D_MODEL::Process(int flag) {
    if (visible == 0)
        return;
    PICTURE::Process(flag);
    // Tested again because the base class call may have changed it.
    if (visible != 0)
        RenderScene();
}

void PLANE_3D_MODEL::RenderScene() {
    if (plane_ == nullptr)
        return;
    // Draws the sprites queued so far first, so that the model appears over them.
    FlushSpriteBatch();
    const RECT r = ScreenRect();
    const RENDER::VIEWPORT viewport =
        HQ::PlaneViewViewport(static_cast<float>(r.left), static_cast<float>(r.top),
                              static_cast<float>(r.right), static_cast<float>(r.bottom));
    // Every state changed below is saved here and put back after the scene is drawn, since the
    // rest of the frontend shares it.
    const RENDER::VIEWPORT savedViewport = RENDER::GetViewport();
    const int savedWireframe = RENDER::IsWireframe();
    const int savedDepth = RENDER::IsZBufferEnabled();
    const int savedFog = RENDER::IsFogEnabled();
    const int savedSun = RENDER::IsSunLightEnabled();
    const RENDER::SUN_LIGHT savedSunLight = RENDER::GetSunLight();
    const std::uint32_t savedAmbient = RENDER::GetAmbientColor();

    RENDER::CLEAR_PARAMS depth;
    depth.clearDepth = 1;
    depth.depth = 1.0f;
    RENDER::SetWireframe(0);
    RENDER::EnableZBuffer(1);
    RENDER::SetViewport(viewport);
    RENDER::Clear(&depth);
    RENDER::EnableSunLight(1);
    RENDER::SUN_LIGHT sun;
    // The light runs along the view direction, so the side facing the camera is lit.
    sun.direction = {0.0f, 1.0f, 0.0f};
    sun.color = {1.0f, 1.0f, kAmbientFactor};
    RENDER::SetSunLight(sun);
    RENDER::SetAmbientColor(kAmbient);
    RENDER::EnableFog(0);

    scene_->Render(0);

    RENDER::SetViewport(savedViewport);
    RENDER::EnableZBuffer(savedDepth);
    RENDER::SetWireframe(savedWireframe);
    // Cleared again under the restored viewport, so the model's depth values cannot hide what is
    // drawn next.
    RENDER::Clear(&depth);
    RENDER::EnableSunLight(savedSun);
    RENDER::SetSunLight(savedSunLight);
    RENDER::SetAmbientColor(savedAmbient);
    RENDER::EnableFog(savedFog);
}

}  // namespace UI
