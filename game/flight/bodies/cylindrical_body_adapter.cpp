/*
 * Hands the wrapped body's double-precision position out as floats and passes offsets straight on
 * to it.
 */
#include "flight/bodies/cylindrical_body_adapter.h"

VECTOR3 CYLINDRICAL_BODY_ADAPTER::Position() const {
    const double* p = body.Position();
    return VECTOR3{static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

void CYLINDRICAL_BODY_ADAPTER::Displace(const VECTOR3& offset) {
    body.Displace(offset);
}
