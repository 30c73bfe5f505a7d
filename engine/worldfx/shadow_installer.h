#pragma once

// The sun-shadow installer: "C_SUN_SHADOW" (the stream is not read) makes a
// one-shot controller that adds a STENCIL_SHADOWS pass to the current world
// on its first step and ends. Each installer adds a pass of its own.

#include "core/runtime/controller.h"

class SHADOW_INSTALLER : public OBJECTCONTROLLERQ<SHADOW_INSTALLER> {
public:
    static constexpr const char kClassName[] = "SHADOW_INSTALLER";
    static constexpr const char kTypeName[] = "C_SHADOW_INSTALLER";

    // Adds the pass (attached) when there is a current world; answers 0.
    int Process(OBJECT& owner) override;
};
