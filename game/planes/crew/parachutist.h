#pragma once

// PARACHUTER: a person or a load under a parachute: a crew member who
// bailed out, the pilot, a paratrooper or a cargo container a transport
// dropped. It falls freely, opens its canopy, drifts with the wind, lands
// and after a while on the ground finishes: dead ones leave a body, living
// paratroopers and cargo deliver what they carried, torn cargo delivers
// nothing. Copies of other players' parachutists follow the state records
// their owner sends and never land by themselves. The program's list of
// parachutists (Parachutists()) owns them and steps them every fixed step.
// What a finished one tells the mission goes through PARACHUTIST_HOST.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maths/vector.h"

class OBJECT;

namespace PLANES {

class PLANE;
class PLANE_SHOT;
class PARACHUTE_TARGET;

// What a transport's unit carries down: kind 1 paratrooper, 2 cargo; the
// total and the two sort amounts (cargo only).
struct PARACHUTE_DROP {
    std::int32_t kind = 1;
    float total = 90.0f;
    float second = 0.0f;
    float third = 0.0f;
};

class PARACHUTER {
public:
    enum STATE {
        kFreeFall = 0,
        kOpening = 1,
        kUnderCanopy = 2,
        kLanded = 3,
        kFinished = 4,
        kKilledInAir = 5,
        kKilledByLanding = 6,
        kTorn = 7,
    };
    enum KIND { kCrewMember = 0, kParatrooper = 1, kCargo = 2 };
    static constexpr float kStepTime = 0.02f;
    // The session's object kind of parachutists (the creation record's low bits).
    static constexpr int kObjectKind = 2;
    static constexpr int kCreationRecordSize = 10;
    static constexpr int kStateRecordSize = 32;
    using CREATION_RECORD = std::array<std::uint8_t, kCreationRecordSize>;
    using STATE_RECORD = std::array<std::uint8_t, kStateRecordSize>;

    // Leaving a plane: a crew member (drop null), the pilot, or a dropped unit.
    PARACHUTER(PLANE& plane, bool pilot, bool players, const PARACHUTE_DROP* drop);
    // The copy of another client's parachutist from its creation record; null
    // when the record is short, names a kind above 2 or another client than
    // the sender.
    static std::unique_ptr<PARACHUTER> FromCreationRecord(const std::uint8_t* record, std::size_t length,
                                                          int senderClient);
    ~PARACHUTER();
    PARACHUTER(const PARACHUTER&) = delete;
    PARACHUTER& operator=(const PARACHUTER&) = delete;

    // One fixed step; false when finished.
    bool Move();
    // After Move answered false: the body, the end report, the delivery.
    void OnFinished();
    // The canopy opens (state 0) or, called again, settles; false from state 3 on.
    bool OpenParachute();
    // Damage by weapon kind bits from an attacker's side (-1 none).
    // False when ignored (dead, too weak, friendly).
    bool TakeDamage(int weaponKindBits, int attackerSide, float amount);

    CREATION_RECORD CreationRecord() const;
    STATE_RECORD StateRecord() const;
    // A received state: false (nothing applied) for a wrong length, a state
    // above 7, a health above 100 or a sender that does not own it.
    bool ApplyState(const std::uint8_t* record, std::size_t length, int senderClient);

