#pragma once

// PLN_PART: a piece broken off a plane (a wing, a tail surface, the tail or
// the nose cut away, or a small part flung by the draw controller). It owns
// the piece's scene object and moves it by a cheap rigid-body rule of its
// own at the 20 ms step: it falls with drag, tumbles, and on the ground
// stops at once (hard impact) or tips onto its flattest face and settles;
// a settled piece stays a minute of game time, a piece over water splashes
// and ends. Pieces touch nothing but the ground, are not sent over the
// network and are not filmed.
//
// Parts register themselves in the program's part list (stepped by the
// mission's ticks through StepPlaneParts), or, while a wreck collects the
// pieces of its plane, in the collection the wreck takes over.

#include <cstdint>
#include <vector>

#include "core/maths/vector.h"

class OBJECT;

namespace PLANES {

class PLN_PART {
public:
    static constexpr int kFilmRecordKind = 16;
    static constexpr int kMaxSteps = 6000;
    static constexpr std::uint32_t kLifeAfterSettling = 60000;  // ms
    static constexpr int kWaterEffect = 15;

    // The flying form: velocity in world units a second, spin in radians a
    // second about the object's own axes; drag and tumble per piece.
    PLN_PART(OBJECT* object, const VECTOR3& velocity, const VECTOR3& spin, float groundHeight, float drag,
             float tumble);
    // The resting form: laid on the ground at once.
    PLN_PART(OBJECT* object, float groundHeight);
    ~PLN_PART();
    PLN_PART(const PLN_PART&) = delete;
    PLN_PART& operator=(const PLN_PART&) = delete;

    // One 20 ms step; false when the part is finished.
    bool Step();
    // Called once Step answered false: deletes the part.
    void OnStepEnded();
    int GetFilmRecordKind() const { return kFilmRecordKind; }
    int IsRemote() const { return 0; }

    OBJECT* Object() const { return object_; }
    float Damping() const { return damping_; }
    float Tumble() const { return tumble_; }
    float HalfSize() const { return halfSize_; }
    float Radius() const { return radius_; }
    float GroundHeight() const { return groundHeight_; }
    const VECTOR3& Velocity() const { return velocity_; }
    const VECTOR3& Spin() const { return spin_; }
    std::uint32_t EndTime() const { return endTime_; }
    bool OnGround() const { return onGround_ != 0; }
    bool Settled() const { return settled_ != 0; }
    int Steps() const { return steps_; }
    bool OwnedByWreck() const { return ownedByWreck_ != 0; }

private:
    friend struct PLANE_PART_REGISTRY;
    bool ReadBounds();
    void Register();
    void SwitchOff();
    bool StepInAir(VECTOR3& p);
    bool StepTipping();
    void Rotate(const VECTOR3& angles);

    OBJECT* object_;
    float damping_ = 0.5f;
    float tumble_ = 0.001f;
    float halfSize_ = 0.0f;
    float radius_ = 0.0f;
    float groundHeight_ = 0.0f;
    float extentY_ = 0.1f, extentX_ = 0.1f, extentZ_ = 0.1f;
    VECTOR3 spin_{0.0f, 0.0f, 0.0f};
    VECTOR3 velocity_{0.0f, 0.0f, 0.0f};
    VECTOR3 groundNormal_{0.0f, 0.0f, 0.0f};
    std::uint32_t endTime_ = 0;
    std::uint8_t onGround_ = 0;
    std::uint8_t settled_ = 0;
    std::uint16_t steps_ = 0;
    int ownedByWreck_ = 0;
};

// The parts in the mission's lists, oldest first.
const std::vector<PLN_PART*>& PlaneParts();
// One step of every listed part; the finished ones end (and are deleted).
// Answers the number that ended.
int StepPlaneParts();
void DeleteAllPlaneParts();

// While a wreck breaks its plane up, the new parts go to its collection
// instead of the lists; EndCollectingParts hands them over (the caller
// owns them then).
void BeginCollectingParts();
std::vector<PLN_PART*> EndCollectingParts();

// What the program's parts did: made, settled and ended (for the log).
struct PLANE_PART_COUNTS {
    int made = 0;
    int settled = 0;
    int ended = 0;
    int inWater = 0;
};
const PLANE_PART_COUNTS& PlanePartCounts();

}  // namespace PLANES
