#include "scene/tracks/object_animation.h"

#include <cfloat>
#include <cmath>

#include "core/runtime/wakeup.h"
#include "render/frontend/render_variables.h"
#include "scene/objects/scene_object.h"
#include "scene/records/record_factory.h"

namespace {

WAKEUP<OBJECT_ANIMATION::TYPE_REGISTRATOR, 0> objectAnimationType;

bool Near(float a, float b) {
    return std::fabs(a - b) < TRACK_CLOCK::kEpsilon;
}
bool Same(const VECTOR3& a, const VECTOR3& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
bool Same(const QUATERNION& a, const QUATERNION& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.w, b.w);
}
bool Same(const SCALENION& a, const SCALENION& b) {
    return Same(a.scale, b.scale) && Same(a.axis, b.axis);
}

// One key, or two alike.
template <class TRACK>
bool IsConstantTrack(const TRACK* track) {
    if (!track || !track->keys)
        return true;
    const auto& keys = track->keys->keys;
    return keys.Count() == 1 || (keys.Count() == 2 && Same(keys[0].value, keys[1].value));
}

}  // namespace

OBJECT_ANIMATION::OBJECT_ANIMATION(const OBJECT_ANIMATION& other)
    : INTERSECT_VARIABLE_CONTROLLER(other),
      OBJECTCONTROLLERQ<OBJECT_ANIMATION>(other),
      CONTROLLABLE_ANIMATION(other),
      keepAlive(other.keepAlive),
      hideThroughObject(other.hideThroughObject),
      takeVisibilityController(other.takeVisibilityController),
      enabled(other.enabled),
      position(CloneTrack(other.position.get())),
      rotation(CloneTrack(other.rotation.get())),
      scaling(CloneTrack(other.scaling.get())),
      visibility(CloneTrack(other.visibility.get())),
      poseComputed(other.poseComputed),
      pose(other.pose),
      visible(other.visible) {}

void OBJECT_ANIMATION::Read(VFS::ISTREAM& stream, bool withVisibility) {
    position = ReadTrack<POSITION_CONTROLLER>(stream);
    rotation = ReadTrack<ROTATION_CONTROLLER>(stream);
    scaling = ReadTrack<SCALING_CONTROLLER>(stream);
    if (!withVisibility)
        return;
    signed char mode = 0;
    stream.ReadExactly(&mode, 1);
    hideThroughObject = mode;
    visibility = ReadTrack<VISIBILITY_CONTROLLER::V_CONTROLLER>(stream);
}

int OBJECT_ANIMATION::Tracks(PERIOD_CONTROLLER* out[4]) const {
    int n = 0;
    for (PERIOD_CONTROLLER* track :
         {static_cast<PERIOD_CONTROLLER*>(position.get()), static_cast<PERIOD_CONTROLLER*>(rotation.get()),
          static_cast<PERIOD_CONTROLLER*>(scaling.get()), static_cast<PERIOD_CONTROLLER*>(visibility.get())})
        if (track)
            out[n++] = track;
    return n;
}

bool OBJECT_ANIMATION::IsConstant() const {
    return IsConstantTrack(position.get()) && IsConstantTrack(rotation.get()) &&
           IsConstantTrack(scaling.get()) && (!visibility || visibility->keys->keys.Count() == 1);
}

void OBJECT_ANIMATION::Attach(OBJECT& owner) {
    if (!IsConstant())
        return;
    Step(owner);
    RemoveControllerFromOwner(owner, this);  // deletes this
}

void OBJECT_ANIMATION::TakeVisibilityController(OBJECT& owner) {
    takeVisibilityController = 0;
    for (OBJECT_CONTROLLER* controller : owner.controllers) {
        if (controller->GetTypeId() != VISIBILITY_CONTROLLER::TYPE_REGISTER())
            continue;
        const auto* separate = dynamic_cast<const VISIBILITY_CONTROLLER*>(controller);
        if (!separate)
            continue;
        visibility = CloneTrack(separate->track.get());
        RemoveControllerFromOwner(owner, controller);
        return;
    }
}

int OBJECT_ANIMATION::Process(OBJECT& owner) {
    if (!visibility && takeVisibilityController)
        TakeVisibilityController(owner);
    return Step(owner) || keepAlive ? 1 : 0;
}