    int Kind() const { return kind_; }
    int State() const { return state_; }
    int StepCount() const { return steps_; }
    int StateChangeStep() const { return stateChangeStep_; }
    float Health() const { return health_; }
    bool Dead() const { return dead_; }
    bool IsRemote() const { return remote_; }
    bool IsPlayers() const { return players_; }
    int Side() const { return side_; }
    int ClientByte() const { return client_; }
    // A number of its own, never reused in the program's run: the network
    // side keeps it in place of a pointer to a parachutist the list may end.
    std::uint32_t Serial() const { return serial_; }
    const std::string& Name() const { return name_; }
    const VECTOR3& Position() const { return position_; }
    const VECTOR3& Velocity() const { return velocity_; }
    const VECTOR3& Up() const { return axes_[2]; }
    float Speed() const { return speed_; }
    float HeightAboveGround() const { return heightAbove_; }
    PLANE* SourcePlane() const { return plane_; }
    // The source plane is deleted first.
    void ForgetPlane() { plane_ = nullptr; }
    // Tests and the network place the object.
    void SetPosition(const VECTOR3& position);
    void SetVelocity(const VECTOR3& velocity);
    // The figure's axes (unit, at right angles), kept until the next step.
    void SetAxes(const VECTOR3& forward, const VECTOR3& right, const VECTOR3& up);
    void SetProtected(bool value) { protected_ = value; }
    // The drawn model loaded from the named file, owned through the
    // parachutist's target (null until the program gives one): kept at the
    // parachutist's place and axes every step, taken out of the world's
    // scene and deleted with the parachutist.
    void SetModel(OBJECT* model, const char* modelName);
    OBJECT* Model() const;
    PARACHUTE_TARGET* Target() const { return target_.get(); }
    // A projectile struck it (offset: from the parachutist to the shot):
    // its energy at the parachutist's velocity is the damage, by weapon
    // kind (rounds 1, explosive rounds 4, rockets, bombs and torpedoes 2);
    // the spin is kicked by min(0.005 x damage, 0.05) along the offset.
    // Answers the damage (0 when too weak to count).
    float OnProjectileHit(const PLANE_SHOT& shot, const VECTOR3& offset);
    // An explosion of the side at the point: its damage as weapon kind 2;
    // the spin is kicked by min(0.002 x damage, 0.02) away from it.
    // Answers the damage taken.
    float OnBlast(float damage, int attackerSide, const VECTOR3& at);
    // A hostile object of the side (-1: any) ran into it: a living local
    // one dies at once; a network copy's ram is reported instead. Answers
    // whether it was killed here.
    bool OnRammed(int otherSide);
    // Struck by a body at the place moving at the velocity: the velocity
    // relative to it turns back at half its speed, the parachutist is moved
    // out along the line from the body and set spinning; one already moving
    // away from it keeps its velocity. On the ground nothing.
    void BounceOff(const VECTOR3& otherPosition, const VECTOR3& otherVelocity);
    // Delivered amounts of a cargo container (sort 0, 1, 2) or the total of a paratrooper.
    float Total() const { return total_; }

private:
    PARACHUTER(int kind, int side, int client);
    void StartFromPlane(PLANE& plane);
    void ApplyStateRule();
    void EaseIntoCanopy();
    void RightUnderCanopy();
    void TurnIntoWind();
    void Integrate();
    void UpdateGround(bool force);
    void CheckLanding();
    void RebuildAxesFromUp();
    // A counted shot: a network copy's hit goes to its owner, the player's hit is shown.
    void ReportHit(const PLANE_SHOT& shot, float damage);
    void Deliver();
    void PlaceModel();

    std::unique_ptr<PARACHUTE_TARGET> target_;
    int kind_;
    int side_;
    int client_;
    bool remote_ = false;
    bool players_ = false;
    bool pilot_ = false;
    bool protected_ = false;
    std::string name_;
    PLANE* plane_ = nullptr;
    float total_ = 90.0f, second_ = 0.0f, third_ = 0.0f;
    bool dead_ = false;
    int steps_ = 0;
    int stateChangeStep_ = 0;
    int lastGroundCheck_ = -1000;
    int state_ = kFreeFall;
    float health_ = 100.0f;
    VECTOR3 position_{0.0f, 0.0f, 0.0f};
    std::array<VECTOR3, 3> axes_{VECTOR3{1.0f, 0.0f, 0.0f}, VECTOR3{0.0f, 1.0f, 0.0f},
                                 VECTOR3{0.0f, 0.0f, 1.0f}};
    VECTOR3 spin_{0.0f, 0.0f, 0.0f};
    VECTOR3 velocity_{0.0f, 0.0f, 0.0f};
    float speed_ = 0.0f;
    VECTOR3 wind_{0.0f, 0.0f, 0.0f};
    float ground_ = 0.0f;
    float heightAbove_ = 1000.0f;
    int surface_ = 0;
    std::uint32_t serial_;
};

// The program's parachutists, oldest first; the list owns them.
class PARACHUTISTS {
public:
    ~PARACHUTISTS() { Clear(); }
    PARACHUTER& Add(std::unique_ptr<PARACHUTER> parachutist);
    // One fixed step of each; the finished ones finish and are deleted.
    void StepAll();
    // The mission's end: every one deleted without finishing.
    void Clear() { list_.clear(); }
    // A deleted plane is forgotten by its parachutists.
    void ForgetPlane(const PLANE& plane);
    int Count() const { return static_cast<int>(list_.size()); }
    PARACHUTER* At(int index) const { return list_[static_cast<std::size_t>(index)].get(); }
    // The one of the serial, null when none (it finished or was removed).
    PARACHUTER* Find(std::uint32_t serial) const;
    // The one of the serial deleted without finishing (a network copy the
    // server deleted); false when none.
    bool Remove(std::uint32_t serial);
    // The list's counters for the program's log.
    int Made() const { return made_; }
    int Ended() const { return ended_; }

private:
    std::vector<std::unique_ptr<PARACHUTER>> list_;
    int made_ = 0;
    int ended_ = 0;
};

PARACHUTISTS& Parachutists();

}  // namespace PLANES
