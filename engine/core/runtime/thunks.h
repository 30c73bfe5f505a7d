#pragma once

// The thunk registry: one shared function pointer or one shared pointer cell
// per name, so every part of the program that asks for the same name gets the
// same thing. It lives at start-up level -666666; asking for a thunk before
// that level woke is a panic.

#include "core/runtime/referenceable.h"

namespace CORE {

using THUNK_FUNCTION = void (*)();

// A registered entry: a function, or the address of a shared pointer cell.
class Thunk : public REFERENCEABLE {
public:
    static Thunk* ForFunction(THUNK_FUNCTION function);
    static Thunk* ForPointer(void* initial);
    ~Thunk() override;

    THUNK_FUNCTION GetFunction() const { return function_; }
    void** GetCell() const { return cell_; }
    bool IsPointerThunk() const { return cell_ != nullptr; }

private:
    Thunk() = default;
    THUNK_FUNCTION function_ = nullptr;
    void** cell_ = nullptr;  // never freed: users may keep its address to the end
};

// The function registered under name; the first registration wins and later
// calls answer it. After the registry calmed down, answers function itself.
THUNK_FUNCTION CreateThunk(const char* name, THUNK_FUNCTION function);

template <class F>
F CreateThunk(const char* name, F function) {
    return reinterpret_cast<F>(CreateThunk(name, reinterpret_cast<THUNK_FUNCTION>(function)));
}

// The address of the cell shared under name; a cell made by this call holds
// initial, an existing one keeps its value.
void** CreatePointerThunk(const char* name, void* initial);

}  // namespace CORE
