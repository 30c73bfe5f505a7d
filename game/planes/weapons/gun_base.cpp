/*
 * Holds a gun's regulators: adding one attaches it to the gun, and the destructor releases those
 * left.
 */
#include "planes/weapons/gun_base.h"

namespace AI {

GUNBASE::~GUNBASE() {
    ReleaseRegulators();
}

void GUNBASE::AddRegulator(::REGULATOR<GUNBASE>* regulator) {
    if (regulator == nullptr)
        return;
    regulators_.Add(regulator);
    regulator->Attach(*this);
}

void GUNBASE::UpdateRegulators() {
    for (int i = 0; i < regulators_.Count(); ++i) regulators_[i]->Update(*this);
}

void GUNBASE::ReleaseRegulators() {
    // Works from a copy, so a change to regulators_ during Release cannot disturb the loop.
    const CORE::ARRAY<::REGULATOR<GUNBASE>*> released = regulators_;
    regulators_.Clear();
    for (int i = 0; i < released.Count(); ++i) released[i]->Release();
}

}  // namespace AI
