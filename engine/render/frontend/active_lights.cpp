/*
 * Tracks the lights now in use as borrowed pointers, in the order they were registered. The list
 * lives in a start-up slot, so each access asks for it and copes with null.
 */
#include "render/frontend/active_lights.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/wakeup.h"

namespace {

using LIGHT_LIST = CORE::ARRAY<RENDER::LIGHT*>;

WAKEUP<LIGHT_LIST, 0> activeLights;

// Sums rows 0 to 2 of each column with their signs, then takes the magnitude: a plain scale by 2
// gives 2, so a light of size 10 gets range 20.
float LargestColumnSum(const MATRIX4& m) {
    float largest = 0.0f;
    for (int column = 0; column < 3; ++column)
        largest = std::max(largest, std::fabs(m.m[0][column] + m.m[1][column] + m.m[2][column]));
    return largest;
}

}  // namespace

void LIGHTS::Register(RENDER::LIGHT* light, const MATRIX4& matrix) {
    if (LIGHT_LIST* list = activeLights.Get()) {
        if (list->Capacity() < 8)
            list->Reserve(8);
        list->Add(light);
    }
    light->transform = matrix;
    light->scaledRange = light->desc.size * LargestColumnSum(matrix);
    light->Place();
}

void LIGHTS::Unregister(RENDER::LIGHT* light) {
    light->SwitchOff();
    LIGHT_LIST* list = activeLights.Get();
    if (list == nullptr)
        return;
    // Runs backwards so that erasing an entry does not shift one still to be checked.
    for (int i = list->Count() - 1; i >= 0; --i) {
        if ((*list)[i] == light)
            list->Erase(i);
    }
}

void LIGHTS::ApplyAll(const RENDER::SURFACE_INFO& surface, const VECTOR3& center, float radius) {
    if (LIGHT_LIST* list = activeLights.Get()) {
        for (RENDER::LIGHT* light : *list) light->Apply(surface, center, radius);
    }
}

const CORE::ARRAY<RENDER::LIGHT*>& LIGHTS::GetList() {
    static const LIGHT_LIST empty;
    return activeLights.Get() ? *activeLights.Get() : empty;
}
