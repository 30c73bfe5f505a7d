/*
 * Builds and copies a plain engine element: the base element does the work, and a new engine then
 * replaces the placeholder type.
 */
#include "flight/engine_element.h"

PLN_ENGINE::PLN_ENGINE(PLN_ELEM* parentElement, PLN_PHYS* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemPlaceholder) {
    type = kElemEngine;
}

PLN_ENGINE::PLN_ENGINE(const PLN_ENGINE& source, PLN_ELEM* parentElement, PLN_PHYS* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_ENGINE::Clone(PLN_ELEM* parentElement, PLN_PHYS* ownerModel) const {
    return new PLN_ENGINE(*this, parentElement, ownerModel);
}