void OBJECT_ANIMATION::ApplyVisibility(OBJECT& owner) {
    if (hideThroughObject)
        owner.SetHiddenBy(!visible, this);
    else
        ApplyRenderObjectVisibility(owner, visible != 0, this);
}

int OBJECT_ANIMATION::Step(OBJECT& owner) {
    if (RENDER::GetRenderVariables().dontCalcOA || !enabled)
        return 1;
    if (poseComputed && !IsPlaying()) {
        owner.SetLocalMatrix(pose);
        if (visibility)
            ApplyVisibility(owner);
        return 1;
    }
    VECTOR3 place{0, 0, 0};
    QUATERNION turn{0, 0, 0, 1};
    SCALENION size{{1, 1, 1}, {0, 0, 0, 1}};
    int running = 0;
    if (position)
        running |= position->Process(place);
    if (rotation)
        running |= rotation->Process(turn);
    if (scaling)
        running |= scaling->Process(size);
    pose.SetScaleRotationTranslation(size, turn, place);
    poseComputed = 1;
    owner.SetLocalMatrix(pose);
    if (visibility) {
        VISIBILITY_VALUE value{1};
        running |= visibility->Process(value);
        visible = value.visible != 0;
        ApplyVisibility(owner);
    }
    return running ? 1 : 0;
}

void OBJECT_ANIMATION::SetTime(double time) {
    PERIOD_CONTROLLER* tracks[4];
    for (int i = 0, n = Tracks(tracks); i < n; ++i) TRACK_CLOCK::SetTime(*tracks[i], time);
    poseComputed = 0;
}

void OBJECT_ANIMATION::Play(float speed) {
    PERIOD_CONTROLLER* tracks[4];
    for (int i = 0, n = Tracks(tracks); i < n; ++i) TRACK_CLOCK::Play(*tracks[i], speed);
    poseComputed = 0;
}

void OBJECT_ANIMATION::Pause() {
    PERIOD_CONTROLLER* tracks[4];
    for (int i = 0, n = Tracks(tracks); i < n; ++i) TRACK_CLOCK::Pause(*tracks[i]);
}

double OBJECT_ANIMATION::GetStartTime() {
    PERIOD_CONTROLLER* tracks[4];
    double start = DBL_MAX;
    for (int i = 0, n = Tracks(tracks); i < n && i < 3; ++i) start = std::fmin(start, tracks[i]->t0);
    return start;
}

double OBJECT_ANIMATION::GetEndTime() {
    PERIOD_CONTROLLER* tracks[4];
    double end = -DBL_MAX;
    for (int i = 0, n = Tracks(tracks); i < n && i < 3; ++i) end = std::fmax(end, tracks[i]->t1);
    return end;
}

bool OBJECT_ANIMATION::IsAtStart() {
    PERIOD_CONTROLLER* tracks[4];
    for (int i = 0, n = Tracks(tracks); i < n; ++i)
        if (!TRACK_CLOCK::IsAtStart(*tracks[i]))
            return false;
    return true;
}

bool OBJECT_ANIMATION::IsAtEnd() {
    PERIOD_CONTROLLER* tracks[4];
    for (int i = 0, n = Tracks(tracks); i < n; ++i)
        if (!TRACK_CLOCK::IsAtEnd(*tracks[i]))
            return false;
    return true;
}

double OBJECT_ANIMATION::GetTime() {
    return position ? TRACK_CLOCK::LocalTime(*position) : 0.0;
}

bool OBJECT_ANIMATION::IsPlaying() {
    PERIOD_CONTROLLER* tracks[4];
    for (int i = 0, n = Tracks(tracks); i < n && i < 3; ++i)
        if (TRACK_CLOCK::IsPlaying(*tracks[i]))
            return true;
    return false;
}

namespace REGISTRY {

template <bool VISIBILITY>
class PRS_FACTORY : public FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return VISIBILITY ? "C_PRSH7" : "C_PRS6"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    int IsLegacy() const override { return VISIBILITY ? 0 : 1; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        auto animation = std::make_unique<OBJECT_ANIMATION>();
        animation->Read(*stream, VISIBILITY);
        return animation.release();
    }
};
using PRS_FACTORY6 = PRS_FACTORY<false>;
using PRSH_FACTORY7 = PRS_FACTORY<true>;

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::PRS_FACTORY6, 0> prsFactory6;
WAKEUP<REGISTRY::PRSH_FACTORY7, 0> prshFactory7;
}  // namespace
