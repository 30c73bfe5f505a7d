/*
 * Turns a record's type code into a new, still unfilled element of the matching class, with the
 * wing, fuselage, tank and gun chosen directly and the control surfaces, tails and gear legs
 * through a helper.
 */
#include "flight/elements/element_factory.h"

#include "flight/elements/control_surfaces.h"
#include "flight/elements/element.h"
#include "flight/elements/fuel_tank.h"
#include "flight/elements/fuselage_element.h"
#include "flight/elements/gear_leg.h"
#include "flight/elements/tail_elements.h"
#include "flight/elements/wing_element.h"
#include "flight/stores/gun_element.h"

namespace {

// Null here means that the code is not one of these five, so the caller goes on to its fallback
// instead of failing.
PLN_ELEM* MakeSurfaceOrLegElement(std::int32_t recordType, PLN_ELEM* parentElement,
                                  PLN_ELEM_OWNER* ownerModel) {
    switch (recordType) {
        case kElemFlap:
            return new PLN_FLAP(parentElement, ownerModel);
        case kElemAileron:
            return new PLN_AILERON(parentElement, ownerModel);
        case kElemVerticalTail:
            return new PLN_VTAIL(parentElement, ownerModel);
        case kElemHorizontalTail:
            return new PLN_HTAIL(parentElement, ownerModel);
        case kElemGearLeg:
            return new PLN_GEAR(parentElement, ownerModel);
        default:
            return nullptr;
    }
}

}  // namespace

// Null means a code out of range, since running out of memory throws. The block comes from the
// arena of the innermost ARENA_SCOPE, else the heap.
PLN_ELEM* MakeRecordElement(std::int32_t recordType, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) {
    // Relies on the codes running unbroken from 2 to 10: 1 (placeholder) and 11 (two-point
    // mounting) both give null before anything is allocated.
    if (recordType < kElemWing || recordType > kElemGearLeg)
        return nullptr;
    if (recordType == kElemFuelTank)
        return new PLN_FUEL(parentElement, ownerModel);
    if (recordType == kElemGun)
        return new PLN_GUN(parentElement, ownerModel);
    if (recordType == kElemWing)
        return new PLN_WING(parentElement, ownerModel);
    if (recordType == kElemFuselage)
        return new PLN_FUSEL(parentElement, ownerModel);
    if (PLN_ELEM* surface = MakeSurfaceOrLegElement(recordType, parentElement, ownerModel))
        return surface;
    // The element classes take over their types as they come; until then an
    // element of the base class holds the record.
    PLN_ELEM* element = new PLN_ELEM(parentElement, ownerModel, kElemPlaceholder);
    element->type = recordType;
    return element;
}
