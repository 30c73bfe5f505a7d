#pragma once

// The undercarriage mounting of a flight model: two-point (type 11: two main
// wheels and a tail wheel or bumper) or three-point (type 12: a nose wheel
// and a tail bumper), loaded from the type's mounting record. Owned by the
// model through its own field, outside the element tree. It keeps six
// contact points in body axes (0 nose or nose wheel, 1 left main wheel, 2
// left wing tip, 3 right main wheel, 4 right wing tip, 5 tail wheel or
// bumper), the ground plane seen from the body, each point's clearance above
// it, the three struts' compressions and the points in contact.

#include <cstdint>

#include "flight/elements/element.h"

// The mounting's own state (copied whole with it).
struct PLN_MOUNTING_STATE {
    static constexpr int kRecordValues = 20;

    // In record order: pitchSpring, pitchDamper, rollSpring, rollDamper,
    // mainLeverShare, thirdLeverShare, dragPitchShare, sideRollShare,
    // contactTolerance, standPitch, mainHalfTrack, mainDrop, thirdLever,
    // mainZ, mainRolling, thirdRolling, noseDownPitch, bellyDepth, mainTravel,
    // thirdTravel.
    float recordValues[kRecordValues] = {};
    float tailStrikePitch = 0.0f;
    float noseWheelZ = 0.0f;

    float groundSideForce = 0.0f, groundDragForce = 0.0f;
    float mainCompliance = 0.0f, thirdCompliance = 0.0f;
    float frictionLimit = 0.0f;
    float pitchWarnAngle = 0.0f;
    float rollLimit = 0.0f;
    VECTOR3 groundNormal{0.0f, 1.0f, 0.0f}, previousGroundNormal{0.0f, 1.0f, 0.0f};
    float groundPitch = 0.0f, groundBank = 0.0f, previousGroundPitch = 0.0f, previousGroundBank = 0.0f;
    float sinGroundPitch = 0.0f, cosGroundPitch = 1.0f, sinGroundBank = 0.0f, cosGroundBank = 1.0f;
    VECTOR3 pointForce[6] = {};
    VECTOR3 point[6] = {};
    std::uint8_t pointState[6] = {};  // 0 free, 1 unloading, 2 loading, 3 hard
    std::uint8_t lowestPoint = 0, previousLowestPoint = 0;
    float lowestClearance = 0.0f;
    float clearance[6] = {};
    VECTOR3 groundOffset{0.0f, 0.0f, 0.0f};
    std::uint8_t contactList[3] = {1, 3, 5};
    std::uint8_t contactCount = 0;
    float restDepth = 0.0f;
    VECTOR3 wheelForce{0.0f, 0.0f, 0.0f};
    VECTOR3 contactForce{0.0f, 0.0f, 0.0f};
    VECTOR3 attitudeMoment{0.0f, 0.0f, 0.0f};
    VECTOR3 contactMoment{0.0f, 0.0f, 0.0f};  // pitch, yaw, roll
    // Left main, right main, third strut: 0 extended .. 1 compressed; -1 no leg.
    float strutCompression[3] = {0.5f, 0.5f, 0.5f};
    float tanStandPitch = 0.0f, tanNoseDownPitch = 0.0f, tanTailStrikePitch = 0.0f;
    float noseSlope = 0.0f, tailSlope = 0.0f;
    float tanDihedral = 0.0f;
    std::uint8_t joltFlag = 0, joltTimer = 0;
};

class PLN_MOUNTING : public PLN_ELEM, public PLN_MOUNTING_STATE {
public:
    PLN_MOUNTING(PLN_ELEM* parent, PLN_ELEM_OWNER* owner, std::int32_t mountingType);
    PLN_MOUNTING(const PLN_MOUNTING& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    // Copies the record's values (offsets 0 to 76; a three-point mounting
    // also 84 and 88); false when the record does not lie in the data.
    bool Load(std::int32_t record);
    // Back to the state of a plane just set up.
    void ResetMounting();
    // The main wheels' height below the reference point with the struts
    // half compressed, as after the reset (negative: the wheels hang below).
    float WheelHeight() const;

    // The ground normal into body axes, the pitch and bank relative to the
    // ground, the offset toward it and the jolt of a sudden change.
    void UpdateGroundFrame();
    // The six points, their clearances, the lowest, the struts and the states.
    void UpdateContactPoints();
    // The points in contact (lowest first) and restDepth.
    void SelectContacts();
    // Turns the airframe onto its wheels and lowers it onto the lowest contact.
    void SettleOnGround();
    // The ground's reaction to the applied body force over the points in
    // contact, with the wheels' forces, into contactForce and contactMoment.
    void ComputeContactReactions(const VECTOR3& force);
    // The attitude springs on the ground: attitudeMoment replaced, the
    // normal force added to wheelForce; moment is the step's aerodynamic one.
    void ComputeAttitudeSprings(const VECTOR3& moment);
    // Keeps the airframe out of the ground; sets groundFlags bit 2 on a lift-off.
    void CheckGroundClearance();
    // Moves the model between its states by the ground contact: lift-off,
    // touchdown, a hard arrival, ditching, a wing-tip strike and the crash,
    // with their effects; answers the state it leaves in flightState.
    std::int32_t UpdateFlightState();
    bool ThreePoint() const { return type == kElemThreePointMounting; }

    // Named record values.
    float ContactTolerance() const { return recordValues[8]; }
    float StandPitch() const { return recordValues[9]; }
    float MainHalfTrack() const { return recordValues[10]; }
    float MainDrop() const { return recordValues[11]; }
    float ThirdLever() const { return recordValues[12]; }
    float MainZ() const { return recordValues[13]; }
    float MainRolling() const { return recordValues[14]; }
    float ThirdRolling() const { return recordValues[15]; }
    float NoseDownPitch() const { return recordValues[16]; }
    float BellyDepth() const { return recordValues[17]; }
    float MainTravel() const { return recordValues[18]; }
    float ThirdTravel() const { return recordValues[19]; }

private:
    // A leg is there when not lost and at least 0.99 out.
    bool LegPresent(int leg) const;
    float Height(const VECTOR3& p) const;
    // The state rules' parts.
    bool LegMissing(int leg, float below) const;
    float HeightOverSurface() const;
    bool StrikeWingTip(float gap, float v);
    void LiftOff();
    std::int32_t TouchdownSpeedRules(std::int32_t s, float v) const;
    bool UndercarriageGone() const;
    bool Crashed(std::int32_t s, float v) const;
    void ApplyStateEffects(std::int32_t s);
    // The contact step's phases (contact_reactions.cpp).
    struct CONTACT_STEP;
    float ContactLoadFactor(const CONTACT_STEP& s, int p, float multiplier) const;
    float ContactStateFactor(int p, float base) const;
    void ReactionShares(CONTACT_STEP& s) const;
    void SingleContactShare(CONTACT_STEP& s) const;
    void TwoContactShares(CONTACT_STEP& s) const;
    void ThreeContactShares(CONTACT_STEP& s) const;
    void ApplyContactFriction(const CONTACT_STEP& s);
    void WheelForces(const CONTACT_STEP& s);
    void MainWheelForce(const CONTACT_STEP& s, int k, float brake, float mainRoll, float nearStand);
    void ThirdWheelForce(const CONTACT_STEP& s, int k, float thirdRoll, float nearStand);
    void MainWheelsTurnAway(float mainRoll);
    void StrutsFollowLoad(const CONTACT_STEP& s);
    void SumContactForces(const CONTACT_STEP& s);
    float BankPush(float size) const;
    void ContactMoments(const CONTACT_STEP& s);
};
