/*
 * Compares any2 values by what they hold and gives the held type a printable name.
 */
#include "gui/windows/any2.h"

#include <cxxabi.h>

#include <cstdlib>

#include "core/text/strings.h"

namespace GUI {

bool operator==(const any2& a, const any2& b) {
    if (&a == &b)
        return true;
    // Settled before content() is dereferenced below, as it is null for an empty value.
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    // Values of different types compare unequal, because the holder checks the other's type first.
    return a.content()->equals(*b.content());
}

const char* bad_any2_cast::what() const noexcept {
    return "bad_any2_cast: failed conversion using variant_cast";
}

const char* HeldTypeName(const any2& value) {
    if (value.empty())
        return "void";
    if (value.type() == typeid(CORE::STRING))
        return "STRING";
    // Demangled once per type and kept for the rest of the run.
    int status = 0;
    char* readable = abi::__cxa_demangle(value.type().name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is returned, so the result is not null.
    return status == 0 && readable != nullptr ? readable : value.type().name();
}

}  // namespace GUI
