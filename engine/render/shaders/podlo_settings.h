#pragma once

// The settings every PODLO shader shares: the noise-texture matrix (row
// vectors, translation in row 3; identity from start) and the noise texture,
// with the console entries that change them: podloshader_translate,
// podloshader_scale and podloshader_noisetexname. The shader creators
// register the entries each time they make a PODLO shader; its destructor
// removes them and drops the noise texture.

#include "core/maths/matrix.h"
#include "core/text/strings.h"

class TEXTURE_ANIMATION;

MATRIX4* GetPodloShaderMatrix();
// The noise texture, or null.
TEXTURE_ANIMATION* GetPodloShaderNoiseTexture();
void RegisterPodloShaderVariables();
void UnregisterPodloShaderVariables();
// The podloshader_noisetexname command: an empty name removes the texture; a
// name that cannot be loaded is reported on the console and the texture stays.
void SetPodloShaderNoiseTexture(const CORE::STRING& name);
