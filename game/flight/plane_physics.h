#pragma once

// The flight model of one plane: the root of its element tree (type 18), its
// own owner, with what the element rules read and write of it: the type's
// physics data, the plane class, the overall condition, the invulnerable
// switch and the four engine slots.

#include "flight/element.h"

class PLN_PHYS : public PLN_ELEM {
public:
    static constexpr int kEngineSlots = 4;

    // The data may be null (no type yet).
    explicit PLN_PHYS(const PLN_PHYS_DATA* typeData);
    PLN_PHYS(const PLN_PHYS& source, PLN_ELEM* parentElement, PLN_PHYS* ownerModel);
    PLN_ELEM* Clone(PLN_ELEM* parentElement, PLN_PHYS* ownerModel) const override;

    // Builds the elements of the top-level records of the data below this
    // model (the existing children deleted first). False with the error code
    // -6 without data, -4 for a record of an unknown type and -1 for a record
    // outside the file; a failed element build keeps the code.
    bool BuildElementTree();
    // Enters an engine in the first empty slot; false when all are taken.
    bool EnterEngine(PLN_ELEM* engine);

    int planeClass = 0;  // 0 fighter, 1 to 4 bombers, 5 transport
    float condition = 100.0f;
    bool invulnerable = false;
    PLN_ELEM* engines[kEngineSlots] = {};
};
