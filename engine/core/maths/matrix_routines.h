#pragma once

// The implementations behind the matrix operation table (matrix.h): one table
// per instruction set. Internal to the maths code and its tests.

#include "core/maths/matrix.h"

namespace MATRIX_ROUTINES {

// Portable routines; products and inverses are computed in double precision
// and stored as floats.
void GenericMultiply(MATRIX4& out, const MATRIX4& a, const MATRIX4& b);
void GenericMultiplyBy(MATRIX4& a, const MATRIX4& b);
void GenericPreMultiplyBy(MATRIX4& a, const MATRIX4& b);
void GenericMultiplyRotation(MATRIX4& out, const MATRIX4& a, const MATRIX3X4& b);
void GenericMultiply3x3By(MATRIX4& a, const MATRIX4& b);
void GenericMultiply3x4By(MATRIX3X4& a, const MATRIX3X4& b);
void GenericTransform3x4(MATRIX3X4& out, const MATRIX3X4& a, const MATRIX4& b);
void GenericInvert(MATRIX4& a);
void GenericInverse(MATRIX4& out, const MATRIX4& a);

extern const MATRIX_OPERATIONS generic;

// True when this build carries the SSE routines (x86 with SSE).
extern const bool haveSse;
// Products and inverse with SSE instructions (single precision); the other
// slots are the generic routines. Equals generic where haveSse is false.
extern const MATRIX_OPERATIONS sse;

}  // namespace MATRIX_ROUTINES
