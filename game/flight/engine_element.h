#pragma once

// An engine of the flight model (type 19), hung on the fuselage, a wing or
// the model itself and held in one of the model's four engine slots. Its
// propeller and jet workings come later; so far it is an element of the tree
// with its slot.

#include "flight/element.h"

class PLN_ENGINE : public PLN_ELEM {
public:
    PLN_ENGINE(PLN_ELEM* parent, PLN_PHYS* owner);
    PLN_ENGINE(const PLN_ENGINE& source, PLN_ELEM* parent, PLN_PHYS* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_PHYS* owner) const override;
};
