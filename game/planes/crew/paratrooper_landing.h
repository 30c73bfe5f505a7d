#pragma once

// Where a paratrooper who landed alive on land goes: the soldiers of his
// side raise or reinforce a legion at his place. Optional: without it the
// landing only reaches the parachutist host. The shell installs the
// soldiers' answer.

#include "core/maths/vector.h"

namespace PLANES {

struct PARATROOPER_LANDING {
    static constexpr const char* kInterfaceName = "PARATROOPER_LANDING";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PARATROOPER_LANDING() = default;
    virtual void ParatrooperLanded(int side, const VECTOR3& position) = 0;
};

}  // namespace PLANES
