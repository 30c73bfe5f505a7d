/*
 * Ends shared objects by count: Release calls the virtual Destroy on the step from 1 to 0, and the
 * destructor stops the program when the count is not 0.
 */
#include "core/runtime/referenceable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "core/base/fatal_error.h"

namespace {

// Fatal error naming the class readably ("VFS::FILE", not its mangled form).
void ReportLiveReferences(const std::type_info& type, int refs) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    CORE::FatalError("%s: destructor: refs==%d\n", status == 0 && readable ? readable : type.name(), refs);
}

}  // namespace

REFERENCEABLE::~REFERENCEABLE() {
    if (refs_ != 0)
        ReportLiveReferences(type_ != nullptr ? *type_ : typeid(*this), refs_);
}

void REFERENCEABLE::Destroy() {
    delete this;
}

// Pairs with an earlier AddRef: on a count of 0 it would give -1, and Destroy would not run.
void REFERENCEABLE::Release() const {
    if (--refs_ == 0)
        const_cast<REFERENCEABLE*>(this)->Destroy();
}

void ReleaseReferenceable(const REFERENCEABLE* object) {
    if (object)
        object->Release();
}
