#pragma once

// Texture sizes reduced while models load, by texture quality and the
// category of what loads (0..4), and two geometry helpers of the map and
// view code.

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

struct TEXTURE_REDUCTION {
    int threshold[5];
    int divisor[5];
    int shift[5];
};
TEXTURE_REDUCTION& TextureReduction();
// The category in force while a model loads.
int& TextureLoadCategory();

// Sets the thresholds and divisors for a texture quality.
void SetupTextureReduction(int quality);
// Reduces width and height for the current category.
void ReduceTextureSize(int& width, int& height);

// (x, y, z, 1) times the matrix, x, y and z divided by |w|.
VECTOR3& MatrixTransformPoint(VECTOR3& result, const VECTOR3& point, const MATRIX4& matrix);
// The angle of (a, b) in 0 .. 2 pi; 0 for vectors shorter than 0.00001.
float AngleOfVector2D(float a, float b);
