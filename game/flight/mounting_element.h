#pragma once

// The undercarriage mounting of a flight model: two-point (type 11: two main
// wheels and a tail wheel or bumper) or three-point (type 12: a nose wheel
// and a tail bumper), loaded from the type's mounting record. Owned by the
// model through its own field, outside the element tree. Its contact
// workings come later; so far it holds the record's values.

#include "flight/element.h"

class PLN_MOUNTING : public PLN_ELEM {
public:
    static constexpr int kRecordValues = 20;

    PLN_MOUNTING(PLN_ELEM* parent, PLN_PHYS* owner, std::int32_t mountingType);
    PLN_MOUNTING(const PLN_MOUNTING& source, PLN_ELEM* parent, PLN_PHYS* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_PHYS* owner) const override;
    // Copies the record's values (offsets 0 to 76; a three-point mounting
    // also 84 and 88); false when the record does not lie in the data.
    bool Load(std::int32_t record);
    // Back to the state of a plane just set up.
    void ResetMounting();
    // The main wheels' height below the reference point with the struts
    // half compressed, as after the reset (negative: the wheels hang below).
    float WheelHeight() const;

    // In record order: pitchSpring, pitchDamper, rollSpring, rollDamper,
    // mainLeverShare, thirdLeverShare, dragPitchShare, sideRollShare,
    // contactTolerance, standPitch, mainHalfTrack, mainDrop, thirdLever,
    // mainZ, mainRolling, thirdRolling, noseDownPitch, bellyDepth, mainTravel,
    // thirdTravel.
    float recordValues[kRecordValues] = {};
    float tailStrikePitch = 0.0f;
    float noseWheelZ = 0.0f;
};
