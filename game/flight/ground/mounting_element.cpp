/*
 * Builds and copies the undercarriage mounting and fills it from its data record. The type set at
 * construction decides how much Load reads, so it must be in place before loading.
 */
#include "flight/ground/mounting_element.h"

#include "flight/data/phys_data.h"

PLN_MOUNTING::PLN_MOUNTING(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel, std::int32_t mountingType)
    : PLN_ELEM(parentElement, ownerModel, kElemPlaceholder) {
    type = mountingType;
}

PLN_MOUNTING::PLN_MOUNTING(const PLN_MOUNTING& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel), PLN_MOUNTING_STATE(source) {}

PLN_ELEM* PLN_MOUNTING::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_MOUNTING(*this, parentElement, ownerModel);
}

bool PLN_MOUNTING::Load(std::int32_t record) {
    // The whole record is checked first, so a refusal leaves the old values untouched.
    if (data == nullptr || !data->Holds(record, PHYS_FIELD::kMountingRecordSize))
        return false;
    for (int i = 0; i < kRecordValues; ++i) recordValues[i] = data->Float(record + 4 * i);
    if (type == kElemThreePointMounting) {
        tailStrikePitch = data->Float(record + 84);
        noseWheelZ = data->Float(record + 88);
    }
    return true;
}

float PLN_MOUNTING::WheelHeight() const {
    constexpr int kMainDrop = 11;
    constexpr int kMainTravel = 18;
    // With a travel of 0.4 and a drop of 1.5 this gives 0.2 - 1.5 = -1.3.
    return 0.5f * recordValues[kMainTravel] - recordValues[kMainDrop];
}
