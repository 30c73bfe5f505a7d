#pragma once

// OBJECT_ANIMATION ("C_PRS6" and "C_PRSH7" records): position, rotation and
// scaling tracks composed into the owner's local matrix every frame, and an
// optional visibility track. Game code plays and poses it through
// CONTROLLABLE_ANIMATION; a constant animation is applied once on attach and
// removed.

#include <memory>

#include "core/maths/matrix.h"
#include "scene/tracks/visibility_controller.h"

class OBJECT_ANIMATION : public INTERSECT_VARIABLE_CONTROLLER,
                         public OBJECTCONTROLLERQ<OBJECT_ANIMATION>,
                         public CONTROLLABLE_ANIMATION {
public:
    static constexpr const char kClassName[] = "OBJECT_ANIMATION";
    static constexpr const char kTypeName[] = "C_PRS6";

    class POSITION_CONTROLLER : public ANIMATION_TRACK<POSITION_CONTROLLER, VECTOR3> {
    public:
        static constexpr const char kTypeName[] = "OBJECT_ANIMATION::POSITION_CONTROLLER";
    };
    class ROTATION_CONTROLLER : public ANIMATION_TRACK<ROTATION_CONTROLLER, QUATERNION> {
    public:
        static constexpr const char kTypeName[] = "OBJECT_ANIMATION::ROTATION_CONTROLLER";
    };
    class SCALING_CONTROLLER : public ANIMATION_TRACK<SCALING_CONTROLLER, SCALENION> {
    public:
        static constexpr const char kTypeName[] = "OBJECT_ANIMATION::SCALING_CONTROLLER";
    };

    OBJECT_ANIMATION() = default;
    OBJECT_ANIMATION(const OBJECT_ANIMATION& other);

    int Process(OBJECT& owner) override;
    void Attach(OBJECT& owner) override;

    void SetKeepAlive(int keep) override { keepAlive = keep; }
    void SetTime(double time) override;
    void Play(float speed) override;
    void Pause() override;
    double GetStartTime() override;
    double GetEndTime() override;
    bool IsAtStart() override;
    bool IsAtEnd() override;
    double GetTime() override;
    bool IsPlaying() override;
    void SetEnabled(int on) override { enabled = on; }

    // Reads the three motion tracks (and, for "C_PRSH7", the hide mode and
    // the visibility track).
    void Read(VFS::ISTREAM& stream, bool withVisibility);

    int keepAlive = 0;
    int hideThroughObject = 1;
    int takeVisibilityController = 1;
    int enabled = 1;
    std::unique_ptr<POSITION_CONTROLLER> position;
    std::unique_ptr<ROTATION_CONTROLLER> rotation;
    std::unique_ptr<SCALING_CONTROLLER> scaling;
    std::unique_ptr<VISIBILITY_CONTROLLER::V_CONTROLLER> visibility;
    int poseComputed = 0;
    MATRIX4 pose = MATRIX4::Identity;
    int visible = 1;

private:
    int Step(OBJECT& owner);
    void ApplyVisibility(OBJECT& owner);
    void TakeVisibilityController(OBJECT& owner);
    bool IsConstant() const;
    // The present tracks; the first three are the motion tracks.
    int Tracks(PERIOD_CONTROLLER* out[4]) const;
};
