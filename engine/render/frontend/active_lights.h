#pragma once

// The active light list: the device lights switched on in the world. Light
// render objects enter it while attached (light.h), the world its sun; meshes
// apply every listed light to each group they draw. The list exists from
// start-up level 0 to shut-down.

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "render/device/render_interface.h"

class LIGHTS {
public:
    // Appends the light, copies the matrix into its transform, scales its
    // range by the matrix's largest absolute column sum and places it.
    static void Register(RENDER::LIGHT* light, const MATRIX4& matrix);
    // Switches the light off, then removes every occurrence from the list.
    static void Unregister(RENDER::LIGHT* light);
    // Applies every listed light, in list order, to a surface being drawn.
    static void ApplyAll(const RENDER::SURFACE_INFO& surface, const VECTOR3& center, float radius);
    // The list; empty while start-up level 0 is asleep.
    static const CORE::ARRAY<RENDER::LIGHT*>& GetList();
};
